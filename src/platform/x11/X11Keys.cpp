/*
 * Sends keystrokes through the XTest extension and reads which modifiers are held, on the GUI
 * thread's connection. A keystroke first finds its keycode, then compares the held modifiers with
 * the wanted ones, and only then sends its events, so a key that can't be found changes nothing.
 * Sending reports false when there is no display, no XTest or no suitable keycode.
 */
#include "platform/x11/X11Keys.h"

#include "platform/InputEvent.h"
#include "platform/x11/KeysymTable.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/XErrorTrap.h"

#include <QList>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

namespace {
// Keycodes held now whose keysym is one of the four combination modifiers, with their flag.
QList<std::pair<KeyCode, uint64_t>> heldModifierKeys(Display* d) {
    char bits[32] = {};
    XQueryKeymap(d, bits);
    QList<std::pair<KeyCode, uint64_t>> out;
    int minKc = 8, maxKc = 255;
    XDisplayKeycodes(d, &minKc, &maxKc);
    for (int kc = minKc; kc <= maxKc; ++kc) {
        if (!((bits[kc / 8] >> (kc % 8)) & 1)) continue;
        // Read at group 0, level 0, so that a held Shift or another layout does not change which
        // modifier the key counts as.
        const int64_t flag = KeysymTable::modifierFlag(XkbKeycodeToKeysym(d, KeyCode(kc), 0, 0));
        // Caps Lock (0) and ordinary keys (-1) fail the first test, flags outside the combination
        // set the second.
        if (flag > 0 && (uint64_t(flag) & ModifierFlag::combo)) out.append({KeyCode(kc), uint64_t(flag)});
    }
    return out;
}
}

uint64_t X11Keys::heldModifiers() {
    Display* d = X11Display::get();
    if (!d) return 0;
    uint64_t flags = 0;
    for (const auto& [kc, flag] : heldModifierKeys(d)) flags |= flag;
    return flags;
}

bool X11Keys::press(int code, uint64_t flags) {
    Display* d = X11Display::get();
    int event = 0, error = 0, major = 0, minor = 0;
    if (!d || !XTestQueryExtension(d, &event, &error, &major, &minor)) return false;
    KeyCode key = 0;
    // The first keysym with a keycode wins, so the order of the table decides; XKeysymToKeycode
    // gives 0 for one that no key carries.
    for (unsigned long sym : KeysymTable::keysyms(code))
        if ((key = XKeysymToKeycode(d, sym))) break;
    if (!key) return false;
    const std::pair<uint64_t, KeySym> mods[] = {{ModifierFlag::control, XK_Control_L},
                                                {ModifierFlag::shift, XK_Shift_L},
                                                {ModifierFlag::option, XK_Alt_L},
                                                {ModifierFlag::command, XK_Super_L}};
    // Modifiers the user holds that the keystroke must not carry are let go (and stay so until the
    // user presses them again: pressing them back from here could leave them stuck down). Wanted
    // modifiers the user already holds are used as they are.
    QList<KeyCode> lifted;
    uint64_t held = 0;
    // With Control and Shift held and Shift plus command wanted, Control is lifted, Shift is kept
    // and only Super is added below.
    for (const auto& [kc, flag] : heldModifierKeys(d)) {
        if (flags & flag)
            held |= flag;
        else
            lifted.append(kc);
    }
    QList<KeyCode> added;
    for (const auto& [flag, sym] : mods)
        if ((flags & flag) && !(held & flag))
            if (const KeyCode kc = XKeysymToKeycode(d, sym)) added.append(kc);

    XErrorTrap trap;
    // The order matters: unwanted modifiers go up and missing ones down before the key itself, so
    // that it is seen with the wanted state. The added ones are released last, in reverse; those
    // the user held are left alone.
    for (KeyCode kc : lifted) XTestFakeKeyEvent(d, kc, False, CurrentTime);
    for (KeyCode kc : added) XTestFakeKeyEvent(d, kc, True, CurrentTime);
    XTestFakeKeyEvent(d, key, True, CurrentTime);
    XTestFakeKeyEvent(d, key, False, CurrentTime);
    for (auto it = added.rbegin(); it != added.rend(); ++it) XTestFakeKeyEvent(d, *it, False, CurrentTime);
    return !trap.failed(d);
}

namespace {
// A keycode with no keysym at any level and no modifier role: nothing can be bound to it.
KeyCode unboundKeycode(Display* d) {
    int minKc = 8, maxKc = 255, perCode = 0;
    XDisplayKeycodes(d, &minKc, &maxKc);
    KeySym* map = XGetKeyboardMapping(d, KeyCode(minKc), maxKc - minKc + 1, &perCode);
    if (!map) return 0;
    XModifierKeymap* mods = XGetModifierMapping(d);
    const auto isModifier = [mods](int kc) {
        if (!mods) return false;
        // The map is eight modifiers times max_keypermod keycodes, searched here as one flat
        // array.
        for (int i = 0; i < 8 * mods->max_keypermod; ++i)
            if (mods->modifiermap[i] == kc) return true;
        return false;
    };
    KeyCode found = 0;
    // Takes the lowest keycode that qualifies. Zero can stand for none, as X keycodes start at 8.
    for (int kc = minKc; kc <= maxKc && !found; ++kc) {
        bool empty = true;
        for (int i = 0; i < perCode && empty; ++i) empty = map[(kc - minKc) * perCode + i] == NoSymbol;
        if (empty && !isModifier(kc)) found = KeyCode(kc);
    }
    if (mods) XFreeModifiermap(mods);
    XFree(map);
    return found;
}
}

// Produces a key press and release that type nothing, leaving the held modifiers as they are.
bool X11Keys::tapUnbound() {
    Display* d = X11Display::get();
    int event = 0, error = 0, major = 0, minor = 0;
    if (!d || !XTestQueryExtension(d, &event, &error, &major, &minor)) return false;
    const KeyCode key = unboundKeycode(d);
    if (!key) return false;
    XErrorTrap trap;
    XTestFakeKeyEvent(d, key, True, CurrentTime);
    XTestFakeKeyEvent(d, key, False, CurrentTime);
    return !trap.failed(d);
}
