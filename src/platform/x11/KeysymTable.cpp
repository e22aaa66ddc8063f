/*
 * Translates between X keysyms and key codes from one constant array of pairs. Going from keysym
 * to code uses a hash built from that array on first use; going from code to keysyms scans the
 * array itself, since several keysyms may share a code. The modifier and text lookups don't use
 * the array and work from the keysym value alone. Nothing changes after the hash is built.
 */
#include "platform/x11/KeysymTable.h"

#include "platform/InputEvent.h"

#include <QHash>
#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace {

// XF86Fn (evdev KEY_FN); the header spells it through a macro it undefines again.
constexpr unsigned long fnKeysym = 0x10081000 + 0x1D0;

struct Row {
    unsigned long keysym;
    int code;
};

// Level-0 keysyms to the design's key codes.
constexpr Row rows[] = {
    {XK_a, 0}, {XK_s, 1}, {XK_d, 2}, {XK_f, 3}, {XK_h, 4}, {XK_g, 5}, {XK_z, 6}, {XK_x, 7},
    {XK_c, 8}, {XK_v, 9}, {XK_b, 11}, {XK_q, 12}, {XK_w, 13}, {XK_e, 14}, {XK_r, 15},
    {XK_y, 16}, {XK_t, 17}, {XK_1, 18}, {XK_2, 19}, {XK_3, 20}, {XK_4, 21}, {XK_6, 22},
    {XK_5, 23}, {XK_equal, 24}, {XK_9, 25}, {XK_7, 26}, {XK_minus, 27}, {XK_8, 28}, {XK_0, 29},
    {XK_bracketright, 30}, {XK_o, 31}, {XK_u, 32}, {XK_bracketleft, 33}, {XK_i, 34}, {XK_p, 35},
    {XK_Return, 36}, {XK_l, 37}, {XK_j, 38}, {XK_apostrophe, 39}, {XK_k, 40}, {XK_semicolon, 41},
    {XK_backslash, 42}, {XK_comma, 43}, {XK_slash, 44}, {XK_n, 45}, {XK_m, 46}, {XK_period, 47},
    {XK_Tab, 48}, {XK_space, 49}, {XK_grave, 50}, {XK_BackSpace, 51}, {XK_Escape, 53},
    {XK_Super_R, 54}, {XK_Super_L, 55}, {XK_Shift_L, 56}, {XK_Caps_Lock, 57}, {XK_Alt_L, 58},
    {XK_Meta_L, 58}, {XK_Control_L, 59}, {XK_Shift_R, 60}, {XK_Alt_R, 61}, {XK_Meta_R, 61},
    {XK_Control_R, 62}, {fnKeysym, 63}, {XK_F17, 64}, {XK_KP_Decimal, 65},
    {XK_KP_Multiply, 67}, {XK_KP_Add, 69}, {XK_Clear, 71}, {XF86XK_AudioRaiseVolume, 72},
    {XF86XK_AudioLowerVolume, 73}, {XF86XK_AudioMute, 74}, {XK_KP_Divide, 75}, {XK_KP_Enter, 76},
    {XK_KP_Subtract, 78}, {XK_F18, 79}, {XK_F19, 80}, {XK_KP_Equal, 81}, {XK_KP_0, 82},
    {XK_KP_1, 83}, {XK_KP_2, 84}, {XK_KP_3, 85}, {XK_KP_4, 86}, {XK_KP_5, 87}, {XK_KP_6, 88},
    {XK_KP_7, 89}, {XK_F20, 90}, {XK_KP_8, 91}, {XK_KP_9, 92}, {XK_F5, 96}, {XK_F6, 97},
    {XK_F7, 98}, {XK_F3, 99}, {XK_F8, 100}, {XK_F9, 101}, {XK_F11, 103}, {XK_F13, 105},
    {XK_F16, 106}, {XK_F14, 107}, {XK_F10, 109}, {XK_F12, 111}, {XK_F15, 113}, {XK_Insert, 114},
    {XK_Home, 115}, {XK_Prior, 116}, {XK_Delete, 117}, {XK_F4, 118}, {XK_End, 119}, {XK_F2, 120},
    {XK_Next, 121}, {XK_F1, 122}, {XK_Left, 123}, {XK_Right, 124}, {XK_Down, 125}, {XK_Up, 126},
    // Keypad keys with Num Lock off report their navigation keysym at level 0.
    {XK_KP_Insert, 82}, {XK_KP_End, 83}, {XK_KP_Down, 84}, {XK_KP_Next, 85}, {XK_KP_Left, 86},
    {XK_KP_Begin, 87}, {XK_KP_Right, 88}, {XK_KP_Home, 89}, {XK_KP_Up, 91}, {XK_KP_Prior, 92},
    {XK_KP_Delete, 65},
};

// The static local is built once, on the first call, even if two threads arrive together; after
// that it is only read. Were a keysym listed twice in rows, the later row would win.
const QHash<unsigned long, int>& byKeysym() {
    static const QHash<unsigned long, int> table = [] {
        QHash<unsigned long, int> t;
        for (const auto& row : rows) t.insert(row.keysym, row.code);
        return t;
    }();
    return table;
}

}

// Zero is a real code (XK_a), so a missing keysym has to be told by -1. Shifted keysyms such as
// XK_A are not in the table and give -1 too.
int KeysymTable::code(unsigned long keysym) { return byKeysym().value(keysym, -1); }

// The result keeps the order of rows: 82 gives XK_KP_0 before XK_KP_Insert. An unknown code gives
// an empty list.
QList<unsigned long> KeysymTable::keysyms(int code) {
    QList<unsigned long> out;
    for (const auto& row : rows)
        if (row.code == code) out.append(row.keysym);
    return out;
}

// Callers depend on the sign: zero or more means a modifier key, above zero means there is a bit
// to set.
int64_t KeysymTable::modifierFlag(unsigned long keysym) {
    switch (keysym) {
    case XK_Shift_L: case XK_Shift_R: return ModifierFlag::shift;
    case XK_Control_L: case XK_Control_R: return ModifierFlag::control;
    case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R: return ModifierFlag::option;
    case XK_Super_L: case XK_Super_R: return ModifierFlag::command;
    case fnKeysym: return ModifierFlag::function;
    case XK_Caps_Lock: return 0;
    default: return -1;
    }
}

QString KeysymTable::text(unsigned long keysym) {
    // In these two ranges, printable ASCII and upper Latin-1, the keysym equals the character's
    // code point.
    if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff))
        return QString(QChar(char16_t(keysym)));
    // Other characters carry their code point in the low 24 bits under a top byte of 01:
    // 0x010020AC gives U+20AC. Return (0xff0d) fits neither form and yields an empty string.
    if ((keysym & 0xff000000) == 0x01000000) {
        const char32_t point = char32_t(keysym & 0xffffff);
        return QString::fromUcs4(&point, 1);
    }
    return {};
}
