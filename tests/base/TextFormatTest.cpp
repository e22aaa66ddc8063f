#include "base/TextFormat.h"

#include <gtest/gtest.h>

using TextFormat::format;
using TextFormat::localized;

TEST(TextFormat, FillsPlaceholders) {
    const QLocale en("en_US"), de("de_DE");
    const struct {
        QString pattern;
        QList<FormatArg> args;
        QLocale locale;
        QString expected;
    } cases[] = {
        {"鼠标键 %ld", {6}, en, "鼠标键 6"},
        {"%@ 和 %@", {"A", "B"}, en, "A 和 B"},
        {"%2$@ before %1$@", {"A", "B"}, en, "B before A"},
        {"%d%% done", {50}, en, "50% done"},
        {"%.1f s", {2.26}, de, "2,3 s"},
        {"%lld items", {Q_INT64_C(12345678901)}, en, "12345678901 items"},  // no grouping
        {"%@", {7}, en, "7"},
        {"100% sure, %@", {"x"}, en, "100% sure, x"},  // "% s" is no placeholder of ours
        {"%ld and %ld", {1}, en, "1 and %ld"},          // a missing argument stays visible
        {"%ld", {"text"}, en, "%ld"},                   // a string never fills an integer
    };
    for (const auto& c : cases) EXPECT_EQ(format(c.pattern, c.args, c.locale), c.expected) << c.pattern.toStdString();
}

TEST(TextFormat, RefusesATranslationWhosePlaceholdersDiffer) {
    const QLocale en("en_US");
    const QString source = "%@ 有 %ld 张图";
    const struct {
        QString translation;
        QString expected;
    } cases[] = {
        {"%@ has %ld images", "Ana has 3 images"},
        {"%2$ld images for %1$@", "3 images for Ana"},   // reordered with positions: fine
        {"%ld images for %@", "Ana 有 3 张图"},          // reordered without positions: kinds clash
        {"%@ has images", "Ana 有 3 张图"},              // drops an argument
        {"%@ has %ld images and %@", "Ana 有 3 张图"},   // asks for one too many
        {"%@ has %@ images", "Ana 有 3 张图"},           // a different kind
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(localized(cases[i].translation, source, {"Ana", 3}, en), cases[i].expected)
            << cases[i].translation.toStdString();
    // "%n" is not a conversion we know, so it stays plain text and the rest still matches.
    EXPECT_EQ(localized("%@ a %n %ld", source, {"Ana", 3}, en), "Ana a %n 3");
}

TEST(TextFormat, PercentSignsAndRepeatedPositions) {
    EXPECT_EQ(localized("100%% fine", "百分之百%%", {}, QLocale("en_US")), "100% fine");
    EXPECT_TRUE(TextFormat::samePlaceholders("a %1$@ %1$@", "b %@"));
    EXPECT_FALSE(TextFormat::samePlaceholders("a %ld", "b %.1f"));
}
