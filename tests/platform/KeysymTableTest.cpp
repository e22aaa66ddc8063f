#include "platform/InputEvent.h"
#include "platform/x11/KeysymTable.h"

#include <gtest/gtest.h>

// Keysym values are spelled out: they are the X protocol's, fixed for good.
TEST(KeysymTable, MapsKeysymsToTheDesignCodes) {
    struct Row {
        unsigned long keysym;
        int code;
        int64_t flag;
    } rows[] = {
        {0x61, 0, -1},            // a
        {0x70, 35, -1},           // p
        {0xff1b, KeyCodes::escape, -1},
        {0xffe9, KeyCodes::leftOption, int64_t(ModifierFlag::option)}, // Alt_L
        {0xffea, 61, int64_t(ModifierFlag::option)},                   // Alt_R
        {0xffe3, 59, int64_t(ModifierFlag::control)},                  // Control_L
        {0xffeb, 55, int64_t(ModifierFlag::command)},                  // Super_L
        {0xffe1, 56, int64_t(ModifierFlag::shift)},                    // Shift_L
        {0xffe5, 57, 0},                                               // Caps_Lock: a modifier key, no flag
        {0xffc2, 96, -1},         // F5
        {0xffd1, 90, -1},         // F20
        {0x20, 49, -1},           // space
        {0xff0d, 36, -1},         // Return
        {0xff67, -1, -1},         // Menu: no code
    };
    for (const auto& r : rows) {
        EXPECT_EQ(KeysymTable::code(r.keysym), r.code) << std::hex << r.keysym;
        EXPECT_EQ(KeysymTable::modifierFlag(r.keysym), r.flag) << std::hex << r.keysym;
        if (r.code >= 0) {
            EXPECT_TRUE(KeysymTable::keysyms(r.code).contains(r.keysym)) << std::hex << r.keysym;
        }
    }
    EXPECT_EQ(KeysymTable::text(0x70), "p");
    EXPECT_EQ(KeysymTable::text(0xffc2), "");
    EXPECT_EQ(KeysymTable::text(0x10020ac), "€");
}
