/*
 * Pins down how figure labels and spoken words become a message: finding the highest figure number
 * in a text, choosing the next one, closing sentences, and sharing timed speech out among numbered
 * marks. The tests call PointText directly with fixed times, so a rule and its boundary can be
 * read from a single table row or a pair of neighbouring ones.
 */
#include "capture/FigureLang.h"
#include "capture/PointText.h"

#include <gtest/gtest.h>

namespace {
// Fetched at each use instead of written as a literal, so expected strings take whatever form
// FigureLang::ui gives while the test runs.
const QString stop() { return FigureLang::ui("。"); }
const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'700'000'000);
}  // namespace

TEST(PointText, LastFigureIsTheLargestLabelInAnyLanguage) {
    struct Case { QString text; qint64 n; };
    // The limit is on the value, not on what fits the type: 9223372036854775807 fits a qint64 yet
    // is passed over in favour of 4, and 1,000,000 counts while 1,000,001 does not.
    const Case cases[] = {
        {"图2 按钮\n\n图7 面板\n\n图3 标题", 7},
        {"Image 2\nSynthetic", 2},
        {"image 2\nsynthetic", 0},  // case-sensitive
        {"", 0},
        {"Bild 4 und 그림 9 und 図5", 9},
        {"圖12", 12},
        {"图１２", 0},                    // full-width digits match but give no number
        {"图9223372036854775807 图4", 4}, // absurd numbers are ignored, not overflowed
        {"图99999999999999999999999", 0},
        {"图1000000", 1'000'000},
        {"图1000001 图8", 8},
    };
    for (const auto& c : cases) EXPECT_EQ(PointText::lastFigure(c.text), c.n) << c.text.toStdString();
}

TEST(PointText, NextFigureFromTheBoxOrTheLastCapture) {
    using Next = PointText::Next;
    const PointText::Last last{4, t0, QString("chat")};
    const PointText::Last lastNoApp{4, t0, std::nullopt};
    struct Case { const char* name; std::optional<QString> focused; std::optional<PointText::Last> last;
                  std::optional<QString> app; qint64 after; Next next; };
    // A box that can be read decides alone: the blank one gives 1 although a capture ten seconds
    // old would have given 5. Only an unreadable box falls back to the last capture, for less than
    // 900 s, and the flag is then true only if both apps are known and equal.
    const Case cases[] = {
        {"blank box", QString(" \n\n "), last, QString("chat"), 10, {1, false}},
        {"box with figure 1", QString("图1 看这里"), std::nullopt, std::nullopt, 0, {2, true}},
        {"unreadable, 899 s, same app", std::nullopt, last, QString("chat"), 899, {5, true}},
        {"unreadable, 899 s, other app", std::nullopt, last, QString("mail"), 899, {5, false}},
        {"unreadable, 899 s, app unknown", std::nullopt, last, std::nullopt, 899, {5, false}},
        {"unreadable, last app unknown", std::nullopt, lastNoApp, QString("chat"), 10, {5, false}},
        {"unreadable, 900 s", std::nullopt, last, QString("chat"), 900, {1, false}},
        {"no last capture", std::nullopt, std::nullopt, QString("chat"), 0, {1, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointText::nextFigure(c.focused, c.last, c.app, t0.addSecs(c.after)), c.next) << c.name;
}

TEST(PointText, TidyEndsASentenceOnce) {
    // A trailing comma is replaced by the stop, while a question mark or an ellipsis already ends
    // the sentence and stays. Punctuation alone becomes empty, not a lone stop.
    EXPECT_EQ(PointText::tidy("  这里太小了，"), "这里太小了" + stop());
    EXPECT_EQ(PointText::tidy("why?  "), "why?");
    EXPECT_EQ(PointText::tidy("好的…"), "好的…");
    EXPECT_EQ(PointText::tidy(" ，。;\n"), "");
}

TEST(PointText, MakeGivesEachPieceToItsMark) {
    // The marks start at 2.0 s and 5.0 s, so their speech windows open at 1.4 s and 4.4 s. Pieces
    // at 1.5 and 4.5 therefore go to marks 1 and 2, and one at 0.5 goes to neither.
    const QList<Mark> marks{Mark{1, QRectF(0, 0, 10, 10), 2.0, {}}, Mark{2, QRectF(50, 50, 10, 10), 5.0, {}}};
    // Speech up to 0.6 s before a mark belongs to it.
    EXPECT_EQ(PointText::make({{"标题太小", 1.5}, {"按钮歪了", 4.5}}, marks),
              "① 标题太小" + stop() + "\n② 按钮歪了" + stop());
    // Earlier speech is general text; marks with nothing said point at the figure.
    const QString see = FigureLang::ui("见图");
    EXPECT_EQ(PointText::make({{"帮我看看", 0.5}}, marks), "帮我看看" + stop() + "\n① " + see + "\n② " + see);
    // With no speech at all the marks get no hint lines either, so only the place suffix, if
    // given, is left.
    EXPECT_EQ(PointText::make({}, marks), "");
    EXPECT_EQ(PointText::make({}, marks, QString("（在 Chrome）")), "（在 Chrome）");
    // One mark: one sentence.
    EXPECT_EQ(PointText::make({{"看", 0}, {"这里", 3}}, {marks[0]}), "看" + stop() + "这里" + stop());
}

TEST(PointText, MarkLabelsAreCircledUpToTwenty) {
    EXPECT_EQ(PointText::markLabel(1), "①");
    EXPECT_EQ(PointText::markLabel(20), "⑳");
    EXPECT_EQ(PointText::markLabel(21), "(21)");
    EXPECT_EQ(PointText::circled().size(), 20);
}

TEST(PointText, WithoutFigureLineDropsALoneLabel) {
    // The blank line before the label and the newline at the end go too. A label followed by words
    // on its own line is part of the sentence and is kept.
    EXPECT_EQ(PointText::withoutFigureLine("\n图3\n① 这里\n"), "① 这里");
    EXPECT_EQ(PointText::withoutFigureLine("Image 3 \nsee"), "see");
    EXPECT_EQ(PointText::withoutFigureLine("图3 这里太小\n下一行"), "图3 这里太小\n下一行");
}
