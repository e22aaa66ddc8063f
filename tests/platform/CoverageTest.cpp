#include "platform/tesseract/Coverage.h"
#include "support/ScreenLines.h"

#include <gtest/gtest.h>

using ScreenLines::all;
using ScreenLines::lineOf;

// The runs of unread words: letters with no blank or separator between them, whole, each knowing
// whether a separator stands right before it.
TEST(Coverage, RunsOfUnreadWords) {
    const LineFinder::Line line = lineOf("terminal-password-label.png", 188);  // "密码：<value>"
    ASSERT_FALSE(line.words.isEmpty());
    const QList<Coverage::Run> runs = Coverage::runs(line, all(line));
    ASSERT_FALSE(runs.isEmpty());
    EXPECT_TRUE(runs.last().afterSeparator);
    EXPECT_EQ(runs.last().box.left(), 68);
    EXPECT_EQ(runs.last().box.right(), 177);
    EXPECT_FALSE(runs.first().afterSeparator);
}

// A word is read when letters of the size of the line's lie over a third of it. A letter of the line
// above or below, touching only its edge, reads nothing of it; nor does a reading that ran two lines
// together and gave a few letters boxes far wider and taller than the line, nor one letter on a long word.
TEST(Coverage, AWordIsReadWhenItsLettersAre) {
    const LineFinder::Line line = lineOf("terminal-password-label.png", 340);  // "can schedule the rollout …"
    ASSERT_EQ(line.words.size(), 9);
    const int h = line.box.height();
    const auto lettersOver = [&](const QRect& word, int every) {
        QList<QRect> out;
        for (int x = word.left(); x + h / 2 <= word.right() + 1; x += every) out.append(QRect(x, word.top(), h / 2, word.height()));
        return out;
    };
    QList<QRect> letters;
    for (int i = 0; i < line.words.size(); ++i)
        if (i != 3) letters += lettersOver(line.words[i].box, h * 3 / 5);
    letters.append(line.words[3].box.translated(0, h - 1));
    EXPECT_EQ(Coverage::unread(line, Coverage::Letters(letters)), QList<int>{3});
    EXPECT_EQ(Coverage::unread(line, Coverage::Letters({})), all(line));
    const QRect rollout = line.words[3].box;
    const QList<QRect> runTogether = {QRect(rollout.left(), rollout.top() - h, 2 * h, 3 * h), QRect(rollout.left() + 2 * h, rollout.top(), 2 * h, h)};
    const QList<QRect> oneLetter = {QRect(rollout.left() + 2, rollout.top(), h / 2, rollout.height())};
    EXPECT_EQ(Coverage::unread(line, Coverage::Letters(letters + runTogether)), QList<int>{3});
    EXPECT_EQ(Coverage::unread(line, Coverage::Letters(letters + oneLetter)), QList<int>{3});
    EXPECT_EQ(Coverage::unread(line, Coverage::Letters(letters + lettersOver(rollout, h))), QList<int>{});
    EXPECT_TRUE(Coverage::worthReading(line, {3}));  // "rollout"
    EXPECT_FALSE(Coverage::worthReading(line, {2}));  // "the": too short to hide a secret
}

// A Chinese label of two characters and a colon at scale 2 (the colon's dots taller than a mark) is a
// line worth reading, with the Chinese model; the Latin value beside it is not square.
TEST(Coverage, TwoChineseCharactersAreAWord) {
    const LineFinder::Line label = lineOf("page-chinese-label-2x.png", 90);  // "口令："
    ASSERT_EQ(label.columns.size(), 3);
    EXPECT_TRUE(label.columns[2].separator);
    EXPECT_TRUE(Coverage::worthReading(label, all(label)));
    EXPECT_TRUE(Coverage::square(label, all(label)));
    const LineFinder::Line value = lineOf("page-chinese-label-2x.png", 93, 600);  // "zRH9vYOKQ36AcK"
    ASSERT_FALSE(value.words.isEmpty());
    EXPECT_FALSE(Coverage::square(value, all(value)));
}
