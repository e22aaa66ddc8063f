// This is a Linux program: what a user reads names this desktop's keys and programs (Ctrl+V, Alt, the
// Print key, the file manager, "this computer"), never another platform's glyphs, programs or machine.
// Checked over every string literal of src/ and every entry of every language table, so a text that
// reaches a window, a toast, a caption or a render through any path is covered.
#include "SourceScan.h"
#include "base/Lang.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString sourceDir = QStringLiteral(VORNTIDE_SOURCE_DIR);

const QRegularExpression& foreign() {
    static const QRegularExpression words(QStringLiteral(R"(⌘|⌥|⇧|⌃|🌐|访达|\bFinder\b|\bMac\b|系统设置|System Settings)"));
    return words;
}

// Fixed marketing copy keeps the text it was designed with (the brand boards, mock chats and designed
// mock screens), and the built-in vocabulary holds words a user may dictate, not instructions.
bool designedCopy(const QString& file) {
    static const QRegularExpression copy(QStringLiteral(R"(^mockups/(Board|Brand|Mock|Icon|FakeShot|BrushEnso)[^/]*$|^speech/Vocab\.cpp$)"));
    return copy.match(file).hasMatch();
}

}  // namespace

TEST(PlatformWords, NoTextOfTheProgramNamesAnotherPlatform) {
    QStringList found;
    SourceScan::literals(sourceDir + "/src", [&](const QString& file, int line, const QString& text) {
        if (!designedCopy(file) && foreign().match(text).hasMatch()) found << QStringLiteral("src/%1:%2: %3").arg(file).arg(line).arg(text);
    });
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

TEST(PlatformWords, NoTranslationNamesAnotherPlatform) {
    QStringList found;
    for (Lang lang : Lang::allCases()) {
        if (lang == Lang::system || lang == Lang::zhHans) continue;
        const auto table = Lang::loadTables(sourceDir + "/resources/l10n", lang.rawValue());
        for (auto it = table.begin(); it != table.end(); ++it)
            if (foreign().match(it.key()).hasMatch() || foreign().match(it.value()).hasMatch())
                found << lang.rawValue() + ": " + it.key() + " → " + it.value();
    }
    found.sort();
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

TEST(PlatformWords, TheScanSeesLiteralsAndSkipsComments) {
    QStringList seen;
    SourceScan::literalsOf(SourceScan::withoutComments(QStringLiteral("f('\"', \"a\\\"b\"); // \"⌘\"\n/* \"⌥\" */ g(\"Mac\");")),
                           [&](int line, const QString& text) { seen << QString::number(line) + ":" + text; });
    EXPECT_EQ(seen, (QStringList{"1:a\"b", "2:Mac"}));
    EXPECT_TRUE(foreign().match("按 ⌘V").hasMatch());
    EXPECT_TRUE(foreign().match("show in Finder").hasMatch());
    EXPECT_FALSE(foreign().match("QTextBoundaryFinder").hasMatch());
    EXPECT_FALSE(foreign().match("macOSVersion").hasMatch());
    EXPECT_TRUE(designedCopy("mockups/BoardCopy.cpp"));
    EXPECT_FALSE(designedCopy("mockups/MainDemo.cpp"));
}
