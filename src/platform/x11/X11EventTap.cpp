/*
 * Watches keys and buttons on a worker thread and lets the GUI thread swallow chosen presses. Raw
 * events arrive on one connection, become InputEvents and are queued to the tap. Grabbed presses
 * arrive on a second connection, where the worker waits for the tap's decision and then keeps or
 * replays the press. The GUI thread hands over grab lists under a mutex and wakes the worker
 * through an eventfd; the X calls themselves stay on the worker until it is joined.
 */
#include "platform/x11/X11EventTap.h"

#include "platform/MainThread.h"
#include "platform/x11/KeysymTable.h"
#include "platform/x11/XErrorTrap.h"

#include <QMetaObject>
#include <QSet>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// X buttons 4 to 7 are wheel notches and never reach the program.
int designButton(unsigned xButton) {
    // Buttons from 8 up move down by five, closing the gap left by the wheel: 8 becomes 3 and 9
    // becomes 4.
    switch (xButton) {
    case 1: return MouseButton::left;
    case 2: return MouseButton::middle;
    case 3: return MouseButton::right;
    default: return xButton >= 8 ? int(xButton) - 5 : -1;
    }
}

unsigned xButton(int button) {
    // Goes the other way from designButton(): 3 becomes 8, and 250 becomes 255, the highest X
    // button. Zero means there is no such button, and place() then grabs nothing.
    switch (button) {
    case MouseButton::left: return 1;
    case MouseButton::right: return 3;
    case MouseButton::middle: return 2;
    // X numbers buttons in eight bits: a larger number would wrap round to the left button.
    default: return button >= MouseButton::back && button <= 250 ? unsigned(button + 5) : 0;
    }
}

// Decision handed from the X thread to the GUI thread and back.
struct Decision {
    // Guards the two flags below, which the GUI thread writes and the X thread reads.
    std::mutex mutex;
    std::condition_variable done;
    bool answered = false;
    bool swallow = false;
};

}

// Owns the thread, both connections and the wake descriptor. Public methods are called from
// outside the thread and touch only atomics, the mutex-guarded fields and the descriptor.
class X11EventTap::Worker {
public:
    explicit Worker(X11EventTap* tap, QList<Grab> grabs) : tap(tap), wantedGrabs(std::move(grabs)) {
        wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        // Started in the body rather than the initialiser list: run() uses members declared after
        // the thread, and these must be constructed first.
        thread = std::thread([this] { run(); });
    }

    ~Worker() {
        // The flag is set before the poke, so the woken loop sees it. The join must come before
        // the connections are closed, as the thread uses them to the end. If the thread is waiting
        // in ask(), the join can last until that wait times out.
        stopping = true;
        poke();
        thread.join();
        if (!lost) {
            if (display) XCloseDisplay(display);
            if (grabber) XCloseDisplay(grabber);
        }
        if (wake >= 0) close(wake);
    }

    // GUI thread: new grabs to place, or a retry of refused ones.
    void regrab(QList<Grab> grabs) {
        {
            std::lock_guard lock(mutex);
            // Only the list and the flag change here. The grabs are placed later by
            // applyGrabsIfDirty() on the worker's own thread.
            wantedGrabs = std::move(grabs);
            grabsDirty = true;
        }
        poke();
    }

    bool finished() const { return ended; }
    // Refused grabs count as unhealthy even though raw events keep coming, so that enabled() turns
    // false and a further start() retries them.
    bool healthy() const { return connected && !lost && !refused; }
    bool grabsRefused() const { return refused; }

private:
    void poke() {
        // An eventfd adds up what is written to it, so several pokes before the next read merge
        // into one wake-up.
        const uint64_t one = 1;
        if (wake >= 0) {
            [[maybe_unused]] auto n = write(wake, &one, sizeof one);
        }
    }

    void run() {
        if (open()) loop();
        connected = false;
        ended = true;
    }

