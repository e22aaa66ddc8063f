#include "shots/Redactor.h"

#include "base/PngBytes.h"
#include "platform/TextRecognizer.h"
#include "shots/PrivacyScanCancellation.h"
#include "shots/Rendered.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
QStringList matched(const QString& line) {
    QStringList out;
    for (const Redactor::Range& r : Redactor::ranges(line)) out.append(line.mid(r.start, r.length));
    return out;
}

const QString address = QStringLiteral("synthetic.person@example.test");
}

TEST(Redactor, RangesOfEveryRule) {
    struct Case {
        QString line;
        QStringList covered;
    };
    const QString longLower = QStringLiteral("k3x9m2q7w8e1r4t6y5u0i3o2p9a8s7d6f5g4h3j2");
    QString oneCapital = longLower;
    oneCapital[5] = 'F';
    const QList<Case> cases = {
        {"key sk-proj-abcdefghij0123456789 end", {"sk-proj-abcdefghij0123456789"}},
        {"sk-ant-api03-abcdefghijklmnopqrst", {"sk-ant-api03-abcdefghijklmnopqrst"}},
        {"ghp_abcdefghijklmnopqrstuvwxyz012345", {"ghp_abcdefghijklmnopqrstuvwxyz012345", "ghp_abcdefghijklmnopqrstuvwxyz012345"}},
        // Each rule adds its own range: this one is a long token too.
        {"github_pat_11AbC9dEfG0h1Jk2Lm3nO_p4Qr5St6Uv",
         {"github_pat_11AbC9dEfG0h1Jk2Lm3nO_p4Qr5St6Uv", "github_pat_11AbC9dEfG0h1Jk2Lm3nO_p4Qr5St6Uv"}},
        {"glpat-abcdefghij0123456789", {"glpat-abcdefghij0123456789"}},
        {"xoxb-1234567890-abcdef", {"xoxb-1234567890-abcdef"}},
        // No boundary after the key id: a longer run still gives its first 20 characters.
        {"AKIAABCDEFGHIJKLMNOPQRS", {"AKIAABCDEFGHIJKLMNOP"}},
        {"AIzaSyA-b3Cd9eFg2hJk4LmN5pQr6StU7vWx8", {"AIzaSyA-b3Cd9eFg2hJk4LmN5pQr6StU7vWx8", "AIzaSyA-b3Cd9eFg2hJk4LmN5pQr6StU7vWx8"}},
        {"sk_live_abcdefghij0123456789", {"sk_live_abcdefghij0123456789"}},
        {"hf_abcdefghijklmnopqrstuvwxyz012345", {"hf_abcdefghijklmnopqrstuvwxyz012345", "hf_abcdefghijklmnopqrstuvwxyz012345"}},
        {"eyJhbGciOiJI.eyJzdWIiOiIx.c2lnbmF0", {"eyJhbGciOiJI.eyJzdWIiOiIx.c2lnbmF0", "eyJhbGciOiJI.eyJzdWIiOiIx.c2lnbmF0"}},
        {"-----BEGIN RSA PRIVATE KEY-----", {"-----BEGIN RSA PRIVATE KEY-----"}},
        {"-----BEGIN PRIVATE KEY-----", {"-----BEGIN PRIVATE KEY-----"}},
        {"mail " + address + " now", {address}},
        {"tel 13800000000", {"13800000000"}},
        {"+86 13800000000", {"+86 13800000000", "+86 13800000000"}},
        {"913800000000", {}},   // a digit before the mobile number
        {"138000000001", {}},   // and after it
        {"@sha256:1b37eb9217fa17145350347ef", {}},  // a hash's run of digits
        {"+44 2071234567", {"+44 2071234567"}},
        {"+123456789012345678", {}},  // more than 17 digits after the plus sign
        {"密码：abcd", {"abcd"}},
        {"password: abc", {}},
        {"TOKEN=abcdefgh", {"abcdefgh"}},
        {"api_key = k3y!v4lue", {"k3y!v4lue"}},
        // Letters of one case and digits, spread as a generator spreads them: the shape of a key too.
        {longLower, {longLower}},
        {oneCapital, {oneCapital}},
        {"nothing to see here", {}},
        // A UUID read with capitals, other letters and a letter too many is no key; a random key
        // grouped the same way is.
        {"request id 63a3a01la-415d-cOa9-f2F6-FF1O0ce27f22d completed", {}},
        {"id Xk29aBc3-Qw8Z-rT5y-Lm2N-pQ7rS9tU4vWx", {"Xk29aBc3-Qw8Z-rT5y-Lm2N-pQ7rS9tU4vWx"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matched(c.line).join(" | ").toStdString(), c.covered.join(" | ").toStdString()) << c.line.toStdString();
}

TEST(Redactor, RangesAreUtf16Indices) {
    const QString line = QStringLiteral("𝒜 邮箱：") + address;
    const auto r = Redactor::ranges(line);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].start, line.indexOf(address));
    EXPECT_EQ(r[0].length, address.size());
}

