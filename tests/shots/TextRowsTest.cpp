#include "shots/TextRows.h"

#include <gtest/gtest.h>

namespace {
// A reading as the reader gives it: 8 px a character from `left`, `height` px tall on row `top`.
TextRecognizer::BoxedLine reading(const QString& text, int left, int top, bool again = false, int height = 12) {
    TextRecognizer::BoxedLine line{text, {}, again};
    for (qsizetype i = 0; i < text.size(); ++i)
        line.boxes.append(text[i].isSpace() ? QRect() : QRect(left + int(i) * 8, top, 7, height));
    return line;
}

QStringList texts(const QList<TextRecognizer::BoxedLine>& lines) {
    QStringList out;
    for (const auto& l : lines) out.append(l.text);
    return out;
}
}

TEST(TextRows, ReadingsOfOneRowAreJoinedLeftToRight) {
    struct Case {
        const char* name;
        QList<TextRecognizer::BoxedLine> lines;
        QStringList rows;
    };
    const QList<Case> cases = {
        {"a form's label and its value far to the right",
         {reading("hunter2!Xy", 420, 41), reading("Password", 20, 40), reading("Username", 20, 80), reading("ada", 420, 79)},
         {"Password\thunter2!Xy", "Username\tada"}},
        {"a key split at its hyphen", {reading("glpat", 20, 40), reading("-mm4nVE3vQLq4kphkDuuL", 70, 42)}, {"glpat -mm4nVE3vQLq4kphkDuuL"}},
        {"one row read twice by overlapping bands", {reading("token = abcdefgh", 20, 40), reading("token = abcdefgh", 20, 41)}, {}},
        {"lines apart", {reading("Password", 20, 40), reading("hunter2!Xy", 420, 60)}, {}},
        {"second readings stay apart", {reading("Password", 20, 40), reading("hunter2!Xy", 420, 40, true)}, {}},
        // A smaller word sits inside the row of taller ones.
        {"a short word in a tall row", {reading("API Key", 20, 36, false, 20), reading("sk-abc", 420, 40, false, 10)}, {"API Key\tsk-abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(TextRows::joined(c.lines)), c.rows) << c.name;
}

TEST(TextRows, EachCharacterKeepsItsBox) {
    const auto rows = TextRows::joined({reading("ab", 300, 40), reading("cd", 20, 40)});
    ASSERT_EQ(rows.size(), 1);
    ASSERT_EQ(rows[0].boxes.size(), rows[0].text.size());
    EXPECT_EQ(rows[0].boxes[0].left(), 20);
    EXPECT_TRUE(rows[0].boxes[2].isNull());
    EXPECT_EQ(rows[0].boxes[3].left(), 300);
}

// A label heading a table's column reaches the cell under it, and only where it stands as a cell of
// its own.
TEST(TextRows, ALabelHeadingAColumnMeetsTheCellsUnderIt) {
    struct Case {
        const char* name;
        QList<TextRecognizer::BoxedLine> lines;
        QStringList cells;
    };
    TextRecognizer::BoxedLine header = reading("Name", 20, 40);
    header.text += QStringLiteral(" Secret");
    header.boxes += QList<QRect>{QRect()};
    for (int i = 0; i < 6; ++i) header.boxes.append(QRect(300 + i * 8, 40, 7, 12));
    TextRecognizer::BoxedLine row = reading("ci-deploy", 20, 60);
    row.text += QStringLiteral(" Zx9qrT2abQ");
    row.boxes += QList<QRect>{QRect()};
    for (int i = 0; i < 10; ++i) row.boxes.append(QRect(296 + i * 8, 60, 7, 12));
    const QList<Case> cases = {
        {"a heading far from its neighbour", {header, row}, {"Secret\tZx9qrT2abQ"}},
        {"a heading alone", {reading("API Key", 300, 40), reading("sk-abc123def456", 290, 60)}, {"API Key\tsk-abc123def456"}},
        {"a label in prose", {reading("the token of the day", 20, 40), reading("Zx9qrT2abQ and more", 20, 60)}, {}},
        {"a form's label beside its value", {reading("Password", 20, 40), reading("Zx9qrT2abQ", 300, 40), reading("Webhook", 20, 60)}, {}},
        {"a label over its field", {reading("Password", 20, 40), reading("Zx9qrT2abQ", 20, 60), reading("Webhook", 20, 80)},
         {"Password\tZx9qrT2abQ"}},
        {"a label over an empty field, the next label below", {reading("Password", 20, 40), reading("Notes", 20, 60)}, {}},
        {"a cell of the column before", {reading("Name", 20, 40), reading("Token", 300, 40), reading("3bde1569-77ec-5035-ebe5", 200, 60)}, {}},
        {"nothing below", {reading("Token", 300, 40), reading("Zx9qrT2abQ", 600, 60)}, {}},
        {"too far below", {reading("Token", 300, 40), reading("Zx9qrT2abQ", 300, 90)}, {}},
        {"every cell down the column, to a gap, past a plain word",
         {reading("Name", 20, 40), reading("Token", 300, 40), reading("Zx9qrT2abQ", 300, 60), reading("hidden", 300, 80),
          reading("Qm4kLp9sW2", 300, 100), reading("Footnote", 300, 160)},
         {"Token\tZx9qrT2abQ", "Token\tQm4kLp9sW2"}},
        // A form whose masked value the reader split in two ("********" read as "SR KK"): the labels
        // below are no values.
        {"a form's labels under a label beside a misread value",
         {reading("API key", 20, 40), reading("SR", 300, 40), reading("KK", 340, 40), reading("Webhook URL", 20, 60),
          reading("Handler", 20, 80), reading("Notes", 20, 100)},
         {}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(TextRows::headed(c.lines)), c.cells) << c.name;
}

// A cell is all its words to the next wide gap (a placeholder of two words stays one), and a label with
// its value beside it heads no column, though narrow glyphs (": [") leave a wide gap between their boxes.
TEST(TextRows, ACellIsItsWordsAndALabelWithAValueHeadsNothing) {
    TextRecognizer::BoxedLine label = reading("secret: [REDACTED]", 40, 40);
    label.boxes[6] = QRect(90, 40, 3, 12);
    label.boxes[8] = QRect(108, 40, 3, 13);
    EXPECT_EQ(texts(TextRows::headed({reading("20", 0, 40), label, reading("Moat, ARBAB, OBR", 40, 60),
                                      reading("ScrollAreaViewport(AccessKeyJob,", 40, 80)})),
              QStringList());
    EXPECT_EQ(texts(TextRows::headed({reading("Name", 20, 40), reading("Client secret", 300, 40), reading("<your key>", 300, 60),
                                      reading("Zx9qrT2abQ used", 300, 80)})),
              QStringList({"Client secret\t<your key>", "Client secret\tZx9qrT2abQ used"}));
}
