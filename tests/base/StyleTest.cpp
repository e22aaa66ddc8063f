/*
 * Covers the look of the program: colours by appearance, date stamps by locale, and the fonts it
 * registers. Colour roles are functions that read the appearance in force when called, so the
 * tests switch it with a scope or with apply() and ask again. Stamps are compared with what
 * QLocale itself produces, and fonts with what Qt really finds after registration.
 */
#include "base/Appearance.h"
#include "base/BrandFonts.h"
#include "base/Fmt.h"
#include "base/Paths.h"
#include "base/Palette.h"
#include "base/Tok.h"
#include "base/Typo.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

TEST(Palette, RolesFollowTheAppearanceAndDarkRolesStayDark) {
    const struct {
        // A function and not a colour, so that each row can be evaluated under both appearances.
        QColor (*role)();
        const char* light;
        const char* dark;
    } cases[] = {
        {Palette::paper, "#f6f3ed", "#202c35"},   {Palette::ink, "#24333d", "#f7f1e7"},
        {Palette::accent, "#f47a32", "#ff7b32"},  {Palette::canvas, "#f2f2f4", "#1c1c1e"},
        {Palette::hudBack, "#303f49", "#303f49"}, {Palette::hintBack, "#303f49", "#303f49"},
        {Palette::hintText, "#f7f1e7", "#f7f1e7"}, {Palette::hudPick, "#4a5461", "#4a5461"},
        {Palette::redact, "#8c8c8c", "#8c8c8c"},  {Palette::onAccent, "#202c35", "#202c35"},
    };
    for (const auto& c : cases) {
        Appearances::Scope light(false);
        EXPECT_EQ(c.role().name(), c.light);
        // Opened inside the light scope and takes precedence over it; both end with the loop's
        // pass, the inner one first.
        Appearances::Scope dark(true);
        EXPECT_EQ(c.role().name(), c.dark);
    }
    Appearances::Scope light(false);
    EXPECT_EQ(Palette::line(), QColor::fromRgbF(0, 0, 0, 0.078));
    Appearances::Scope dark(true);
    EXPECT_EQ(Palette::line(), QColor::fromRgbF(1, 1, 1, 0.078));
    // The Dark variant has the value the role takes in a dark scope.
    EXPECT_EQ(Tok::Dark::line(), QColor::fromRgbF(1, 1, 1, 0.078));
    EXPECT_EQ(Tok::Dark::accent(), Tok::C::mode::accent().dark);
}

TEST(Appearance, ApplyRepaintsOpenWindowsAndSystemFollowsTheDesktop) {
    QWidget window;
    window.show();
    Appearances::apply(Appearance::dark);
    EXPECT_TRUE(Appearances::dark());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).name(), "#202c35");
    // The application palette has already changed, but an open window takes it over through
    // events, so these must run first.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.palette().color(QPalette::Window).name(), "#202c35");
    EXPECT_EQ(Palette::paper().name(), "#202c35");
    Appearances::apply(Appearance::light);
    EXPECT_FALSE(Appearances::dark());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.palette().color(QPalette::Window).name(), "#f6f3ed");
    // Goes dark first, so that the light result after choosing system proves a real change.
    Appearances::apply(Appearance::dark);
    Appearances::apply(Appearance::system);  // the off-screen desktop is light
    EXPECT_FALSE(Appearances::dark());
    EXPECT_EQ(Appearances::fromRaw("Dark"), std::nullopt);
}

TEST(Fmt, FileStampIsFixedAndStampKeepsTwoDigitsWithoutAmPm) {
    const QDateTime when(QDate(2025, 3, 7), QTime(9, 5, 2));
    EXPECT_EQ(Fmt::fileStamp(when), "2025-03-07 09.05.02");
    // 21 o'clock tells a 24-hour stamp from a 12-hour one, which would show 9; minute 5 and second
    // 2 show the padding.
    const QDateTime evening(QDate(2025, 3, 7), QTime(21, 5, 2));
    for (const char* name : {"en_US", "de_DE", "ja_JP", "ko_KR", "zh_CN", "fr_FR", "pt_BR", "ar_EG"}) {
        const QLocale locale(name);
        const QString text = Fmt::stamp(evening, locale);
        SCOPED_TRACE(std::string(name) + ": " + text.toStdString() + " from " + Fmt::stampPattern(locale).toStdString());
        EXPECT_TRUE(text.contains(locale.toString(21)));
        // Pads with the locale's own zero, so 5 becomes "05" in Latin digits and its counterpart
        // where a locale uses others.
        EXPECT_TRUE(text.contains(locale.toString(5).rightJustified(2, locale.zeroDigit().at(0))));
        // QLocale groups thousands, so 2025 may come out as "2,025"; the separator is removed
        // because a year has none.
        EXPECT_TRUE(text.contains(locale.toString(2025).remove(locale.groupSeparator())));
        EXPECT_FALSE(text.contains(locale.pmText()));
    }
    EXPECT_EQ(Fmt::stamp(evening, QLocale("en_US")), "03/07/2025 21:05:02");
    EXPECT_EQ(Fmt::stamp(evening, QLocale("de_DE")), "07.03.2025 21:05:02");
}

TEST(BrandFonts, OnlyLowerCaseTtfFilesAreRegistered) {
    QTemporaryDir dir;
    const QString geist = Paths::dataDir() + "/fonts/Geist-Regular.ttf";
    ASSERT_TRUE(QFile::exists(geist));
    // The same valid font under other names, so nothing but the ending can keep it out.
    ASSERT_TRUE(QFile::copy(geist, dir.filePath("upper.TTF")));
    ASSERT_TRUE(QFile::copy(geist, dir.filePath("other.otf")));
    EXPECT_TRUE(BrandFonts::registerFolder(dir.path()).isEmpty());
    ASSERT_TRUE(QFile::copy(geist, dir.filePath("lower.ttf")));
    // The two earlier copies are still in the folder, and the third adds the family once.
    EXPECT_EQ(BrandFonts::registerFolder(dir.path()), QStringList{"Geist"});
}

TEST(BrandFonts, ShippedAndDesktopFamiliesAreAvailable) {
    BrandFonts::registerAll();
    // Read after registration, as the list would otherwise lack families that registerAll() adds.
    const QStringList families = QFontDatabase::families();
    for (const char* family : {"Geist", "Geist Mono", "Noto Sans CJK SC"}) EXPECT_TRUE(families.contains(family)) << family;
    // QFontInfo reports the font actually matched, so a silent substitute would be noticed here.
    EXPECT_EQ(QFontInfo(Typo::page()).family(), "Geist");
    EXPECT_EQ(QFontInfo(Typo::mono()).family(), "Geist Mono");
    EXPECT_EQ(Typo::page().pixelSize(), 20);
    EXPECT_EQ(BrandFonts::cjkFamily(Lang::ja), "Noto Sans CJK JP");
}