TEST(Redactor, CoveredAsTheReaderGaveIt) {
    struct Case {
        QString line;
        QStringList covered;
    };
    const QList<Case> cases = {
        // A link's underline makes the reader add blanks after an address's dots.
        {"Author: Ada <g. Lindgvist1@example. com>", {"g. Lindgvist1@example. com>"}},
        {"mail ada.lovelace@mail. example.net now", {"ada.lovelace@mail. example.net"}},
        {"Author: Olga <w. Lovelace7enail. example.net>", {"<w. Lovelace7enail. example.net>"}},
        {"#include <boost/asio.hpp> <stdio.h> <https://docs.example.org/guide>", {}},
        {"see the notes. Then the next one.", {}},
        {"at 10. 30 we meet", {}},
        // Keys with blanks the reader imagined in them; the words after them stay.
        {"GH_TOKEN_VALUE=ghs_S6heScaX43j ymJj x3GRwt1PhpyLyEWyJzYYD", {"ghs_S6heScaX43j ymJj x3GRwt1PhpyLyEWyJzYYD"}},
        {"MAPS_KEY=AIzaEBj fp6winfPle7GMj BzmbDaK7Y3- j ayRzF9 loaded", {"AIzaEBj fp6winfPle7GMj BzmbDaK7Y3- j ayRzF9"}},
        {"we use sk-learn and numpy here", {}},
        // Prefixes read loosely: a separator read as a blank, a letter in the other case, a 0 read as @.
        {"[18:39:33] loaded sk_live PrqSZqCOFYJY3bIKmQb70Rcu", {"sk_live PrqSZqCOFYJY3bIKmQb70Rcu"}},
        {"curl -H 'X-Auth: sk live _gKVi5mxvZ2iUPb88NF3nkNQt' https://api.example.com/v2/items",
         {"sk live _gKVi5mxvZ2iUPb88NF3nkNQt'"}},
        {"loaded rk_Live _UgkDBR9E9cDUmMZbRkRqmu3s", {"rk_Live _UgkDBR9E9cDUmMZbRkRqmu3s"}},
        {"CI_JOB=gLpat -mm4nVE3vQLq4kphkDuuL", {"gLpat -mm4nVE3vQLq4kphkDuuL"}},
        {"CI_JOB=glpat - fot z9G66VX8BxwnMfRu3", {"glpat - fot z9G66VX8BxwnMfRu3"}},
        {"\"value\": \"github pat ZFEaP7ik5tZTktimWKXs9p NUBGCJmOucopkI2f 1RNby7pZG7AaheUYclazyTUEJBmA52gsOiMYXx3HZA3\",",
         {"github pat ZFEaP7ik5tZTktimWKXs9p NUBGCJmOucopkI2f 1RNby7pZG7AaheUYclazyTUEJBmA52gsOiMYXx3HZA3\","}},
        {"curl -H 'X-Auth: AKIA@SY1D9XNAC27YPZ)° https://api.example.com", {"AKIA@SY1D9XNAC27YPZ)°"}},
        {"the sk live demo at rk test time", {}},
        // A long token split the same way, without a prefix; hashes and words beside a key stay.
        {"[10:35:57] loaded Ti/AjeHJAPEJL fj tR1Z2XkZtcc9TEtgnhqms+wtZ", {"Ti/AjeHJAPEJL fj tR1Z2XkZtcc9TEtgnhqms+wtZ"}},
        {"curl -H 'X-Auth: joLkmZkx06x3XXotUfRWOHKij rnLcdP+nbSmHAVAIsCZ' https://api.example.com/v2/items",
         {"joLkmZkx06x3XXotUfRWOHKij rnLcdP+nbSmHAVAIsCZ'"}},
        {"SESSION_BLOB=dIEw/E6vK7Co1tCkOcj vHpLB8HT4+rX0Qx8NxgVO6MbJ", {"dIEw/E6vK7Co1tCkOcj vHpLB8HT4+rX0Qx8NxgVO6MbJ"}},
        {"HEAD is now at 3c717f6e5c5 fdeO86a6b9af5ba0d6217c8b29939 and QAbstractItemModel Ok", {}},
        {"see QAbstractItemModel2Base and the HttpRequestHandler docs", {}},
        // A password after a label the reader could not make out (a small Chinese one).
        {"& 49 =px&%i9yRH! VBcH", {"px&%i9yRH! VBcH"}},
        {"S $9 = px&%i9yRH!VBcH", {"px&%i9yRH!VBcH"}},
        // A Chinese label whose colon was lost; Chinese text after a label stays.
        {"t 密钥  womwcceBKdewWw79", {"womwcceBKdewWw79"}},
        {"密码错误次数过多", {}},
        // A full-width equals sign read as 三; 三 in prose after a label word stays.
        {"授权码三\tToqvte7288aP", {"Toqvte7288aP"}},
        {"口令三次输入错误", {}},
        // A label read with one character wrong, as the Chinese model gives it; other words of the
        // same shape keep their values.
        {"七密铜 = p6]Hs5xHkAtoswKr", {"p6]Hs5xHkAtoswKr"}},
        {"口令 : NxuzSscTya3dono", {"NxuzSscTya3dono"}},
        {"密度 = 0.95 and 命令: git status", {}},
        {"编码 = UTF8GB2312", {}},
        {"url: https://wiki.example.com/display/OPS/Runbook", {}},
        {"if (a == b1 && c) x = Foo_bar2;", {}},
        // A web token whose first dot was read as a blank.
        {"jwt eyJhbGciOiJI eyJzdWIiOiIx.c2lnbmF0 end", {"eyJhbGciOiJI eyJzdWIiOiIx.c2lnbmF0"}},
        // A key widened to its whole word: a misread tail stays under the box.
        {"OPENAI_KEY=sk-proj-abcdefghij0123456789#x!", {"sk-proj-abcdefghij0123456789#x!"}},
    };
    for (const Case& c : cases) {
        QStringList got;
        for (const Redactor::Range& r : Redactor::covered(c.line)) got.append(c.line.mid(r.start, r.length));
        got.removeDuplicates();
        EXPECT_EQ(got.join(" | ").toStdString(), c.covered.join(" | ").toStdString()) << c.line.toStdString();
    }
}

