#include "DeliveryFixture.h"
#include "delivery/Terminals.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <utime.h>

using TerminalsTest = DeliveryFixture;

TEST(TerminalsPure, EachTerminalGetsThePasteKeyItHasByDefault) {
    using enum PasteKey;
    struct Case {
        QString cls, instance;
        bool focusInTerminal;
        QString role;
        PasteKey key;
    } cases[] = {
        // Classic X terminals bind no Ctrl+Shift+V: a plain ^V would reach the shell.
        {"XTerm", "xterm", false, "", shiftInsert},
        {"UXTerm", "uxterm", false, "", shiftInsert},
        {"URxvt", "urxvt", false, "", shiftInsert},
        {"Rxvt", "rxvt", false, "", shiftInsert},
        {"st-256color", "st", false, "", shiftInsert},
        {"Eterm", "Eterm", false, "", shiftInsert},
        // The terminals of the desktops bind Ctrl+Shift+V.
        {"Gnome-terminal", "gnome-terminal-server", false, "", controlShiftV},
        {"Lxterminal", "lxterminal", false, "", controlShiftV},
        {"Mate-terminal", "mate-terminal", false, "", controlShiftV},
        {"Xfce4-terminal", "xfce4-terminal", false, "", controlShiftV},
        {"konsole", "konsole", false, "", controlShiftV},
        {"yakuake", "yakuake", false, "", controlShiftV},
        {"Tilix", "tilix", false, "", controlShiftV},
        {"Guake", "guake", false, "", controlShiftV},
        {"Sakura", "sakura", false, "", controlShiftV},
        {"terminology", "terminology", false, "", controlShiftV},
        {"qterminal", "qterminal", false, "", controlShiftV},
        {"kitty", "kitty", false, "", controlShiftV},
        {"Alacritty", "Alacritty", false, "", controlShiftV},
        {"org.wezfurlong.wezterm", "org.wezfurlong.wezterm", false, "", controlShiftV},
        {"com.mitchellh.ghostty", "ghostty", false, "", controlShiftV},
        // Editors only while their own terminal has the focus.
        {"Code", "code", false, "", controlV},
        {"Code", "code", true, "terminal", controlShiftV},
        // Any other window whose focused element is a terminal.
        {"Someterm", "someterm", false, "terminal", shiftInsert},
        {"firefox", "Navigator", true, "entry", controlV},
        {"", "", false, "", controlV},
    };
    for (const auto& c : cases) {
        const auto role = [&]() -> std::optional<QString> {
            return c.role.isEmpty() ? std::nullopt : std::optional(c.role);
        };
        EXPECT_EQ(Terminals::pasteKey(FrontWindow{1, 1, c.cls, c.instance, {}}, [&] { return c.focusInTerminal; }, role),
                  c.key)
            << c.cls.toStdString();
    }
}

TEST(TerminalsPure, QuotedPathsNeverExpandInAShell) {
    const QStringList paths{"/tmp/a b/c.png", "/tmp/it's $(rm -rf x) `id` \"q\" \\n;&|*.png", "/plain.png"};
    for (const QString& path : paths) {
        QProcess sh;
        sh.start("sh", {"-c", "printf %s " + Terminals::quoted(path)});
        ASSERT_TRUE(sh.waitForFinished(5000));
        EXPECT_EQ(QString::fromUtf8(sh.readAllStandardOutput()), path);
    }
    EXPECT_EQ(Terminals::quoted("/a'b"), "'/a'\\''b'");
}

TEST(TerminalsPure, TextForAPromptHasNoLineBreakThatWouldRunIt) {
    EXPECT_EQ(Terminals::flattened("\n\r\nls -la\n"), "ls -la");
    EXPECT_EQ(Terminals::flattened("one\r\ntwo\nthree\u2028four"), "one two three four");
    EXPECT_EQ(Terminals::flattened("  keep blanks  "), "  keep blanks  ");
    EXPECT_EQ(Terminals::flattened("\n\n"), "");
}

TEST_F(TerminalsTest, WritesAPrivatePngAndPrunesWeekOldFiles) {
    const auto typed = Terminals::path(png(), "PNG");
    ASSERT_TRUE(typed);
    ASSERT_TRUE(typed->startsWith("'") && typed->endsWith(".png'"));
    const QString file = typed->mid(1, typed->size() - 2);
    EXPECT_TRUE(file.startsWith(runtime.path() + "/dovrin/terminal/dovrin-"));
    EXPECT_EQ(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_TRUE(Terminals::path(png(), "")->endsWith(".png'"));

    const QString dir = Terminals::folder();
    const auto age = [&](const QString& name, int days) {
        QFile f(dir + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        const time_t t = time(nullptr) - days * 86400;
        utimbuf times{t, t};
        utime(QFile::encodeName(f.fileName()).constData(), &times);
    };
    age("old.png", 8);
    age("recent.png", 6);
    Terminals::prune();
    EXPECT_FALSE(QFile::exists(dir + "/old.png"));
    EXPECT_TRUE(QFile::exists(dir + "/recent.png"));
}
