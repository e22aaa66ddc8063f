#include "shots/StandIn.h"

#include "shots/Rendered.h"

#include <QImage>
#include <gtest/gtest.h>

// Mask glyphs, stand-in words, names in capitals and words in angle brackets, as written or misread,
// stand in for a value; a password, a key, a short run, a value with a digit in brackets or a default
// password does not.
TEST(StandIn, ValuesAsRead) {
    for (const char* p : {"••••••", "********", "已隐藏", "hidden", "(redacted)", "<your key>", "\"<API_KEY>\"",
                          "******¥*", "xxxx-xxxx-xxxx", "YOUR_API_KEY", "RKKKKEKK",
                          "2K KK OK OK OK KK", "keke", "HXXX-XXXX-AXKK", "xXxxXXX-KXRMM-KMRMKK", "secret_xxxxxxxx",
                          "glsa_****", "dop_v1_xxxxxxxxxxxx", "user@example.com", "UserG@example.com", "+00 000 000 000",
                          // A key's prefix alone, or with mask glyphs as the reader gave them; words in brackets.
                          "ico-", "re_+++", "live_----", "Live_ --", "glrt-..", "sb_secret_*", "access—production-..", "(skryto)", "-user@example.com", "b_..", "4+00 000 000 000", "Live_",
                          // A placeholder after a key's prefix; a variable whose closing brace was misread.
                          "\"fc-YOUR_API_KEY\"", "\"${HONEYCOMB_API_KEY3\"",
                          // A prefix whose first letter was read as a digit; an address for anyone before a
                          // label's colon; words saying where the value is kept.
                          "3Kab-XXXXXXXXXXXXXXXX", "user@example.com:", "(stored in keyring)", "ory_pat_"})
        EXPECT_TRUE(StandIn::text(QString::fromUtf8(p))) << p;
    for (const char* p : {"hunter22", "p6]Hs5xHkAtoswKr", "x", "**", "abab12", "Zx9q Zx9q", "kx-9QmT2-zR7w", "Kk8x_Lp2Qr", "<Summer2024>",
                          "<hunter22>", "changeme", "usergroup@example.com", "glsa_x9Kq2mT7", "ghp_xxxxQm4kLp9sW2xT", "333703", "0000-1111", "(Summer2024)", "re_Ab3dEf9h", "(Sonnenschein)", "Sonnenschein-", "-Drizzle-harbour-", "fc-5d1347540d238a02c8",
                          "sk_LIVE_KEY7", "3Kab-x9Kq2mT7", "(see 1Password)", "(tiger lamp ocean)",
                          "hunter:"}) EXPECT_FALSE(StandIn::text(QString::fromUtf8(p))) << p;
}

// The Latin model makes letters of a placeholder in Chinese; the Chinese model's reading of the place
// tells it is one. Another value there, or a placeholder beside the box, does not; nor does a value
// only a misread mask would look like (a mobile number's zeros), or one of the shape of "<your key>". An
// address for anyone read there counts too.
TEST(StandIn, AStandInReadByAnotherModelCounts) {
    const auto text = [](const QString& t, int left, int advance) {
        TextRecognizer::BoxedLine line{t, {}, true};
        for (qsizetype i = 0; i < t.size(); ++i) line.boxes.append(t[i].isSpace() ? QRect() : QRect(left + int(i) * advance, 40, advance - 1, 14));
        return line;
    };
    const QRect value(109, 40, 43, 14);  // "AIRE" in "token: AIRE"
    struct Case {
        const char* name;
        TextRecognizer::BoxedLine other;
        bool placeholder;
    };
    const QList<Case> cases = {
        {"the Chinese reading of a placeholder", text(QStringLiteral(": 未设置"), 93, 12), true},
        {"another value", text(QStringLiteral(": 密钥值"), 93, 12), false},
        {"a placeholder beside it", text(QStringLiteral("hidden"), 200, 8), false},
        {"a number of one digit over and over, as a mask misread would be", text(QStringLiteral("13800000000"), 109, 4), false},
        {"an address in angle brackets", text(QStringLiteral("<a.b@c.io>"), 109, 4), false},
        {"an address for anyone", text(QStringLiteral("user@example.com"), 109, 3), true},
        {"someone's address", text(QStringLiteral("mira@corp.example"), 109, 3), false},
    };
    for (const Case& c : cases) EXPECT_EQ(StandIn::readElsewhere(value, {text(QStringLiteral("token: AIRE"), 46, 9), c.other}), c.placeholder) << c.name;
}

// A mask of one glyph drawn over and over, which the reader takes for letters ("******" read "FORK"), is
// told by its ink, small or large, dark on light or light on dark, with separators between its groups.
// A key, a row too short to tell, or a box that takes in a label as well is not one.
TEST(StandIn, AMaskDrawnAsOneGlyphOverAndOverIsAStandIn) {
    struct Case {
        const char* text;
        int px;
        bool dark;
        bool placeholder;
    };
    const Case cases[] = {
        {"********", 16, false, true},
        {"******", 32, false, true},
        {"******", 64, false, true},
        {"••••••••", 20, true, true},
        {"••••-••••-••••", 18, false, true},
        {"q!6QEn9Te0G", 16, false, false},
        {"AKIA5335LMUDVRXE4JYQ", 32, true, false},
        {"***", 20, false, false},
        {"pwd ********", 20, false, false},
    };
    for (const Case& c : cases) {
        const DrawnLine line{QString::fromUtf8(c.text), QPoint(20, 10), c.px, false, c.dark ? QColor(220, 60, 60) : QColor(30, 30, 30)};
        const QImage gray = rendered(QSize(600, 60), {line}, c.dark ? QColor(20, 30, 40) : Qt::white).convertToFormat(QImage::Format_Grayscale8);
        EXPECT_EQ(StandIn::drawn(gray, spanOf(line, 0, int(line.text.size()))), c.placeholder) << c.text;
    }
    // An xterm's "auth_token: ********" whose closer reading gave a box reaching into the next row: that
    // row's glyphs are none of the mask's.
    const QImage xterm = QImage(QStringLiteral(VORNTIDE_SOURCE_DIR "/tests/shots/screens/xterm-asterisks-over-next-row.png"))
                             .convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(xterm.isNull());
    EXPECT_TRUE(StandIn::drawn(xterm, QRect(88, 6, 54, 15)));
    // A PIN whose reading's box ends at its first and last digits' outer columns: the 3s and the 8
    // between are alike enough, the 6 and 7 make it none.
    const QImage pin = QImage(QStringLiteral(VORNTIDE_SOURCE_DIR "/tests/shots/screens/pin-digits-alike.png"))
                           .convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(pin.isNull());
    for (const QRect& box : {QRect(41, 11, 84, 20), QRect(40, 11, 86, 20)}) EXPECT_FALSE(StandIn::drawn(pin, box));
}
