#pragma once
#include <QImage>
#include <QList>
#include <QRect>

// Our own count of the lines of text in a band, from its ink alone, so that a line the reader's layout
// step drops is noticed: connected pieces of ink of a letter's size, strung along rows.
namespace LineFinder {

// One upright slice of a line: a letter, or the pieces of one (an i and its dot). `separator`: small
// marks stacked one over the other and nothing else, as in ':', '=' or '：'.
struct Column {
    QRect box;
    bool separator = false;
};

// Columns with no blank between them.
struct Word {
    QRect box;
    int first = 0, last = 0;  // its columns
};

struct Line {
    QRect box;
    QList<Column> columns;  // left to right
    QList<Word> words;
};

// The lines of text in `gray` (ink on white, as InkOnWhite gives it), top to bottom: at least three
// columns, wider than high. Ink fainter than `faint` is ground: a dim colour on a coloured ground (red
// text on a dark red highlight) comes out little darker than 220.
QList<Line> lines(const QImage& gray);
inline constexpr int faint = 228;

// A column this many tenths of the line's height wide or wider, with ink on at least one `dense`th of
// it and not four fifths, is characters that touch.
inline constexpr int wide = 16, dense = 4;
// Letters taller than this are not text worth reading on a screen (a frame, a picture).
inline constexpr int tallest = 120;

// The lines of `lifted` (InkOnWhite::lifted of the same ink) outside the lines `found` in the ink
// itself: text too faint for `lines`, as under a half-transparent banner. The lines found are left out
// first, so that strong ink beside faint (a tooltip's title over the text it dims) joins no letters.
QList<Line> faintLines(QImage lifted, const QList<Line>& found);

}
