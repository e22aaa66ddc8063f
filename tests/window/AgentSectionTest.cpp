/*
 * Checks the commands and the configuration that AgentSection offers for copying. shellWord()
 * turns a program path into one shell word, rows() builds two command lines and a JSON text around
 * the path, and each row's button copies that row's text to the platform pasteboard. The quoting
 * is judged by a real /bin/sh, and a pasteboard in memory takes the place of the system's.
 */
#include "window/AgentSection.h"

#include "platform/Platform.h"
#include "platform/memory/MemoryPasteboard.h"
#include "window/IsolatedHome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// What /bin/sh makes of the word: the path must come back byte for byte, nothing expanded.
QString shellReads(const QString& word) {
    QProcess sh;
    // The word goes into the script as it is, so sh itself undoes the quoting. If the word fell
    // apart, printf would repeat its format for each piece and lose the space: "/opt/Vorn Tide"
    // would come back as "/opt/VornTide".
    sh.start("/bin/sh", {"-c", "printf '%s' " + word});
    sh.waitForFinished();
    return QString::fromUtf8(sh.readAllStandardOutput());
}
}  // namespace

TEST(AgentSection, CommandsQuoteThePathSoTheShellKeepsItWhole) {
    const struct {
        QString path;
        // Spaces and apostrophes are plain characters inside double quotes, but $, backquote,
        // backslash and the double quote keep a meaning there, so paths with those need another
        // form of quoting.
        bool doubleQuoted;
    } cases[] = {
        {"/opt/Vorn Tide/bin/vorntide", true},
        {"/home/ann/My Apps/vorntide", true},
        {"/home/ann/it's/vorntide", true},
        {"/home/$USER/vorntide", false},
        {"/home/ann/`id`/vorntide", false},
        {"/home/ann/a\\b/vorntide", false},
        {"/home/ann/say \"hi\"/vorntide", false},
        {"/home/ann/$it's/vorntide", false},
    };
    for (const auto& c : cases) {
        const QString word = AgentSection::shellWord(c.path);
        EXPECT_EQ(word.startsWith('"'), c.doubleQuoted) << qPrintable(c.path);
        EXPECT_EQ(shellReads(word), c.path) << qPrintable(word);
    }
    const auto rows = AgentSection::rows("/opt/Vorn Tide/bin/vorntide");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].label, "Claude Code");
    EXPECT_EQ(rows[0].text, "claude mcp add --scope user dovrin -- \"/opt/Vorn Tide/bin/vorntide\" mcp");
    EXPECT_EQ(rows[1].text, "codex mcp add dovrin -- \"/opt/Vorn Tide/bin/vorntide\" mcp");
}

TEST(AgentSection, CursorConfigurationIsJsonNamingTheSameProgram) {
    const QString program = "/opt/Vorn Tide/bin/vorntide";
    const QString text = AgentSection::rows(program)[2].text;
    // JSON allows a slash to be written as \/, which would be read back correctly but make the
    // path harder to recognise in the pasted text.
    EXPECT_FALSE(text.contains("\\/"));
    const QJsonObject root = QJsonDocument::fromJson(text.toUtf8()).object();
    EXPECT_EQ(root.keys(), QStringList{"mcpServers"});
    const QJsonObject server = root["mcpServers"].toObject()["dovrin"].toObject();
    EXPECT_EQ(server["command"].toString(), program);
    EXPECT_EQ(server["args"].toArray(), QJsonArray{"mcp"});
    EXPECT_TRUE(text.contains('\n'));  // pretty-printed for pasting into a settings file
}

TEST(AgentSection, OneClickCopiesPlainTextAndOnlyThatRowSaysCopied) {
    IsolatedHome home;
    MemoryPasteboard board;
    // Platform is given the address of a local object, so it must be dropped before the test
    // returns.
    Platform::use(&board);
    AgentSection section("/usr/bin/vorntide");
    EXPECT_EQ(section.button(0)->text(), "复制命令");
    EXPECT_EQ(section.button(2)->text(), "复制配置");

    section.button(1)->click();
    EXPECT_EQ(board.read().text, "codex mcp add dovrin -- \"/usr/bin/vorntide\" mcp");
    EXPECT_FALSE(board.read().png);
    EXPECT_EQ(section.button(1)->text(), "已复制");
    EXPECT_EQ(section.button(0)->text(), "复制命令");

    section.button(2)->click();
    // Copying another row takes the mark back from the earlier one.
    EXPECT_EQ(section.button(1)->text(), "复制命令");
    EXPECT_EQ(section.button(2)->text(), "已复制");
    EXPECT_EQ(section.copied(), board.read().text);
    Platform::drop<Pasteboard>();
}
