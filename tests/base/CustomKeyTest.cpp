/*
 * Pins down how a custom key is written to JSON and read back, and how older setting names turn
 * into keys. Reading is strict about field types, kinds and button numbers but lenient about field
 * order and extra fields, and input it rejects yields an empty optional instead of a default key.
 * The raw names of PointKey are checked for the same exactness.
 */
#include "base/CustomKey.h"
#include "base/PointKey.h"

#include <gtest/gtest.h>

TEST(CustomKey, JsonRoundTripKeepsFieldOrderAndEscapes) {
    // The key text holds a quote and a backslash, the two characters here that JSON must escape,
    // and 0x100000 has to come out as decimal 1048576.
    const CustomKey key{CustomKey::Kind::combo, 36, 0x100000, "\"↩\\"};
    EXPECT_EQ(key.toJson(), R"({"kind":"combo","code":36,"flags":1048576,"key":"\"↩\\"})");
    EXPECT_EQ(CustomKey::fromJson(key.toJson()), key);
}

TEST(CustomKey, DecodingNeedsEveryFieldWithItsType) {
    const char* bad[] = {
        R"({"kind":"mouse","code":3,"key":""})",             // no flags
        R"({"kind":"wheel","code":3,"flags":0,"key":""})",   // unknown kind
        R"({"kind":"Mouse","code":3,"flags":0,"key":""})",   // kinds are case-sensitive
        R"({"kind":"mouse","code":"3","flags":0,"key":""})", // code as text
        R"({"kind":"mouse","code":3.5,"flags":0,"key":""})", // not a whole number
        R"({"kind":"mouse","code":3,"flags":-1,"key":""})",  // flags are unsigned
        R"({"kind":"mouse","code":3,"flags":0,"key":null})",
        // Only middle and extra buttons: the left and right buttons, and numbers the display
        // would wrap round to them, would take the button away from the whole desktop.
        R"({"kind":"mouse","code":0,"flags":0,"key":""})",
        R"({"kind":"mouse","code":1,"flags":0,"key":""})",
        R"({"kind":"mouse","code":-3,"flags":0,"key":""})",
        R"({"kind":"mouse","code":251,"flags":0,"key":""})",
        R"({"kind":"mouse","code":252,"flags":0,"key":""})",
        R"({"kind":"mouse","code":2147483647,"flags":0,"key":""})",
        R"([1,2])",
        "",
    };
    for (const char* text : bad) EXPECT_FALSE(CustomKey::fromJson(text).has_value()) << text;
    // Order does not matter and the unknown field is ignored. A negative code is accepted here
    // because the button limits apply to the mouse kind only.
    EXPECT_EQ(CustomKey::fromJson(R"({"key":"","flags":0,"code":-2,"kind":"modifier","extra":1})"),
              (CustomKey{CustomKey::Kind::modifier, -2, 0, ""}));
    // 2 and 250 are the ends of the accepted range; their neighbours 1 and 251 are in the rejected
    // list above.
    for (int button : {2, 3, 250})
        EXPECT_EQ(CustomKey::fromJson(QString(R"({"kind":"mouse","code":%1,"flags":0,"key":""})").arg(button)),
                  (CustomKey{CustomKey::Kind::mouse, button, 0, ""}));
}

TEST(CustomKey, LegacyNames) {
    using K = CustomKey::Kind;
    // Two old names, mouseTop and f18, lead to this one combination.
    const CustomKey top{K::combo, 35, 1966080, "P"};
    EXPECT_EQ(CustomKey::legacy("mouseTop"), top);
    EXPECT_EQ(CustomKey::legacy("f18"), top);
    EXPECT_EQ(CustomKey::legacy("mouseMiddle"), (CustomKey{K::mouse, 2, 0, ""}));
    EXPECT_EQ(CustomKey::legacy("mouseBack"), (CustomKey{K::mouse, 3, 0, ""}));
    EXPECT_EQ(CustomKey::legacy("mouseForward"), (CustomKey{K::mouse, 4, 0, ""}));
    EXPECT_EQ(CustomKey::legacy("rightOption"), (CustomKey{K::modifier, 61, 0, ""}));
    // Names match whole and case-sensitively: "mouseback" and "mouseBack " with its trailing space
    // both fail.
    for (const char* other : {"fn", "leftOption", "mouseback", "mouseBack ", "off", ""})
        EXPECT_FALSE(CustomKey::legacy(other).has_value()) << other;
}

TEST(PointKey, RawValuesAreExact) {
    EXPECT_EQ(PointKeys::fromRaw("custom"), PointKey::custom);
    EXPECT_FALSE(PointKeys::fromRaw("Custom").has_value());
    // Walking allCases means a value added there without a matching raw name fails here.
    for (PointKey k : PointKeys::allCases) EXPECT_EQ(PointKeys::fromRaw(PointKeys::rawValue(k)), k);
}
