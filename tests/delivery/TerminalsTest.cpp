#include "DeliveryFixture.h"
#include "delivery/Terminals.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <utime.h>

using TerminalsTest = DeliveryFixture;

TEST(TerminalsPure, RecognisedByWindowClassEditorsOnlyInTheirTerminal) {
    struct Case {
        QString cls, instance;
        bool focusInTerminal, terminal;
    } cases[] = {
        {"XTerm", "xterm", false, true},
        {"Gnome-terminal", "gnome-terminal-server", false, true},
        {"kitty", "kitty", false, true},
        {"Alacritty", "Alacritty", false, true},
        {"org.wezfurlong.wezterm", "org.wezfurlong.wezterm", false, true},
        {"com.mitchellh.ghostty", "ghostty", false, true},
        {"Code", "code", false, false},
        {"Code", "code", true, true},
        {"firefox", "Navigator", true, false},
        {"", "", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Terminals::isTerminal(FrontWindow{1, 1, c.cls, c.instance, {}}, [&] { return c.focusInTerminal; }),
                  c.terminal)
            << c.cls.toStdString();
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