namespace {
// A line as the reader gives it: 8 px a character from `left`, on row `top`.
TextRecognizer::BoxedLine boxedLine(const QString& text, int left, int top, bool again) {
    TextRecognizer::BoxedLine line{text, {}, again};
    for (qsizetype i = 0; i < text.size(); ++i)
        line.boxes.append(text[i].isSpace() ? QRect() : QRect(left + int(i) * 8, top, 7, 12));
    return line;
}
}

// A git hash in small letters read with capitals and other letters looks like a key; a closer reading
// of the same place tells.
TEST(Redactor, ALongTokenThatACloserReadingReadsAsAHashIsLeftAlone) {
    QImage image(800, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString misread = QStringLiteral("HEAD is now at eaSa54sb6sd0fadeedcBe24f4dtebsdebsee4odo");
    const int at = int(misread.indexOf("eaSa"));
    struct Case {
        const char* name;
        QList<TextRecognizer::BoxedLine> closer;
        bool painted;
    };
    const int under = 20 + (at - 2) * 8;
    const QList<Case> cases = {
        {"no closer reading", {}, true},
        {"read closer as a hash", {boxedLine("t ea5a546b66d9fadee4c8e24f4df8b5d6b8ee49d09", under, 40, true)}, false},
        {"read closer as a key", {boxedLine("t xK9mQ2vLp7Rz4TnW8yB3cJ6hF1dS5gA0eU7iO2wE", under, 40, true)}, true},
        {"a hash read closer on another line", {boxedLine("t ea5a546b66d9fadee4c8e24f4df8b5d6b8ee49d09", under, 70, true)}, true},
        {"a hash read closer further along the line", {boxedLine("ea5a546b66d9fadee4c8e24f4df8b5d6b8ee49d09", under + 400, 40, true)}, true},
    };
    for (const Case& c : cases) {
        QList<TextRecognizer::BoxedLine> lines{boxedLine(misread, 20, 40, false)};
        lines += c.closer;
        EXPECT_EQ(!Redactor::boxesFor(lines, image).isEmpty(), c.painted) << c.name;
    }
    // Another rule's match stays whatever a closer reading says.
    const QList<TextRecognizer::BoxedLine> keyed{boxedLine("token=eaSa54sb6sd0fadeedcBe24f4dtebsdebsee4odo", 20, 40, false),
                                                 boxedLine("token=ea5a546b66d9fadee4c8e24f4df8b5d6b8ee49d09", 20, 40, true)};
    EXPECT_EQ(Redactor::boxesFor(keyed, image).size(), 1);
}

// Another reading that makes a phone's number of a date the first reading read ("0670372026" for
// "06/03/2026"), or a key of a path ("1V.configytrello-cliyauth.json"), or reads a public value without its
// label, paints nothing; the same where no date, path or public value was read is covered.
TEST(Redactor, WhatAnotherReadingMadeOfWhatIsPublicIsLeftAlone) {
    QImage image(800, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString first = QStringLiteral("$ git log -1 # 06/03/2026");
    const int under = 20 + int(first.indexOf("06/")) * 8;
    const QString path = QStringLiteral("$ jq . ~/.config/trello-cli/auth.json");
    const int inPath = 20 + int(path.indexOf("/.")) * 8;
    struct Case {
        const char* name;
        QList<TextRecognizer::BoxedLine> lines;
        bool painted;
    };
    const QList<Case> cases = {
        {"read first as a date", {boxedLine(first, 20, 40, false), boxedLine("0670372026", under, 40, true)}, false},
        {"no date there", {boxedLine("$ git log -1 # 0670372026", 20, 40, false), boxedLine("0670372026", under, 40, true)}, true},
        {"a date on another row", {boxedLine(first, 20, 70, false), boxedLine("0670372026", under, 40, true)}, true},
        {"read first as a path", {boxedLine("# TEAMCITY_TOKEN=<your token>", 20, 20, false), boxedLine(path, 20, 40, false),
                                  boxedLine("1V.configytrello-cliyauth.json", inPath, 40, true)}, false},
        {"no path there", {boxedLine("# TEAMCITY_TOKEN=<your token>", 20, 20, false), boxedLine("$ jq . 1V.configytrello-cliyauth.json", 20, 40, false),
                           boxedLine("1V.configytrello-cliyauth.json", inPath, 40, true)}, true},
        {"read first as an integration key", {boxedLine("ikey = DIQ@CJS1PTHTFDWAYSSM1", 20, 40, false), boxedLine("DIQCJSIPTHTFDWAY5S5M1", 20 + 7 * 8, 40, true)},
         false},
        {"read first as a secret", {boxedLine("skey = DIQ@CJS1PTHTFDWAYSSM1", 20, 40, false), boxedLine("DIQCJSIPTHTFDWAY5S5M1", 20 + 7 * 8, 40, true)},
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(!Redactor::boxesFor(c.lines, image).isEmpty(), c.painted) << c.name;
}

// A secret covered in one place is covered where it stands again (a spreadsheet's formula bar repeats the
// selected cell); inside a longer word it is another word.
TEST(Redactor, ASecretShownTwiceIsCoveredTwice) {
    QImage image(800, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QList<TextRecognizer::BoxedLine> sheet{boxedLine("c3 csiga-balaton-95", 20, 10, false), boxedLine("Name", 20, 40, false),
                                                 boxedLine(QStringLiteral("Jelszó"), 300, 40, false), boxedLine("Kovacs", 20, 60, false),
                                                 boxedLine("csiga-balaton-95", 300, 60, false)};
    const QList<QRect> boxes = Redactor::boxesFor(sheet, image);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const QRect& b) { return b.top() < 20; }));
    QList<TextRecognizer::BoxedLine> within = sheet;
    within[0] = boxedLine("c3 xcsiga-balaton-95", 20, 10, false);
    EXPECT_EQ(Redactor::boxesFor(within, image).size(), 1);
}

// A letter the reader boxed into the lines above and below does not make the key's box that tall: the
// words there hold no secret.
TEST(Redactor, ABoxKeepsToTheRowsOfItsLetters) {
    QImage image(800, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    struct Case {
        const char* name;
        int tall;  // index of the letter given a box 30 px tall, or -1
    };
    for (const Case& c : {Case{"no tall letter", -1}, Case{"one tall letter", 12}, Case{"tall first letter", 6}}) {
        TextRecognizer::BoxedLine line = boxedLine("token ghp_abcdefghijklmnopqrstuvwxyz012345", 20, 40, false);
        if (c.tall >= 0) line.boxes[c.tall] = QRect(line.boxes[c.tall].left(), 31, 7, 30);
        const QList<QRect> boxes = Redactor::boxesFor({line}, image);
        ASSERT_EQ(boxes.size(), 1) << c.name;
        EXPECT_EQ(boxes[0].top(), 40 - Redactor::boxMargin) << c.name;
        EXPECT_EQ(boxes[0].bottom(), 40 + 11 + Redactor::boxMargin) << c.name;
        EXPECT_EQ(boxes[0].left(), 20 + 6 * 8 - Redactor::boxMargin) << c.name;
    }
}

// A pass after the first reads a line a box has cut through: the pieces of the letters the box cuts read
// as marks, and the words past the box as the value of a label before it. Neither is anything to cover;
// a value still readable beside a label is.
TEST(Redactor, ALaterPassReadsWhatABoxCoversAsCovered) {
    QImage image(800, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString standIn = QStringLiteral("token: <your token here>");
    const QRect here(20 + int(standIn.indexOf("here")) * 8, 38, 60, 8);  // through the tops of "here>"
    struct Case {
        const char* name;
        QList<TextRecognizer::BoxedLine> lines;
        QList<QRect> painted;
        bool covered;
    };
    const QList<Case> cases = {
        {"a stand-in whose end a box cuts", {boxedLine(standIn, 20, 40, false)}, {here}, false},
        {"the words past a covered value", {boxedLine("token:         Name Owner", 20, 40, false)}, {QRect(76, 38, 60, 16)}, false},
        {"a value beside its label", {boxedLine("token: Xk9mQ2vLp7Rz4TnW", 20, 40, false)}, {QRect(20, 70, 60, 16)}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(!Redactor::boxesFor(c.lines, image, c.painted).isEmpty(), c.covered) << c.name;
}

// A later pass reads only around the boxes painted before, a few letters of a long key at a time: what it
// finds left of a box is carried back along the key's ink to where the key begins, short of its label.
TEST(Redactor, ALaterPassCoversTheRestOfAKeyToItsStart) {
    const QString key = QStringLiteral("Xk9mQ2vLp7Rz4TnW8yB3cJ6hF1dS5gA0eU7iO2wEq4Zr8LmT");
    for (const QString& label : {QStringLiteral("API_TOKEN="), QStringLiteral("token: \""), QStringLiteral("secret:")}) {
        const DrawnLine line{label + key, QPoint(20, 20), 20};
        const QImage image = rendered(QSize(1000, 70), {line});
        const int value = int(label.size());
        const QRect painted = spanOf(line, value + 32, 14).adjusted(-Redactor::boxMargin, 0, Redactor::boxMargin, 0);
        // The reading around the box: the twenty letters before it, the last of them under the box's edge.
        TextRecognizer::BoxedLine read{line.text.mid(value + 12, 20), {}, false};
        for (int i = 0; i < 20; ++i) read.boxes.append(spanOf(line, value + 12 + i, 1).adjusted(1, 3, -1, -3));
        const QList<QRect> boxes = Redactor::boxesFor({read}, image, {painted});
        ASSERT_EQ(boxes.size(), 1) << label.toStdString();
        EXPECT_LE(boxes[0].left(), spanOf(line, value, 1).left() + 2) << label.toStdString();
        EXPECT_GE(boxes[0].left(), spanOf(line, value - 1, 1).right() - 2) << label.toStdString();
    }
}

// Ordinary screens on which the passes did not come to an end: a long key that each pass read a few more
// letters of, beside the box of the pass before.
TEST(Redactor, OrdinaryScreensComeToAnEnd) {
    for (const char* file : {"editor-toml-webhook.png", "terminal-public-key.png"}) {
        const QImage image(QStringLiteral(VORNTIDE_SOURCE_DIR "/tests/shots/screens/") + file);
        ASSERT_FALSE(image.isNull()) << file;
        QString why;
        const auto masked = Redactor::checked(image, nullptr, &why);
        ASSERT_TRUE(masked) << file << ": " << why.toStdString();
        EXPECT_GT(masked->count, 0) << file;
    }
}

TEST(Redactor, ARuleThatDoesNotCompileStopsEveryScan) {
    EXPECT_TRUE(Redactor::rules().has_value());
    EXPECT_FALSE(Redactor::compile({"ok", "(unclosed"}, Redactor::labeledText, Redactor::longTokenText));
    EXPECT_FALSE(Redactor::compile(Redactor::patternTexts(), "(?<bad", Redactor::longTokenText));
}

TEST(Redactor, BandsCoverTheImageWithOverlap) {
    using B = QList<QPair<int, int>>;  // (top, height)
    const auto bands = [](int height, int engines) {
        B out;
        for (const QRect& r : TextRecognizer::bands(QSize(100, height), engines)) out.append({r.top(), r.height()});
        return out;
    };
    EXPECT_EQ(bands(1, 2), (B{{0, 1}}));
    EXPECT_EQ(bands(300, 2), (B{{0, 300}}));
    EXPECT_EQ(bands(960, 2), (B{{0, 544}, {416, 544}}));
    EXPECT_EQ(bands(961, 2), (B{{0, 545}, {416, 545}}));
    EXPECT_EQ(bands(2880, 2), (B{{0, 816}, {688, 816}, {1376, 816}, {2064, 816}}));
    // More engines: more, lower bands, never below 256 px of new lines each.
    EXPECT_EQ(bands(1100, 8), (B{{0, 452}, {324, 452}, {648, 452}}));
    EXPECT_TRUE(bands(0, 2).isEmpty());
    for (int engines : {2, 8})
        for (int height : {300, 1079, 1080, 2160, 2880, 5000}) {
            const B b = bands(height, engines);
            EXPECT_EQ(b.front().first, 0);
            EXPECT_EQ(b.back().first + b.back().second, height);
            for (int i = 0; i < b.size(); ++i) {
                EXPECT_LE(b[i].second, 960);
                if (i) EXPECT_GE(b[i - 1].first + b[i - 1].second - b[i].first, 128) << height;
            }
        }
}

TEST(Redactor, AWholeImageIsCutBetweenLinesWhereItsTextIs) {
    const auto column = [](int x, int top) {
        QList<DrawnLine> out;
        for (int i = 0; i < 20; ++i) out.append({QStringLiteral("HEAD is now at 1cc37f50 gjpqy_%1 {Wy}").arg(i), QPoint(x, top + i * 17), 13});
        return out;
    };
    const QSize screen(2560, 1440);
    struct Case {
        const char* name;
        QList<DrawnLine> text;
        bool between;  // a row clear of text lies near the middle of the text
    };
    // An editor's lines in the top third; two columns of lines half a line apart leave no clear row.
    for (const Case& c : {Case{"one column", column(20, 95), true}, Case{"columns half a line apart", column(20, 95) + column(1300, 103), false}}) {
        const QImage image = rendered(screen, c.text);
        QList<int> clear;
        const QList<QRect> b = TextRecognizer::bands(image, 2, &clear);
        ASSERT_EQ(b.size(), 2) << c.name;
        EXPECT_EQ(b[0].top(), 0);
        EXPECT_EQ(b[1].bottom(), screen.height() - 1);
        EXPECT_EQ(b[0].width(), screen.width());
        // Cut in the middle of the text, not of the image.
        const int middle = (b[0].bottom() + b[1].top()) / 2;
        EXPECT_GT(middle, 95 + 7 * 17) << c.name;
        EXPECT_LT(middle, 95 + 13 * 17) << c.name;
        if (c.between) {
            EXPECT_EQ(clear, QList<int>{b[0].bottom()});
            EXPECT_EQ(b[1].top(), b[0].bottom()) << "no overlap where no line is cut";
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(b[0].bottom()));
            EXPECT_TRUE(std::all_of(row, row + screen.width(), [](QRgb p) { return p == qRgb(255, 255, 255); })) << "the cut crosses a line";
        } else {
            EXPECT_TRUE(clear.isEmpty());
            EXPECT_GE(b[0].bottom() + 1 - b[1].top(), TextRecognizer::bandOverlap) << c.name;
        }
    }
    QImage blank(screen, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(TextRecognizer::bands(blank, 2, nullptr), TextRecognizer::bands(screen, 2));
}

TEST(Redactor, LaterPassesReadAroundThePaintedBoxes) {
    const QSize screen(5120, 2880);
    using R = QList<QRect>;
    // Eight heights to either side, a quarter of one up and down (the box's own line), clipped to the image.
    EXPECT_EQ(TextRecognizer::around({QRect(1000, 500, 100, 20)}, screen, 2), (R{QRect(840, 495, 420, 30)}));
    EXPECT_EQ(TextRecognizer::around({QRect(10, 0, 100, 20)}, screen, 2), (R{QRect(0, 0, 270, 25)}));
    // Boxes near each other on a line are read together; boxes in the lines next to it and far ones apart.
    EXPECT_EQ(TextRecognizer::around({QRect(1000, 500, 100, 20), QRect(1250, 502, 100, 20), QRect(1000, 540, 100, 20),
                                      QRect(4000, 2000, 50, 10)}, screen, 2),
              (R{QRect(840, 495, 670, 32), QRect(840, 535, 420, 30), QRect(3920, 1998, 210, 14)}));
    EXPECT_TRUE(TextRecognizer::around({}, screen, 2).isEmpty());
    // A column of tall boxes whose parts meet is cut into overlapping bands.
    R column;
    for (int row = 0; row < 38; ++row) column.append(QRect(400, 40 + row * 60, 700, 50));
    const R parts = TextRecognizer::around(column, screen, 2);
    ASSERT_GT(parts.size(), 1);
    for (int i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].left(), 0);
        EXPECT_EQ(parts[i].right(), 400 + 700 - 1 + 400);
        EXPECT_LE(parts[i].height(), TextRecognizer::bandHeight);
        if (i) EXPECT_GE(parts[i - 1].bottom() + 1 - parts[i].top(), TextRecognizer::bandOverlap);
    }
    EXPECT_EQ(parts.front().top(), 40 - 12);
    EXPECT_EQ(parts.back().bottom(), 40 + 37 * 60 + 50 + 12 - 1);
}

TEST(Redactor, EmptyAndCleanImagesComeBackUnchanged) {
    const QImage none;
    const auto empty = Redactor::checked(none);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->count, 0);

    const QImage clean = rendered({900, 120}, {{"Nothing secret on this line", {20, 30}, 32}});
    const auto same = Redactor::checked(clean);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->count, 0);
    EXPECT_EQ(same->image, clean);
    const auto redacted = Redactor::redact(*pngBytes(clean));
    ASSERT_TRUE(redacted);
    EXPECT_EQ(redacted->count, 0);
    EXPECT_TRUE(redacted->png.isEmpty());
    QString failure;
    EXPECT_FALSE(Redactor::redact("not an image", &failure));
    EXPECT_EQ(failure, "not an image");
}

TEST(Redactor, ACancelledTokenReadsNothing) {
    auto token = std::make_shared<PrivacyScanCancellation>();
    token->cancel();
    const QImage image = rendered({900, 120}, {{"mail " + address, {20, 30}, 32}});
    EXPECT_FALSE(Redactor::checked(image, token));
    EXPECT_FALSE(token->attach(std::make_shared<TextRecognizer::ReadStop>()));
}

// Rendered lines through the three-pass check, as a screen would show them.
TEST(Redactor, RenderedLinesThroughTheCheck) {
    {   // Past the first 1280 px: full-width bands read it whole.
        const DrawnLine line{"mail: " + address, {1100, 60}, 32};
        const auto masked = Redactor::checked(rendered({2400, 200}, {line}));
        ASSERT_TRUE(masked);
        EXPECT_GE(masked->count, 1);
        EXPECT_GT(greyShare(masked->image, spanOf(line, 6, address.size())), 0.95);
    }
    {   // Chinese labels, an address and a mobile number.
        const QList<DrawnLine> lines = {{"合成测试邮箱：" + address, {30, 30}, 34, true},
                                        {"合成测试电话：13800000000", {30, 110}, 34, true}};
        const auto masked = Redactor::checked(rendered({1200, 200}, lines));
        ASSERT_TRUE(masked);
        EXPECT_EQ(masked->count, 2);
        EXPECT_LT(greyShare(masked->image, spanOf(lines[0], 0, 6)), 0.05);
        EXPECT_GT(greyShare(masked->image, spanOf(lines[1], 7, 11)), 0.95);
    }
    {   // Wider than any overlap of side-by-side tiles: still covered from its first letter.
        const DrawnLine line{"contact: jonathan.richardson@example.test", {420, 60}, 46};
        const auto masked = Redactor::checked(rendered({2400, 200}, {line}));
        ASSERT_TRUE(masked);
        EXPECT_GT(greyShare(masked->image, spanOf(line, 9, 32)), 0.95);
        EXPECT_LT(greyShare(masked->image, spanOf(line, 0, 7)), 0.05);
    }
    {   // Only the value after a label.
        const DrawnLine line{"密码：abcd", {30, 30}, 34, true};
        const auto masked = Redactor::checked(rendered({600, 120}, {line}));
        ASSERT_TRUE(masked);
        EXPECT_EQ(masked->count, 1);
        EXPECT_LT(greyShare(masked->image, spanOf(line, 0, 2)), 0.05);
        EXPECT_GT(greyShare(masked->image, spanOf(line, 3, 4)), 0.9);
    }
    {
        const auto masked = Redactor::checked(rendered({600, 120}, {{"password: abc", {30, 30}, 34}}));
        ASSERT_TRUE(masked);
        EXPECT_EQ(masked->count, 0);
    }
    {
        const auto kept = Redactor::checked(rendered({1400, 120}, {{"x2k9q7w3e8r1t5y6u4i0o9p8a7s6d5f4g3h2j1kz", {30, 30}, 30}}));
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->count, 0);
        const auto masked = Redactor::checked(rendered({1400, 120}, {{"x2k9q7w3e8r1t5y6u4i0o9p8a7s6D5f4g3h2j1kz", {30, 30}, 30}}));
        ASSERT_TRUE(masked);
        EXPECT_EQ(masked->count, 1);
    }
}

// A dark desktop or a terminal: one grey level cannot separate ink from every ground at once.
TEST(Redactor, TextOnOrBesideDarkGroundIsCovered) {
    const QColor dark(30, 30, 30), light(212, 212, 212);
    const QString token = QStringLiteral("ghp_abcdefghijklmnopqrstuvwxyz012345");
    {   // Light text on dark ground.
        const QList<DrawnLine> lines = {{"mail: " + address, {30, 40}, 22, false, light},
                                        {"export TOKEN=" + token, {30, 120}, 22, false, light}};
        const auto masked = Redactor::checked(rendered({1400, 220}, lines, dark));
        ASSERT_TRUE(masked);
        EXPECT_GT(greyShare(masked->image, spanOf(lines[0], 6, address.size())), 0.95);
        EXPECT_GT(greyShare(masked->image, spanOf(lines[1], 13, token.size())), 0.95);
    }
    {   // Small windows beside a large dark area, their text close to the window's edge.
        QList<DrawnLine> lines;
        QList<QRect> windows;
        const QList<int> sizes = {13, 16, 18};
        for (int i = 0; i < sizes.size(); ++i) {
            windows.append(QRect(800, 30 + i * 170, 560, 130));
            lines.append({"contact: " + address, {808, 40 + i * 170}, sizes[i]});
        }
        const auto masked = Redactor::checked(rendered({1400, 540}, lines, dark, windows));
        ASSERT_TRUE(masked);
        for (const DrawnLine& line : lines)
            EXPECT_GT(greyShare(masked->image, spanOf(line, 9, address.size())), 0.95) << line.px;
    }
}

TEST(Redactor, ADenseScreenIsCoveredThenReadsClean) {
    QList<DrawnLine> lines;
    for (int row = 0; row < 38; ++row)
        lines.append({QStringLiteral("row %1 owner: user%1.name@example.test ticket 4471").arg(row), {40, 20 + row * 28}, 22});
    const auto masked = Redactor::checked(rendered({1440, 1100}, lines));
    ASSERT_TRUE(masked);
    EXPECT_GE(masked->count, 38);
    const auto again = Redactor::checked(masked->image);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->count, 0);
}