    // Two connections: a client receives no raw events while its own grab is active, so the
    // watching connection never grabs and the grabbing one only decides.
    bool open() {
        XErrorTrap::installHandlers();
        display = XOpenDisplay(nullptr);
        // Opened by the first connection's name, so both reach the same server.
        grabber = display ? XOpenDisplay(DisplayString(display)) : nullptr;
        if (!display || !grabber) return false;
        // Recording the loss and returning keeps Xlib from calling exit() on this thread; loop()
        // then ends by itself.
        const auto onLost = [](Display*, void* self) { static_cast<Worker*>(self)->lost = true; };
        XSetIOErrorExitHandler(display, onLost, this);
        XSetIOErrorExitHandler(grabber, onLost, this);
        int event = 0, error = 0;
        if (!XQueryExtension(display, "XInputExtension", &xiOpcode, &event, &error)) return false;
        int major = 2, minor = 2;
        if (XIQueryVersion(display, &major, &minor) != Success) return false;
        root = DefaultRootWindow(display);

        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_RawKeyPress);
        XISetMask(bits, XI_RawKeyRelease);
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawButtonRelease);
        // Master devices only: listening to all devices would report one press from the physical
        // device and again from its master.
        XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
        XISelectEvents(display, root, &mask, 1);
        // One press and one release per held key, so repeats are told apart from new presses.
        XkbSetDetectableAutoRepeat(display, True, nullptr);
        XkbSetDetectableAutoRepeat(grabber, True, nullptr);
        // The keymap comes first because seedPressed() walks its keycode range. Events were
        // selected before the snapshot of held keys, so no key change can fall between the two.
        loadKeymap();
        seedPressed();
        XSync(display, False);
        XSync(grabber, False);
        connected = !lost;
        return connected;
    }

    void loop() {
        while (!stopping && !lost) {
            // Done on each turn, before sleeping. The dirty flag starts out true, so the first
            // turn places the grabs given to the constructor.
            applyGrabsIfDirty();
            // Events Xlib has already read into its own queue no longer make the socket readable,
            // so sleeping in poll() with some pending could leave them unhandled. XPending also
            // flushes requests not yet sent.
            if (XPending(display) == 0 && XPending(grabber) == 0) {
                pollfd fds[3] = {{ConnectionNumber(display), POLLIN, 0}, {ConnectionNumber(grabber), POLLIN, 0},
                                 {wake, POLLIN, 0}};
                // No time-out: new grabs and the stop poke the wake descriptor, a lost server hangs up.
                if (poll(fds, 3, -1) < 0 && errno != EINTR) break;
                if (fds[2].revents & POLLIN) {
                    // Reading resets the counter; otherwise the descriptor would stay readable and
                    // poll() would return at once every time.
                    uint64_t count = 0;
                    [[maybe_unused]] auto n = read(wake, &count, sizeof count);
                }
                if ((fds[0].revents | fds[1].revents) & (POLLHUP | POLLERR)) lost = true;
            }
            drainWatched();
            while (!stopping && !lost && XPending(grabber) > 0) {
                XEvent event;
                XNextEvent(grabber, &event);
                handleGrabbed(event);
            }
        }
    }

    void drainWatched() {
        while (!stopping && !lost && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            handleWatched(event);
        }
    }

    // ---- keyboard map

    void loadKeymap() {
        // Runs at start and again whenever the keyboard mapping changes, replacing the previous
        // table.
        XDisplayKeycodes(display, &minKeycode, &maxKeycode);
        if (keysyms) XFree(keysyms);
        keysyms = XGetKeyboardMapping(display, KeyCode(minKeycode), maxKeycode - minKeycode + 1, &perKeycode);
        numLockMask = 0;
        XModifierKeymap* map = XGetModifierMapping(display);
        const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
        // The map has eight rows, one for each modifier bit. Num Lock found in row 4 gives 1 << 4
        // = 16, which is Mod2Mask.
        for (int mod = 0; map && numLock && mod < 8; ++mod)
            for (int i = 0; i < map->max_keypermod; ++i)
                if (map->modifiermap[mod * map->max_keypermod + i] == numLock) numLockMask = 1u << mod;
        if (map) XFreeModifiermap(map);
    }

    KeySym level0(unsigned keycode) const {
        if (!keysyms || int(keycode) < minKeycode || int(keycode) > maxKeycode) return NoSymbol;
        // The table holds perKeycode keysyms for each keycode, the first being level 0. With a
        // minimum of 8 and 7 per keycode, keycode 38 reads index (38 - 8) * 7 = 210.
        return keysyms[(int(keycode) - minKeycode) * perKeycode];
    }

    // Several keycodes may carry the same key code, and place() grabs each of them.
    QList<unsigned> keycodesFor(int code) const {
        const auto wantedSyms = KeysymTable::keysyms(code);
        QList<unsigned> out;
        for (int kc = minKeycode; kc <= maxKeycode; ++kc)
            if (wantedSyms.contains(level0(unsigned(kc)))) out.append(unsigned(kc));
        return out;
    }

    // Keys held before the tap started still count for the modifier state.
    void seedPressed() {
        // One bit for each of 256 keycodes: keycode 38 is bit 6 of byte 4.
        char bits[32] = {};
        XQueryKeymap(display, bits);
        for (int kc = minKeycode; kc <= maxKeycode; ++kc)
            if ((bits[kc / 8] >> (kc % 8)) & 1) pressed.insert(unsigned(kc));
    }

    uint64_t heldFlags() const {
        uint64_t flags = 0;
        for (unsigned kc : pressed) {
            const int64_t flag = KeysymTable::modifierFlag(level0(kc));
            // The test drops both 0 and -1; cast to unsigned, -1 would set every flag.
            if (flag > 0) flags |= uint64_t(flag);
        }
        return flags;
    }

    // Used for grabbed presses, which bring their own modifier state. Option is read from Mod1 and
    // command from Mod4; lock bits and other modifiers are dropped.
    static uint64_t flagsOfState(unsigned state) {
        uint64_t flags = 0;
        if (state & ShiftMask) flags |= ModifierFlag::shift;
        if (state & ControlMask) flags |= ModifierFlag::control;
        if (state & Mod1Mask) flags |= ModifierFlag::option;
        if (state & Mod4Mask) flags |= ModifierFlag::command;
        return flags;
    }

    // Flags without a counterpart here, such as function, are dropped.
    static unsigned stateOfFlags(uint64_t flags) {
        unsigned state = 0;
        if (flags & ModifierFlag::shift) state |= ShiftMask;
        if (flags & ModifierFlag::control) state |= ControlMask;
        if (flags & ModifierFlag::option) state |= Mod1Mask;
        if (flags & ModifierFlag::command) state |= Mod4Mask;
        return state;
    }

    // ---- events

    void handleWatched(XEvent& event) {
        if (event.type == GenericEvent) {
            // The event data exists only between XGetEventData and XFreeEventData, so handleRaw()
            // copies what it needs into an InputEvent.
            if (event.xcookie.extension == xiOpcode && XGetEventData(display, &event.xcookie)) {
                handleRaw(event.xcookie.evtype, *static_cast<XIRawEvent*>(event.xcookie.data));
                XFreeEventData(display, &event.xcookie);
            }
        } else if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
            if (event.xmapping.request != MappingPointer) {
                // Keys may have moved to other keycodes, so the grabs are marked for placing
                // again; loop() does that on its next turn.
                loadKeymap();
                std::lock_guard lock(mutex);
                grabsDirty = true;
            }
        }
    }

    void handleGrabbed(XEvent& event) {
        switch (event.type) {
        case KeyPress: decideKey(event.xkey); break;
        // Once released, the next press of this key counts as new and not as a repeat.
        case KeyRelease: heldByGrab.remove(event.xkey.keycode); break;
        case ButtonPress: decideButton(event.xbutton); break;
        case MappingNotify: XRefreshKeyboardMapping(&event.xmapping); break;
        default: break; // the rest of a grabbed press (motion, releases) is swallowed with it
        }
    }

    void handleRaw(int type, const XIRawEvent& raw) {
        InputEvent out;
        // X gives milliseconds, InputEvent takes seconds: 1500 becomes 1.5.
        out.time = double(raw.time) / 1000.0;
        out.native = unsigned(raw.detail);
        if (type == XI_RawButtonPress || type == XI_RawButtonRelease) {
            out.code = designButton(unsigned(raw.detail));
            if (out.code < 0) return;
            out.kind = type == XI_RawButtonPress ? InputEvent::Kind::buttonDown : InputEvent::Kind::buttonUp;
            out.flags = heldFlags();
            deliver(out);
            return;
        }
        const unsigned kc = unsigned(raw.detail);
        const KeySym sym = level0(kc);
        const bool down = type == XI_RawKeyPress;
        // Must be read before the set is updated, or every press would look like a repeat.
        const bool wasDown = pressed.contains(kc);
        if (down)
            pressed.insert(kc);
        else
            pressed.remove(kc);
        out.code = KeysymTable::code(sym);
        // Taken after the update, so a modifier's own press is included and its release is not.
        // Letting go of left Shift while right Shift is down still reports shift.
        out.flags = heldFlags();
        // Caps Lock gives 0 and so takes this branch too.
        if (KeysymTable::modifierFlag(sym) >= 0) {
            if (down && wasDown) return; // a held modifier repeating changes nothing
            out.kind = InputEvent::Kind::flagsChanged;
        } else {
            out.kind = down ? InputEvent::Kind::keyDown : InputEvent::Kind::keyUp;
            out.repeat = down && (wasDown || (raw.flags & XIKeyRepeat));
            out.text = KeysymTable::text(sym);
        }
        deliver(out);
    }

    void deliver(const InputEvent& event) {
        X11EventTap* target = tap;
        // The event is copied into the queued call, and the queue keeps the order of arrival. Qt
        // discards the call if the tap is destroyed first.
        QMetaObject::invokeMethod(target, [target, event] { emit target->input(event); }, Qt::QueuedConnection);
    }

    void decideKey(const XKeyEvent& key) {
        InputEvent press;
        press.kind = InputEvent::Kind::keyDown;
        press.native = key.keycode;
        const KeySym sym = level0(key.keycode);
        press.code = KeysymTable::code(sym);
        press.text = KeysymTable::text(sym);
        press.flags = flagsOfState(key.state);
        press.time = double(key.time) / 1000.0;
        // A swallowed key stays in the set until its release, so a further press in between is a
        // repeat.
        press.repeat = heldByGrab.contains(key.keycode);
        const bool swallow = ask(press);
        if (swallow)
            heldByGrab.insert(key.keycode);
        else
            heldByGrab.remove(key.keycode);
        // Async keeps the press and thaws the keyboard; Replay ends the grab and sends the press
        // on to the focused window. After a replay the release does not come here, hence the
        // removal above. The flush matters because the keyboard stays frozen until the server gets
        // this request.
        XAllowEvents(grabber, swallow ? AsyncKeyboard : ReplayKeyboard, CurrentTime);
        XFlush(grabber);
    }

    void decideButton(const XButtonEvent& button) {
        InputEvent press;
        press.kind = InputEvent::Kind::buttonDown;
        press.native = button.button;
        press.code = designButton(button.button);
        press.flags = flagsOfState(button.state);
        press.time = double(button.time) / 1000.0;
        XAllowEvents(grabber, ask(press) ? AsyncPointer : ReplayPointer, CurrentTime);
        XFlush(grabber);
    }

    // Blocks this thread (the server keeps the device frozen meanwhile) until the GUI thread has
    // decided, at most decisionTimeoutMs.
    bool ask(const InputEvent& press) {
        // The press itself reaches the GUI thread first: a round trip on the watching connection
        // brings in every raw event the server sent before this grab fired.
        XSync(display, False);
        drainWatched();
        bool fallback = false;
        {
            std::lock_guard lock(mutex);
            // The grabs as placed are searched, not the wanted ones, which may already be newer.
            // One matching grab with a fallback of true is enough.
            for (const auto& grab : appliedGrabs)
                if (grab.matches(press)) fallback = fallback || grab.fallback;
        }
        // Shared by both threads: an answer arriving after the time-out still writes to a living
        // object, and is then ignored.
        auto decision = std::make_shared<Decision>();
        X11EventTap* target = tap;
        QMetaObject::invokeMethod(target, [target, press, decision] {
            const bool swallow = target->decide(press);
            std::lock_guard lock(decision->mutex);
            decision->answered = true;
            decision->swallow = swallow;
            decision->done.notify_all();
        }, Qt::QueuedConnection);
        std::unique_lock lock(decision->mutex);
        // The predicate covers an answer given before the wait begins, as well as spurious
        // wake-ups.
        decision->done.wait_for(lock, std::chrono::milliseconds(decisionTimeoutMs), [&] { return decision->answered; });
        return decision->answered ? decision->swallow : fallback;
    }

    // ---- grabs

    void applyGrabsIfDirty() {
        QList<Grab> grabs;
        {
            std::lock_guard lock(mutex);
            if (!grabsDirty) return;
            // Cleared before placing, so a list that arrives meanwhile sets it again and is
            // handled on the next turn.
            grabsDirty = false;
            grabs = wantedGrabs;
        }
        // Old grabs go first, with the very keycode and modifier state they were placed with, as
        // the server matches both.
        for (const auto& [kc, mods] : placedKeys) XUngrabKey(grabber, int(kc), mods, root);
        for (unsigned b : placedButtons) XUngrabButton(grabber, b, AnyModifier, root);
        placedKeys.clear();
        placedButtons.clear();
        XErrorTrap trap;
        for (const auto& grab : grabs) place(grab);
        // Tells only that placing failed, not for which grab, so a retry goes through the whole
        // list.
        refused = trap.failed(grabber);
        std::lock_guard lock(mutex);
        appliedGrabs = grabs;
    }

    void place(const Grab& grab) {
        if (grab.device == Grab::Device::mouse) {
            const unsigned b = xButton(grab.code);
            if (b == 0 || (b >= 4 && b <= 7)) return;
            // Any modifiers will do, so each press of this button is put to the GUI thread. Only
            // the pointer freezes, not the keyboard.
            XGrabButton(grabber, b, AnyModifier, root, False, ButtonPressMask | ButtonReleaseMask,
                        GrabModeSync, GrabModeAsync, None, None);
            placedButtons.append(b);
            return;
        }
        const unsigned required = stateOfFlags(grab.flags);
        const unsigned extras = grab.extraModifiers ? stateOfFlags(ModifierFlag::combo) & ~required : 0;
        // A passive grab fires only on an exact modifier state, so Caps Lock or Num Lock being on
        // would otherwise defeat it. The set drops duplicates when there is no Num Lock bit.
        const unsigned locks[] = {0, LockMask, numLockMask, LockMask | numLockMask};
        QSet<unsigned> states;
        // Every subset of the allowed extra modifiers, in every lock state.
        for (unsigned sub = extras;; sub = (sub - 1) & extras) {
            for (unsigned lock : locks) states.insert(required | sub | lock);
            if (sub == 0) break;
        }
        for (unsigned kc : keycodesFor(grab.code)) {
            for (unsigned state : states) {
                // The pointer mode comes before the keyboard mode, so only the keyboard freezes.
                XGrabKey(grabber, int(kc), state, root, False, GrabModeAsync, GrabModeSync);
                placedKeys.append({kc, state});
            }
        }
    }

    X11EventTap* tap;
    std::thread thread;
    int wake = -1;
    std::atomic<bool> stopping{false}, lost{false}, connected{false}, refused{false}, ended{false};

    std::mutex mutex; // guards the three below
    QList<Grab> wantedGrabs;
    QList<Grab> appliedGrabs;
    bool grabsDirty = true;

    // X thread only.
    Display* display = nullptr; // watches
    Display* grabber = nullptr; // grabs and decides
    Window root = 0;
    int xiOpcode = 0;
    int minKeycode = 8, maxKeycode = 255, perKeycode = 1;
    KeySym* keysyms = nullptr;
    unsigned numLockMask = 0;
    // Keycodes down according to the raw events, whether or not the press was swallowed.
    QSet<unsigned> pressed;
    QSet<unsigned> heldByGrab;
    QList<std::pair<unsigned, unsigned>> placedKeys;
    QList<unsigned> placedButtons;
};

X11EventTap::X11EventTap() { qRegisterMetaType<InputEvent>(); }

// Defined here because unique_ptr needs the complete Worker to delete it.
X11EventTap::~X11EventTap() = default;

void X11EventTap::start() {
    assertMainThread();
    // A running worker is kept, and only refused grabs are tried again. One whose thread has
    // ended, through a failed open or a lost server, is replaced.
    if (worker && !worker->finished()) {
        if (worker->grabsRefused()) worker->regrab(grabs());
        return;
    }
    // The old thread is joined before its successor starts.
    worker.reset();
    worker = std::make_unique<Worker>(this, grabs());
}

bool X11EventTap::enabled() const { return worker && worker->healthy(); }

void X11EventTap::grabsChanged(const QList<Grab>& now) {
    // Without a worker nothing is lost: start() reads the current grabs itself.
    if (worker) worker->regrab(now);
}