TEST(Redactor, BoxesReachTwoPixelsPastTheText) {
    const DrawnLine line{"mail: " + address, {40, 40}, 32};
    const QImage image = rendered({1000, 120}, {line});
    const auto masked = Redactor::checked(image);
    ASSERT_TRUE(masked);
    ASSERT_EQ(masked->count, 1);
    // The grey box holds all of the address's ink and reaches at least two pixels beyond it.
    QRect ink;
    const QRect span = spanOf(line, 6, address.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = span.left(); x <= span.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    for (const QPoint& corner : {ink.topLeft() - QPoint(2, 2), ink.bottomRight() + QPoint(2, 2)})
        EXPECT_EQ(masked->image.pixelColor(corner), QColor(0x8C, 0x8C, 0x8C)) << corner.x() << "," << corner.y();
}

// Crops of real screenshots where the value went out readable: a private key's opening line the reader
// took for a rule and returned blank (an editor, 13 px, dark), a 口令 label the Latin model read as "14:"
// (a terminal), a 密钥 label read "8" (an editor, 11 px), an address whose link underline made its @
// read as "on" (an editor, 11 px, dark), lines dimmed by a banner over them (an editor, 14 px, dark), a
// label the reader missed and an address it split (a settings page, 12 px); a box as tall as two lines
// (a terminal's diff, 15 px); labels in Bengali and Persian (pages at 14 px); a support chat's code
// and sentences (a page, 14 px); a key-value store's access rules and record (a terminal, 15 px).
TEST(Redactor, ScreenshotsOfRealProgramsAreCovered) {
    struct Case {
        const char* file;
        QRect secret;  // painted over
        QRect label;   // left readable, where there is one
    };
    const QList<Case> cases = {
        {"editor-dark-private-key.png", QRect(30, 107, 200, 7), QRect()},
        {"terminal-password-label.png", QRect(70, 185, 106, 9), QRect(21, 184, 26, 9)},
        {"editor-key-label.png", QRect(114, 35, 100, 6), QRect(70, 33, 20, 7)},
        {"editor-dark-link-address.png", QRect(105, 37, 150, 6), QRect(40, 37, 40, 6)},
        // "export 密钥 = <key>": the Latin model reads the label "E88" and the key without its digits.
        {"editor-chinese-key-label.png", QRect(112, 313, 104, 10), QRect(70, 311, 26, 11)},
        // A tooltip's half-transparent red banner over two lines of a dark editor: a token running
        // under the tooltip's title, dim red on dark red (its documented prefix aside).
        {"editor-faint-lines-under-tooltip.png", QRect(215, 70, 565, 6), QRect(30, 70, 80, 6)},
        // A settings page at 12 px: "密码：" whose two characters touch, not read at all, its value far
        // along the row; an address the reader read with a blank before its first dot ("wen .nakamura@").
        {"page-chinese-labels-touching.png", QRect(285, 62, 88, 6), QRect(25, 58, 30, 12)},
        {"page-chinese-labels-touching.png", QRect(285, 92, 185, 8), QRect(25, 90, 60, 12)},
        // A diff's highlighted lines 18 px apart: a closer reading gave the key's letters the height of
        // two lines; the Chinese line under it stays readable.
        {"diff-highlighted-lines-close.png", QRect(85, 24, 118, 9), QRect(20, 41, 190, 12)},
        // Labels in scripts the Latin model does not know: beside their values on a form (Bengali: an
        // installer's code, a Wi-Fi password) and to the right of its value in a Persian mail (a Wi-Fi
        // password).
        {"page-bengali-labels.png", QRect(291, 17, 45, 10), QRect()},
        {"page-bengali-labels.png", QRect(292, 97, 66, 10), QRect(20, 94, 85, 11)},
        {"page-persian-mail.png", QRect(266, 61, 105, 10), QRect(380, 60, 45, 12)},
        // A support chat in Filipino: a one-time code sent alone after the agent asked for it on the other
        // side, a password and a mobile banking PIN a few words along a sentence from their labels.
        {"page-chat-code-answered.png", QRect(897, 93, 49, 10), QRect()},
        {"page-chat-code-answered.png", QRect(658, 157, 119, 14), QRect(469, 157, 98, 14)},
        {"page-chat-code-answered.png", QRect(790, 288, 40, 10), QRect(663, 288, 65, 13)},
        // A key-value store's client: a user's password in its access rules, a record's one-time code
        // under its field's name.
        {"terminal-store-acl-and-record.png", QRect(210, 60, 137, 10), QRect(41, 61, 116, 9)},
        {"terminal-store-acl-and-record.png", QRect(51, 330, 56, 10), QRect()},
    };
    for (const Case& c : cases) {
        const QImage image(QStringLiteral(VORNTIDE_SOURCE_DIR "/tests/shots/screens/") + c.file);
        ASSERT_FALSE(image.isNull()) << c.file;
        const auto masked = Redactor::checked(image);
        ASSERT_TRUE(masked) << c.file;
        EXPECT_GT(greyShare(masked->image, c.secret), 0.95) << c.file;
        if (!c.label.isNull()) EXPECT_LT(greyShare(masked->image, c.label), 0.05) << c.file;
    }
}

// Real screenshots with nothing secret on them. A hash whose 2 another reading gave as a colon is no
// label and its value; a Chinese placeholder ("未设置") the Latin model made letters of, on a line the
// first pass left unread, is read by the Chinese model too.
TEST(Redactor, ScreenshotsWithNothingSecretGetNoBox) {
    for (const char* file : {"editor-hash-after-commit.png", "page-chinese-placeholders-2x.png"}) {
        const QImage image(QStringLiteral(VORNTIDE_SOURCE_DIR "/tests/shots/screens/") + file);
        ASSERT_FALSE(image.isNull()) << file;
        const auto masked = Redactor::checked(image);
        ASSERT_TRUE(masked) << file;
        EXPECT_EQ(masked->count, 0) << file;
    }
}
