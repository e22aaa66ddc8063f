#include "shots/TextRows.h"

#include "shots/HexShare.h"
#include "shots/KeyShape.h"
#include "shots/ReaderConfusions.h"
#include "shots/RecoveryWords.h"
#include "shots/SecretKinds.h"
#include "shots/SecretMatch.h"
#include "shots/MaskBoxes.h"

#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace TextRows {
namespace {

QRect letters(const QList<QRect>& boxes, qsizetype from, qsizetype to) { return MaskBoxes::unite(boxes, {from, to - from}); }

QRect bounds(const TextRecognizer::BoxedLine& line) { return letters(line.boxes, 0, line.boxes.size()); }

// The top of most letters from `from` to `to`: one letter's box may take in ink of the rows around it.
int medianTop(const QList<QRect>& boxes, qsizetype from, qsizetype to) {
    QList<int> tops;
    for (qsizetype i = from; i < to && i < boxes.size(); ++i)
        if (!boxes[i].isNull()) tops.append(boxes[i].top());
    if (tops.isEmpty()) return 0;
    std::nth_element(tops.begin(), tops.begin() + tops.size() / 2, tops.end());
    return tops[tops.size() / 2];
}

// A first reading with a box for each of its characters: the only kind rows and columns are made of.
bool firstReading(const TextRecognizer::BoxedLine& line) { return !line.again && line.boxedByCharacter(); }

// Two readings lie on one row when each holds most of the other's height.
bool sameRow(const QRect& a, const QRect& b) {
    const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return shared * 2 >= std::min(a.height(), b.height());
}

// A reading at `at` that lies over `box` on its row: another reading of that place, or of part of it.
bool overRow(const QRect& at, const QRect& box) { return !at.isNull() && sameRow(at, box) && at.intersects(box); }

// Two readings of one place: they share most of the narrower one's width.
bool samePlace(const QRect& a, const QRect& b) {
    const int shared = std::min(a.right(), b.right()) - std::max(a.left(), b.left()) + 1;
    return shared * 2 >= std::min(a.width(), b.width());
}

struct Placed {
    const TextRecognizer::BoxedLine* line;
    QRect at;
};

int letterWidth(const TextRecognizer::BoxedLine& line);

// Readings close together are one run of text the reader split (a blank between them); farther apart
// they are cells or columns (a tab). Nothing when only one reading of the place is left.
std::optional<TextRecognizer::BoxedLine> join(QList<Placed> row) {
    std::sort(row.begin(), row.end(), [](const Placed& a, const Placed& b) { return a.at.left() < b.at.left(); });
    TextRecognizer::BoxedLine out;
    QRect last;
    int letter = 0, kept = 0;
    for (const Placed& p : row) {
        if (!last.isNull() && samePlace(last, p.at)) continue;
        if (!last.isNull()) {
            out.text += p.at.left() - last.right() <= 2 * letter ? ' ' : '\t';
            out.boxes.append(QRect());
        }
        letter = letterWidth(*p.line);
        ++kept;
        out.text += p.line->text;
        out.boxes += p.line->boxes;
        last = p.at;
    }
    if (kept < 2) return std::nullopt;
    return out;
}
}

QList<TextRecognizer::BoxedLine> joined(const QList<TextRecognizer::BoxedLine>& lines) {
    QList<Placed> placed;
    for (const TextRecognizer::BoxedLine& line : lines)
        if (firstReading(line))
            if (const QRect at = bounds(line); !at.isNull()) placed.append({&line, at});
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.at.center().y() < b.at.center().y(); });
    QList<QList<Placed>> rows;
    for (const Placed& p : placed) {
        // Rows come top to bottom: only the last few can still share this one's height.
        const auto recent = rows.rbegin() + std::min<qsizetype>(8, rows.size());
        const auto row = std::find_if(rows.rbegin(), recent, [&](const QList<Placed>& r) { return sameRow(r.first().at, p.at); });
        if (row != recent) row->append(p);
        else rows.append({p});
    }
    QList<TextRecognizer::BoxedLine> out;
    for (const QList<Placed>& row : rows) {
        if (row.size() < 2) continue;
        if (const auto line = join(row)) out.append(*line);
    }
    return out;
}

namespace {
// The width of one character of a reading: the median of its letters' boxes.
int letterWidth(const TextRecognizer::BoxedLine& line) {
    QList<int> widths;
    for (const QRect& box : line.boxes)
        if (!box.isNull()) widths.append(box.width());
    if (widths.isEmpty()) return 1;
    std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
    return std::max(1, widths[widths.size() / 2]);
}

// The step from one character of a reading to the next: the median distance between the centres of
// neighbouring letters' boxes.
int advance(const TextRecognizer::BoxedLine& line) {
    QList<int> steps;
    for (qsizetype i = 1; i < line.boxes.size(); ++i)
        if (!line.boxes[i].isNull() && !line.boxes[i - 1].isNull())
            steps.append(std::abs(line.boxes[i].center().x() - line.boxes[i - 1].center().x()));
    if (steps.isEmpty()) return letterWidth(line) + 1;
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    return std::max(1, steps[steps.size() / 2]);
}

// A rule drawn down a text table's columns ("| Password |").
bool bar(QChar c) { return QStringView(u"|\u2502\u2503\u00A6").contains(c); }

// Whether a cell's edge or the reading's end lies beside `at`, on the side `step` points to: the text
// between is at most a label's separator and blanks, and the letters on either side stand further apart
// than a separator and one blank take by more than half a letter's step (`advance`): two blanks the reader gave
// as one part cells, and so does a table's rule. Measured from centre to centre of the letters themselves: a colon's or a bracket's box
// is narrow and now and then set off by a few pixels.
bool cellEdge(const TextRecognizer::BoxedLine& line, qsizetype at, int step, int advance) {
    const auto inside = [&](qsizetype i) { return i >= 0 && i < line.text.size(); };
    qsizetype i = at;
    int between = 0;  // the separators, and one blank for any run of them
    for (; inside(i) && SecretKinds::labelSeparator(line.text[i]); i += step) ++between;
    if (inside(i) && line.text[i].isSpace()) ++between;
    while (inside(i) && line.text[i].isSpace()) i += step;
    if (!inside(i) || bar(line.text[i])) return true;
    const qsizetype near = at - step;
    if (!inside(near) || line.boxes[near].isNull() || line.boxes[i].isNull()) return false;
    const int excess = std::abs(line.boxes[i].center().x() - line.boxes[near].center().x()) - (between + 1) * advance;
    return 2 * excess > advance;
}

// Letters only, small but for the first, or an acronym of up to five capitals ("URL"): a word of prose
// or of a form's label.
bool plainWord(QStringView word) {
    const auto small = [](QChar c) { return c.isLetter() && !c.isUpper(); };
    const auto capital = [](QChar c) { return c.isLetter() && c.isUpper(); };
    if (word.isEmpty() || !word[0].isLetter()) return false;
    const QStringView rest = word.mid(1);
    return std::all_of(rest.begin(), rest.end(), small) || (word.size() <= 5 && std::all_of(word.begin(), word.end(), capital));
}

// Whether the word at `start` goes on from a word of prose before it, with no cell's edge between.
bool proseRunsOn(const TextRecognizer::BoxedLine& line, qsizetype start, int step) {
    if (start == 0 || cellEdge(line, start - 1, -1, step)) return false;
    qsizetype end = start;
    while (end > 0 && line.text[end - 1].isSpace()) --end;
    qsizetype from = end;
    while (from > 0 && !line.text[from - 1].isSpace()) --from;
    return plainWord(QStringView(line.text).mid(from, end - from));
}

// The cell of `line` under the columns `left` to `right` that begins there (within two letters to the
// left): (start, end) of its words, to a blank wider than two letters, or nothing. A cell that begins
// further left is one of the column before, and a word of prose that runs under the columns no cell.
std::optional<QPair<qsizetype, qsizetype>> cellUnder(const TextRecognizer::BoxedLine& line, int left, int right, int letter) {
    const auto wordEnd = [&](qsizetype end) {
        while (end < line.text.size() && !line.text[end].isSpace()) ++end;
        return end;
    };
    const int step = advance(line);
    for (qsizetype i = 0; i < line.text.size(); ++i) {
        const QRect& box = line.boxes[i];
        if (box.isNull() || box.right() < left || box.left() > right) continue;
        qsizetype start = i;
        while (start > 0 && !line.text[start - 1].isSpace()) --start;
        qsizetype end = wordEnd(i);
        if (letters(line.boxes, start, end).left() < left - 2 * letter || proseRunsOn(line, start, step)) {
            i = end;
            continue;
        }
        while (end < line.text.size() && !cellEdge(line, end, 1, step)) {
            while (line.text[end].isSpace()) ++end;
            end = wordEnd(end);
        }
        return QPair<qsizetype, qsizetype>{start, end};
    }
    return std::nullopt;
}

// The cells of the row of `label` on either side of it: its readings' letters, the same place read
// twice counted once, parted where a blank is wider than two letters; the first after the label is a
// cell however near. Whether the cell next before it, or one after it, holds a digit: a row of data (a
// line number, a log line's time, a form's value), not of a table's headings (a notebook's "Out [2]:"
// far before a row of them heads nothing).
struct Beside {
    int left = 0, right = 0;
    bool data = false;
};
Beside cellsBeside(const QList<TextRecognizer::BoxedLine>& lines, const QRect& label, int letter) {
    QList<std::pair<QRect, bool>> boxes;  // with whether it holds a digit
    Beside out;
    for (const TextRecognizer::BoxedLine& other : lines) {
        if (!firstReading(other) || !sameRow(bounds(other), label)) continue;
        // A blank the reader gave a box stands for ink it could not read (a mask's dots), unless the box
        // is no letter's (a window's edge, a rule down the page).
        for (qsizetype i = 0; i < other.boxes.size(); ++i) {
            const QRect& box = other.boxes[i];
            const bool rule = other.text[i].isSpace() && (box.height() > 2 * label.height() || box.width() < 3);
            if (box.isNull() || rule || !sameRow(box, label) || (box.right() >= label.left() && box.left() <= label.right())) continue;
            boxes.append({box, other.text[i].isDigit()});
        }
    }
    std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.first.left() < b.first.left(); });
    int reach = -1;
    bool digitBefore = false;
    for (const auto& [box, digit] : boxes) {
        const bool left = box.right() < label.left();
        const int edge = left ? reach : std::max(reach, label.right());
        // The label's own reading parts a cell after it, so what comes first after it, however near,
        // is another's: a value the reader gave apart (a mask's dots read as a blank).
        const bool first = !left && reach <= label.right();
        if (edge < 0 || first || box.left() - edge > 2 * letter) {
            ++(left ? out.left : out.right);
            if (left) digitBefore = false;
        }
        if (left) digitBefore = digitBefore || digit;
        else out.data = out.data || digit;
        reach = std::max(reach, box.right());
        if (!left) reach = std::max(reach, label.right());
    }
    out.data = out.data || digitBefore;
    return out;
}

// Whether `words` hold a letter of another script than Latin.
bool otherScript(QStringView words) {
    return std::any_of(words.begin(), words.end(), [](QChar c) { return c.isLetter() && c.unicode() >= 0x250; });
}

// Whether a label stands beside its value, as in a form's row: one cell after it and none before, or,
// with `dataRow`, a cell holding digits after it (headings hold none).
bool besideValue(const Beside& beside, bool dataRow) {
    const int left = beside.data ? 0 : beside.left;
    return (left == 0 && beside.right == 1) || (dataRow && beside.data && beside.right > 0);
}

// Whether another reading of the row has a letter, digit or underscore within half a letter of `label`:
// the reader split a longer word there ("GITLAB_" and "TOKEN"), and a label inside a word is none.
bool insideWord(const QList<TextRecognizer::BoxedLine>& lines, const TextRecognizer::BoxedLine& own, const QRect& label, int letter) {
    for (const TextRecognizer::BoxedLine& other : lines) {
        if (&other == &own || !firstReading(other) || !sameRow(bounds(other), label)) continue;
        for (qsizetype i = 0; i < other.text.size(); ++i) {
            const QRect& box = other.boxes[i];
            // A tall reading (a wrapped line read as one) has letters on the rows above too.
            if (box.isNull() || !(other.text[i].isLetterOrNumber() || other.text[i] == '_') || !sameRow(box, label)) continue;
            const int gap = box.right() < label.left() ? label.left() - box.right() : box.left() > label.right() ? box.left() - label.right() : -1;
            if (gap > 0 && 2 * gap <= letter) return true;
        }
    }
    return false;
}

bool plainWords(QStringView words) {
    const auto parts = words.split(u' ', Qt::SkipEmptyParts);
    return !parts.isEmpty() && std::all_of(parts.begin(), parts.end(), plainWord);
}

// Plain words each beginning with a capital ("Notes", "Last login", "URL"): a form's label.
bool titleWords(QStringView words) {
    const auto parts = words.split(u' ', Qt::SkipEmptyParts);
    return plainWords(words) && parts.first()[0].isUpper();
}

// A table's column is no longer than this many rows on a screen.
constexpr int maxCells = 200;

struct Cell {
    const TextRecognizer::BoxedLine* line;
    qsizetype from, to;
};

// Of the readings below `above`, within `rows` of its rows, the nearest that `take` makes something of,
// and what it made.
template <typename Take>
auto nearestBelow(const QList<TextRecognizer::BoxedLine>& lines, const QRect& above, Take take, int rows = 2) {
    decltype(take(lines.first(), QRect())) best;
    int nearest = 0;
    for (const TextRecognizer::BoxedLine& other : lines) {
        if (!firstReading(other)) continue;
        const QRect at = bounds(other);
        const int down = at.top() - above.bottom();
        if (at.isNull() || down <= 0 || down > rows * above.height() + 4 || (best && down >= nearest)) continue;
        if (auto made = take(other, at)) {
            best = std::move(made);
            nearest = down;
        }
    }
    return best;
}

// `from` and `to` moved past the blanks at either end of that stretch of `text`.
void trimBlanks(const QString& text, qsizetype& from, qsizetype& to) {
    while (from < to && text[from].isSpace()) ++from;
    while (to > from && text[to - 1].isSpace()) --to;
}

// Whether `text` holds a letter of a script written from the right (Arabic, Persian, Hebrew).
bool rightToLeft(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.direction() == QChar::DirR || c.direction() == QChar::DirAL; });
}

// In a table drawn with bars, the cell between the `column`th bar of a row and the next, its blanks left
// out: a row's cells need not stand under its heading's letters ("username | Password" over
// "deploy | RocketHorse74"). Nothing when the row has too few bars or the cell holds no letter or digit.
std::optional<QPair<qsizetype, qsizetype>> cellBetweenBars(const QString& text, int column) {
    qsizetype from = 0;
    for (int bars = 0; bars < column; ++bars) {
        from = std::find_if(text.begin() + from, text.end(), bar) - text.begin() + 1;
        if (from > text.size()) return std::nullopt;
    }
    qsizetype to = std::find_if(text.begin() + from, text.end(), bar) - text.begin();
    if (to == text.size()) return std::nullopt;
    trimBlanks(text, from, to);
    // A rule row's dashes are no cell.
    if (std::none_of(text.begin() + from, text.begin() + to, [](QChar c) { return c.isLetterOrNumber(); })) return std::nullopt;
    return QPair<qsizetype, qsizetype>{from, to};
}

// The nearest reading below `above`, within two of its rows, with a cell under the columns of `label`.
// In a table drawn with bars, the nearest row with bars within five, its cell between the bars the
// heading stands between (`column`) or else under the label: rows without them (a diff's removed
// lines amid its added ones) are passed over, and where none comes the table has ended.
std::optional<Cell> cellBelow(const QList<TextRecognizer::BoxedLine>& lines, const QRect& label, const QRect& above, int letter,
                              std::optional<int> column) {
    return nearestBelow(
        lines, above,
        [&](const TextRecognizer::BoxedLine& other, const QRect&) -> std::optional<Cell> {
            if (column && std::none_of(other.text.begin(), other.text.end(), bar)) return std::nullopt;
            if (column)
                if (const auto cell = cellBetweenBars(other.text, *column)) return Cell{&other, cell->first, cell->second};
            if (const auto cell = cellUnder(other, label.left(), label.right(), letter)) return Cell{&other, cell->first, cell->second};
            return std::nullopt;
        },
        column ? 5 : 2);
}

// The nearest row below `above`, within two of its rows, if it is a table's row whose cell under the
// label is empty: it has cells on both sides of the label's columns (a heading or code under the table
// has not). Its rows, under the label's columns.
std::optional<QRect> rowBelow(const QList<TextRecognizer::BoxedLine>& lines, const QRect& label, const QRect& above, int letter) {
    const auto row = nearestBelow(lines, above, [&](const TextRecognizer::BoxedLine&, const QRect& at) {
        return std::optional<QRect>(QRect(label.left(), at.top(), label.width(), at.height()));
    });
    if (!row) return row;
    const Beside beside = cellsBeside(lines, *row, letter);
    return beside.left > 0 && beside.right > 0 ? row : std::nullopt;
}

// Whether a colon or an equals sign follows `end` of `text`, past blanks.
bool separatorAfter(const QString& text, qsizetype end) {
    while (end < text.size() && text[end].isSpace()) ++end;
    return end < text.size() && SecretKinds::labelSeparator(text[end]);
}

// Whether the word at `start` follows marks of no letter that the reader made of the wide gap between two
// headings ("VPNuser—“VPNpassword"): its own letters begin there.
bool marksInGap(const TextRecognizer::BoxedLine& line, qsizetype start, int step) {
    static const QString marks = QStringLiteral("—–“”„\"'«»`~");
    qsizetype from = start;
    while (from > 0 && marks.contains(line.text[from - 1])) --from;
    if (from == start || from == 0 || line.text[from - 1].isSpace() || line.boxes[from - 1].isNull() || line.boxes[start].isNull())
        return false;
    const int excess = line.boxes[start].center().x() - line.boxes[from - 1].center().x() - int(start - from + 1) * step;
    return 2 * excess > 3 * step;
}

// Where the heading that ends in the label word at `start` begins: a cell's edge right before it, or
// before a word or two of its own ("VPN password", or "VPNpassword" as the reader may join them); -1
// when neither.
qsizetype headingStart(const TextRecognizer::BoxedLine& line, qsizetype start, int step) {
    for (int words = 0; words <= 2; ++words) {
        if (cellEdge(line, start - 1, -1, step)) return start;
        qsizetype before = start;
        while (before > 0 && line.text[before - 1].isSpace()) --before;
        if (before == 0 || bar(line.text[before - 1])) return -1;
        start = before;
        for (; start > 0 && !line.text[start - 1].isSpace(); --start)
            if (marksInGap(line, start, step)) return start;
    }
    return -1;
}

// Where the heading that begins with the label word ending at `end` ends: a cell's edge right after it, or
// for a PIN's after a word or two of letters of its own ("PIN do buzón": its cells are known by their shape;
// a code's heading of more words may name a public one: "Código postal", "OTP sent at"); -1 when neither.
qsizetype headingEnd(const TextRecognizer::BoxedLine& line, qsizetype end, int step, bool pin) {
    for (int words = 0; words <= (pin ? 2 : 0); ++words) {
        if (cellEdge(line, end, 1, step)) return end;
        qsizetype after = end;
        while (after < line.text.size() && line.text[after] == u' ') ++after;
        if (after == end || after == line.text.size()) return -1;
        for (end = after; end < line.text.size() && !line.text[end].isSpace(); ++end)
            if (!line.text[end].isLetter()) return -1;
    }
    return -1;
}

// A bar after the label and none before it on its row: a field's name in a record of name | value rows.
bool fieldName(const QString& text, qsizetype start, qsizetype end) {
    qsizetype next = end;
    while (next < text.size() && text[next].isSpace()) ++next;
    return next < text.size() && bar(text[next]) && std::none_of(text.begin(), text.begin() + start, bar);
}

// Under a label over its field, a line of three plain words or more (a command, a description) or the next
// field's label and its value ("Example: <password>") is no value of it.
bool notAValue(QStringView words) {
    const auto parts = words.split(u' ', Qt::SkipEmptyParts);
    const auto plain = std::count_if(parts.begin(), parts.end(), [](QStringView w) {
        while (!w.isEmpty() && QStringView(u",.;:!?").contains(w.back())) w.chop(1);
        return plainWord(w);
    });
    return plain >= 3 || (parts.size() >= 2 && parts.first().endsWith(u':') && plainWord(parts.first().chopped(1)));
}

// The bars left of the label at `start` on its row, in its own reading and the others of the row (the
// reader may give a table's headings apart).
int barsBefore(const QList<TextRecognizer::BoxedLine>& lines, const TextRecognizer::BoxedLine& own, qsizetype start, const QRect& label) {
    int bars = int(std::count_if(own.text.begin(), own.text.begin() + start, bar));
    for (const TextRecognizer::BoxedLine& other : lines) {
        if (&other == &own || !firstReading(other) || !sameRow(bounds(other), label)) continue;
        for (qsizetype i = 0; i < other.text.size(); ++i) bars += bar(other.text[i]) && !other.boxes[i].isNull() && other.boxes[i].right() < label.left();
    }
    return bars;
}

// Whether the label word at `start` ends a value after a separator in its word ("…_FILE=/home/ada/.vault_pass")
// or a name in capitals after one ("auth_token=YOUR_API_KEY", "SECRET_KEY: YOUR API_KEY"): no heading.
bool insideValue(const QString& text, qsizetype start) {
    qsizetype i = start;
    for (; i > 0 && !text[i - 1].isSpace(); --i)
        if (SecretKinds::labelSeparator(text[i - 1])) return true;
    while (i > 0 && (text[i - 1].isUpper() || text[i - 1] == '_' || text[i - 1] == ' ')) --i;
    return i > 0 && i < start && SecretKinds::labelSeparator(text[i - 1]);
}

// Whether a word of a first reading other than `own`, with its letters' box, passes `take`.
template <typename Take>
bool anyWord(const QList<TextRecognizer::BoxedLine>& lines, const TextRecognizer::BoxedLine* own, Take take) {
    for (const TextRecognizer::BoxedLine& other : lines) {
        if (&other == own || !firstReading(other)) continue;
        for (qsizetype i = 0; i < other.text.size();) {
            qsizetype j = i;
            while (j < other.text.size() && !other.text[j].isSpace()) ++j;
            const QRect box = letters(other.boxes, i, j);
            if (j > i && !box.isNull() && take(QStringView(other.text).mid(i, j - i), box)) return true;
            i = j + 1;
        }
    }
    return false;
}

// A name of parts joined by "_", "-" or "." ("do_token", "x-api-key"), marks the reader put before it
// aside.
bool identifier(QStringView word) {
    static const QRegularExpression name(QStringLiteral("^[^A-Za-z0-9]*[A-Za-z][A-Za-z0-9]*(?:[_\\-.][A-Za-z0-9]+)+$"));
    return name.match(word).hasMatch();
}

// Whether the label word from `start` to `end` is a name in a column of names: another name stands
// right above it at its left edge, within a few rows ("do_token" over "mailgun_key" in a list of
// variables, "x-api-key" under "Content-Type" in a list of headers).
bool amongNames(const QList<TextRecognizer::BoxedLine>& lines, const TextRecognizer::BoxedLine& line, qsizetype start, qsizetype end,
                int letter) {
    while (start > 0 && !line.text[start - 1].isSpace()) --start;
    const auto under = [&](qsizetype from) {
        qsizetype first = from;
        while (first < end && !line.text[first].isLetterOrNumber()) ++first;
        const QRect word = letters(line.boxes, first, end);
        if (word.isNull() || !identifier(QString(line.text.mid(from, end - from)).remove(' '))) return false;
        return anyWord(lines, &line, [&](QStringView w, const QRect& box) {
            const int up = word.top() - box.bottom();
            return up > 0 && up <= 4 * word.height() && std::abs(box.left() - word.left()) <= letter && identifier(w);
        });
    };
    // The reader may have parted the name at a blank it imagined ("X-Shopi fy-Access-Token").
    qsizetype parted = start - 1;
    while (parted > 0 && !line.text[parted - 1].isSpace()) --parted;
    return under(start) || (start > 1 && line.text[start - 1] == ' ' && !line.text[start - 2].isSpace() && under(parted));
}

// Whether a heading "Key" has "Value" after it on its row: a table of names and their values.
bool pairsTable(const QList<TextRecognizer::BoxedLine>& lines, QStringView heading, const QRect& label) {
    static const QRegularExpression key(QStringLiteral("(?i)^(?:keys?|schlüssel|clé|clés|clave|chave|chiave|sleutel|nyckel|nøgle|nøkkel|avain|kulcs|"
                                                       "klíč|kľúč|klucz|cheie|anahtar|ключ|ключи)$"));
    static const QRegularExpression value(QStringLiteral("(?i)^(?:values?|wert|werte|valeur|valeurs|valor|valores|valore|valori|waarde|värde|værdi|"
                                                         "verdi|arvo|érték|hodnota|wartość|valoare|değer|значение|значения)$"));
    if (!key.match(heading).hasMatch()) return false;
    return anyWord(lines, nullptr, [&](QStringView w, const QRect& box) {
        return box.left() > label.right() && sameRow(box, label) && value.match(w).hasMatch();
    });
}

// A code's label heads only cells that may be codes: four digits or more, no date or time.
bool mayBeCode(QStringView cell) {
    static const QRegularExpression dateOrTime(QStringLiteral("^\\s*(?:\\d{1,4}([./\\-])\\d{1,2}\\1\\d{2,4}|\\d{1,2}:\\d{2})\\s*$"));
    return std::count_if(cell.begin(), cell.end(), [](QChar c) { return c.isDigit(); }) >= 4 && !dateOrTime.match(cell).hasMatch();
}

// Whether another reading of the cell at `box` finds a code there: the first took its digits for letters
// ("3uze*" for "3428*").
bool codeReadAgain(const QList<TextRecognizer::BoxedLine>& lines, const QRect& box) {
    return std::any_of(lines.begin(), lines.end(), [&](const TextRecognizer::BoxedLine& other) {
        return other.again && overRow(bounds(other), box) && mayBeCode(other.text);
    });
}

// Empty cells in a row that a column passes over: more, and the table has ended.
constexpr int emptyCells = 2;
}

QList<TextRecognizer::BoxedLine> headed(const QList<TextRecognizer::BoxedLine>& lines) {
    QList<TextRecognizer::BoxedLine> out;
    // A heading in a script the first reading does not know is read again; a second reading of a Latin
    // one may be a piece of a longer line ("z hasło" of "Pokaż hasło").
    for (const TextRecognizer::BoxedLine& line : lines) {
        if (!line.boxedByCharacter()) continue;
        const int letter = letterWidth(line), step = advance(line);
        for (const SecretKinds::Label& l : SecretKinds::labelSpans(line.text, true)) {
            static const QRegularExpression pinWord(QStringLiteral("(?i)pin|passcode|пин"));
            const bool pin = l.kind == SecretKinds::LabelKind::code && pinWord.match(QStringView(line.text).mid(l.start, l.end - l.start)).hasMatch();
            const qsizetype start = headingStart(line, l.start, step), end = headingEnd(line, l.end, step, pin);
            if (start < 0 || end < 0 || (line.again && !otherScript(QStringView(line.text).mid(start, end - start)))) continue;
            const QRect label = letters(line.boxes, start, end);
            if (label.isNull() || insideWord(lines, line, label, letter) || insideValue(line.text, l.start) ||
                amongNames(lines, line, l.start, end, letter) || pairsTable(lines, QStringView(line.text).mid(start, end - start), label))
                continue;
            // First of a row of two, the label stands beside its value (a form's row) and heads nothing;
            // alone on its row, it stands over its field: the cell below. Else it heads a table's column:
            // down the column, each cell the nearest reading within two rows below the one before it
            // that has a word under the label, to a wider gap, past a row or two with that cell empty.
            // With its separator and a cell after it, it stands beside its value wherever it stands on its
            // row. Cells before it on a row of data (an editor's line number, a log line's time) make no
            // table's heading of it.
            // A bar after it and none before: the name of a record's field beside its value ("api_token | …").
            const Beside beside = cellsBeside(lines, label, letter);
            const int left = beside.data ? 0 : beside.left;
            // A label read again (another script's form, its value in a box with no colon before it) with
            // digits after it on its row stands beside a value too.
            if (besideValue(beside, line.again) || (separatorAfter(line.text, end) && beside.right > 0) || fieldName(line.text, start, end))
                continue;
            const int most = left == 0 && beside.right == 0 ? 1 : maxCells;
            const bool barred = std::any_of(line.text.begin(), line.text.end(), bar);
            const std::optional<int> column = barred ? std::optional<int>(barsBefore(lines, line, start, label)) : std::nullopt;
            QRect above = label;
            for (int cells = 0, empty = 0; cells < most; ++cells) {
                const auto below = cellBelow(lines, label, above, letter, column);
                if (!below) {
                    const auto row = most == maxCells && empty < emptyCells ? rowBelow(lines, label, above, letter) : std::nullopt;
                    if (!row) break;
                    above = *row;
                    ++empty;
                    continue;
                }
                empty = 0;
                const auto& [other, from, to] = *below;
                // A cell of small letters alone ("ci-bot") is no shorter a row: the next is as far below.
                above = letters(other->boxes, from, to);
                above.setTop(std::min(above.top(), above.bottom() - label.height() + 1));
                // Under a label over its field, a plain word is the next field's label ("Notes"), not a value;
                // in a column, a word in capitals is the next row's label of a form whose values the reader
                // made no word of. Any other cell of a column is a value, however it reads.
                const QStringView words = QStringView(other->text).mid(from, to - from);
                if (most == 1 ? plainWords(words) || notAValue(words) : titleWords(words) || notAValue(words)) {
                    if (most == 1) break;
                    continue;
                }
                if ((l.kind == SecretKinds::LabelKind::code && !mayBeCode(words) && !codeReadAgain(lines, letters(other->boxes, from, to))) ||
                    (l.kind == SecretKinds::LabelKind::phone && !SecretMatch::phoneLike(words)))
                    continue;
                TextRecognizer::BoxedLine cell{line.text.mid(start, end - start) + '\t' + other->text.mid(from, to - from), {}, false};
                cell.boxes = line.boxes.mid(start, end - start) + QList<QRect>{QRect()} + other->boxes.mid(from, to - from);
                out.append(cell);
            }
        }
    }
    return out;
}

QList<TextRecognizer::BoxedLine> namedValues(const QList<TextRecognizer::BoxedLine>& lines) {
    static const QRegularExpression value(QStringLiteral("^\\s*[-\"']*\\s*value[\"']?\\s*[:=]\\s*[\"']?([^\"',\\s][^\"',]*)"));
    QList<TextRecognizer::BoxedLine> out;
    for (const TextRecognizer::BoxedLine& line : lines) {
        if (!firstReading(line)) continue;
        const auto m = value.match(line.text);
        if (!m.hasMatch()) continue;
        const QRect at = bounds(line);
        const int h = std::max(1, at.height()), letter = letterWidth(line);
        // The object's name or the entry's name: up the rows within six of its heights above (four rows,
        // spaced), no further right than the value's key, to the first further left (the object or entry it
        // is in) or another value.
        QList<const TextRecognizer::BoxedLine*> above;
        for (const TextRecognizer::BoxedLine& other : lines) {
            const QRect o = bounds(other);
            if (firstReading(other) && !o.isNull() && o.bottom() < at.top() && o.bottom() >= at.top() - 6 * h && o.left() <= at.left() + letter)
                above.append(&other);
        }
        std::sort(above.begin(), above.end(), [](auto a, auto b) { return bounds(*a).bottom() > bounds(*b).bottom(); });
        const TextRecognizer::BoxedLine* named = nullptr;
        for (const TextRecognizer::BoxedLine* other : above) {
            if (value.match(other->text).hasMatch()) break;
            const QList<SecretKinds::Label> labels = SecretKinds::labelSpans(other->text);
            if (std::any_of(labels.begin(), labels.end(), [](const SecretKinds::Label& l) { return l.kind == SecretKinds::LabelKind::plain; })) {
                named = other;
                break;
            }
            if (bounds(*other).left() < at.left() - letter / 2) break;
        }
        if (!named) continue;
        const qsizetype from = m.capturedStart(1), to = m.capturedEnd(1);
        TextRecognizer::BoxedLine cell{named->text.trimmed() + '\t' + line.text.mid(from, to - from).trimmed(), {}, false};
        cell.boxes = QList<QRect>(named->text.trimmed().size() + 1) + line.boxes.mid(from, cell.text.size() - named->text.trimmed().size() - 1);
        out.append(cell);
    }
    return out;
}

namespace {
// The rest of a key, a closing quote or comma after it aside: random, so its alphabet only (an = as
// padding at its end), a small letter and a capital or digit, eight letters or a digit, no run of
// five small letters (a word: "incidents", "renderFrameBuffer"), and not a short hash as the reader
// gives it back ("bbdOc3f", "leec7e": a letter at most with no hex digit among its look-alikes).
// `hexKey`: the key ends in hex digits, and so may its rest. Where the rest stands right under the key's
// first letter, a long one in both cases with capitals inside it is random however the reader took its
// capitals ("ignThzITshhggiaa"); by itself there, the rest of its row empty, where only a wrapped key's
// rest would, it needs only a letter and a digit.
enum class Place { block, underKey, alone };
qsizetype tailEnd(QStringView word, bool hexKey = false, Place place = Place::block) {
    qsizetype end = word.size();
    while (end > 0 && QStringView(u"\"',;)").contains(word[end - 1])) --end;
    // A colon closes a secret's part only where a digit stands inside it ("k13V74Ma:"), not a step's or a
    // device's name ("Step2:", "eth0:").
    static const QRegularExpression digitInside(QStringLiteral("\\d[A-Za-z]"));
    if (end > 0 && word[end - 1] == u':' && digitInside.match(word.left(end - 1)).hasMatch()) --end;
    const QStringView rest = word.left(end);
    qsizetype body = rest.size();
    while (body > 0 && rest[body - 1] == '=') --body;
    const auto any = [](const QString& glyphs, auto is) { return std::any_of(glyphs.begin(), glyphs.end(), is); };
    bool small = false, digit = false;
    int characters = 0, capitals = 0, notHex = 0, smallRun = 0, longestSmall = 0;
    for (QChar c : rest.left(body)) {
        // A glyph the reader gives for a letter of the alphabet counts as it ("£" for an f).
        const QString alike = ReaderConfusions::alike(c);
        if (!any(alike, [](QChar a) { return a.isLetterOrNumber() && a.unicode() < 128; }) && !QStringView(u"_-+/.").contains(c)) return 0;
        if (!c.isLetterOrNumber()) {
            smallRun = 0;
            continue;
        }
        ++characters;
        small = small || c.isLower();
        capitals += c.isUpper();
        digit = digit || c.isDigit();
        notHex += !any(alike, [](QChar a) { return a.isDigit() || (a >= 'a' && a <= 'f'); });
        smallRun = c.isLower() ? smallRun + 1 : 0;
        longestSmall = std::max(longestSmall, smallRun);
    }
    const bool random = small && (capitals > 0 || digit) && (digit || characters >= 8) && longestSmall < 5;
    // The rest of a key of hex digits is hex digits too ("dop_v1_…", "PMAK-…").
    const bool hexRest = hexKey && characters >= 8 && digit && notHex == 0;
    const bool underKeyRest = place != Place::block && characters >= 12 && small && capitals >= 2;
    const bool aloneRest = place == Place::alone && characters >= 6 && digit && (small || capitals > 0);
    return characters >= 4 && ((random && notHex > 1) || hexRest || underKeyRest || aloneRest) && !plainWord(rest) ? end : 0;
}

// Whether a key ends in eight hex digits or more.
bool endsInHex(QStringView key) {
    qsizetype n = 0;
    for (qsizetype i = key.size() - 1; i >= 0 && (key[i].isDigit() || (key[i].toLower() >= 'a' && key[i].toLower() <= 'f')); --i) ++n;
    return n >= 8;
}

// An indent the key's row may have that the wrapped row has not, in letters' boxes (narrower than a
// letter's advance); with a label before the key where a row above begins too.
constexpr int indent = 8, label = 32;
// The wrapped rest is shorter than its key's row by this many letters at least.
constexpr int shorterBy = 10;

// The box of the first letter of `line` from `from` on, or nothing.
std::optional<QRect> firstBox(const TextRecognizer::BoxedLine& line, qsizetype from = 0) {
    const auto at = std::find_if(line.boxes.begin() + from, line.boxes.end(), [](const QRect& b) { return !b.isNull(); });
    return at == line.boxes.end() ? std::nullopt : std::optional<QRect>(*at);
}

// Where the cell of `line` that holds `from` begins: a row of several cells or panes is joined with tabs.
qsizetype cellStart(const TextRecognizer::BoxedLine& line, qsizetype from) {
    const int step = advance(line);
    qsizetype cell = from;
    while (cell > 0 && line.text[cell - 1] != '\t' && !(line.text[cell - 1].isSpace() && cellEdge(line, cell - 1, -1, step))) --cell;
    return cell;
}
}

namespace {
// The rest of an address's domain: parts and dots to a domain's ending ("945248.iam.example.com"), a
// closing bracket or quote after it; 0 when the word is none.
qsizetype domainEnd(QStringView word) {
    static const QRegularExpression domain(QStringLiteral("^[A-Za-z0-9\\-]+(?:\\.[A-Za-z0-9\\-]+)*\\.[A-Za-z]{2,}[>\"'),;]*"));
    return domain.match(word.toString()).capturedLength();
}

// Where the pieces of a key's tail that the reader parted at blanks it imagined end, from `end`: each a
// single blank on, shaped like a tail itself.
qsizetype tailPieces(const TextRecognizer::BoxedLine& line, qsizetype end, bool hexKey) {
    const int step = advance(line);
    while (end + 1 < line.text.size() && line.text[end] == ' ' && !line.text[end + 1].isSpace() && !cellEdge(line, end, 1, step)) {
        qsizetype next = end + 1;
        while (next < line.text.size() && !line.text[next].isSpace()) ++next;
        if (tailEnd(QStringView(line.text).mid(end + 1, next - end - 1), hexKey) != next - end - 1) break;
        end = next;
    }
    return end;
}
}

std::optional<Stretch> wrappedTail(const QList<TextRecognizer::BoxedLine>& lines, const TextRecognizer::BoxedLine& line,
                                qsizetype from, qsizetype to) {
    if (!line.boxedByCharacter()) return std::nullopt;
    // The first groups of an app password at the row's end: the rest of its four on the next row.
    const bool app = SecretMatch::appPasswordStart(QStringView(line.text).mid(from, to - from)) && QStringView(line.text).mid(to).trimmed().isEmpty();
    static const QList<QRegularExpression> appRest = {QRegularExpression(QStringLiteral("^%1(?![A-Za-z0-9])").arg(SecretMatch::appGroup)),
                                                     QRegularExpression(QStringLiteral("^%1 %1(?![A-Za-z0-9])").arg(SecretMatch::appGroup)),
                                                     QRegularExpression(QStringLiteral("^%1 %1 %1(?![A-Za-z0-9])").arg(SecretMatch::appGroup))};
    if (to - from < wrappedKey && !app) return std::nullopt;
    const QRect key = letters(line.boxes, from, to);
    const auto first = firstBox(line, cellStart(line, from));
    if (key.isNull() || !first) return std::nullopt;
    const int letter = letterWidth(line), h = key.height(), start = first->left();
    // An address cut at a hyphen or dot of its domain goes on with the rest of its domain, of any length.
    const QStringView text = QStringView(line.text).mid(from, to - from).trimmed();
    const bool address = text.contains(u'@') && (text.endsWith(u'-') || text.endsWith(u'.'));
    const bool hexKey = endsInHex(text);
    // Whether a row just above the key's begins at `x`: the left edge of its block, where a key after
    // a label wraps to.
    const auto edge = [&](int x) {
        return std::any_of(lines.begin(), lines.end(), [&](const TextRecognizer::BoxedLine& other) {
            const auto at = firstBox(other);
            return at && std::abs(at->left() - x) <= letter && at->bottom() < key.top() && at->top() >= key.top() - 4 * h;
        });
    };
    // Where a word stands: right under the key's first letter, and alone on its row (or in its cell) there.
    const auto place = [&](const TextRecognizer::BoxedLine& other, qsizetype j, const QRect& word) {
        const bool rowEnds = QStringView(other.text).mid(j).trimmed().isEmpty() || other.text[j] == '\t';
        return std::abs(word.left() - key.left()) > letter / 2 + 1 ? Place::block : rowEnds ? Place::alone : Place::underKey;
    };
    for (const TextRecognizer::BoxedLine& other : lines) {
        if (!other.boxedByCharacter()) continue;
        for (qsizetype i = 0; i < other.text.size();) {
            qsizetype j = i;
            while (j < other.text.size() && !other.text[j].isSpace()) ++j;
            const QRect word = letters(other.boxes, i, j);
            const int top = medianTop(other.boxes, i, j);
            const bool below = !word.isNull() && top > key.bottom() - h / 2 && top <= key.bottom() + h;
            // The start of the key's block, or of the key itself where the reading gave its cell and the
            // label's as one.
            const bool atStart = (word.left() <= start + letter &&
                                  (word.left() >= start - indent * letter || (word.left() >= start - label * letter && edge(word.left())))) ||
                                 std::abs(word.left() - key.left()) <= letter / 2 + 1;
            const bool shortRest = address || word.right() + shorterBy * letter <= key.right();
            if (below && atStart && shortRest && (i == 0 || cellEdge(other, i - 1, -1, advance(other)))) {
                const QStringView rest = QStringView(other.text).mid(i, j - i);
                if (app) {
                    // The rest of the four groups.
                    const auto m = appRest[2 - (to - from) / 5].match(QStringView(other.text).mid(i));
                    if (m.hasMatch()) return Stretch{&other, i, i + m.capturedLength()};
                } else if (address) {
                    if (const qsizetype end = domainEnd(rest)) return Stretch{&other, i, i + end};
                } else if (const qsizetype end = tailEnd(rest, hexKey, place(other, j, word))) {
                    return Stretch{&other, i, tailPieces(other, i + end, hexKey)};
                }
            }
            i = j + 1;
        }
    }
    return std::nullopt;
}

namespace {
// Whether the last word of `text` closes a label ("Κωδικός πρόσβασης", "暗証番号").
bool endsInLabel(const QString& text) {
    const auto spans = SecretKinds::labelSpans(text);
    return !spans.isEmpty() && spans.last().end == text.size();
}
}

QList<TextRecognizer::BoxedLine> labelsReadAgain(const QList<TextRecognizer::BoxedLine>& lines) {
    QList<TextRecognizer::BoxedLine> out;
    for (const TextRecognizer::BoxedLine& label : lines) {
        if (!label.again || !label.boxedByCharacter()) continue;
        qsizetype end = label.text.size();
        while (end > 0 && label.text[end - 1].isSpace()) --end;
        // A label and its separator, and what of the value the reading got before it ended. A digit read
        // as a colon ("263b:" in a hash) makes no label. A label that ends the reading, beside its value
        // on its row, is a form's label cell: joined by a tab, as cells are.
        qsizetype separator = end - 1;
        while (separator >= 0 && !SecretKinds::labelSeparator(label.text[separator])) --separator;
        const QRect at = bounds(label);
        if (at.isNull()) continue;
        // In Arabic, Persian or Hebrew the value stands to the label's left.
        const bool leftward = rightToLeft(label.text);
        Beside beside = cellsBeside(lines, at, letterWidth(label));
        if (leftward && !beside.data) std::swap(beside.left, beside.right);
        const bool cell = separator < 0 && endsInLabel(label.text.left(end)) && besideValue(beside, true);
        if (!cell && (separator < 0 || !SecretKinds::mayHoldLabel(label.text.left(separator)))) continue;
        // What the other readings of the row hold past it, from the nearest place any of them goes on;
        // their own reading of the label's separator, set a little off, is no part of it. Where the
        // reading ended a character or few into the value, the others' reading of the whole value too: one
        // that took up past those characters would part it ("验证码 : 4" and "442024" as "4 2024").
        const auto join = [&](qsizetype keep) {
            const QRect upTo = letters(label.boxes, 0, keep);
            const auto past = [&](const TextRecognizer::BoxedLine& other, qsizetype i) {
                const QRect& box = other.boxes[i];
                return !box.isNull() && (leftward ? box.right() < upTo.left() : box.left() > upTo.right()) &&
                       !SecretKinds::labelSeparator(other.text[i]);
            };
            QList<TextRecognizer::BoxedLine> rests;
            for (const TextRecognizer::BoxedLine& other : lines) {
                if (&other == &label || !other.boxedByCharacter() || !sameRow(at, bounds(other))) continue;
                qsizetype from = 0, to = other.text.size();
                if (leftward)
                    while (to > 0 && !past(other, to - 1)) --to;
                else
                    while (from < to && !past(other, from)) ++from;
                if (from == to) continue;
                rests.append({other.text.mid(from, to - from), other.boxes.mid(from, to - from)});
            }
            if (rests.isEmpty()) return;
            // How far a rest begins from the label.
            const auto gap = [&](const TextRecognizer::BoxedLine& rest) {
                return leftward ? upTo.left() - rest.boxes.last().right() : rest.boxes.first().left() - upTo.right();
            };
            const auto nearest = std::min_element(rests.begin(), rests.end(), [&](const auto& a, const auto& b) { return gap(a) < gap(b); });
            // A label cell's value stands apart from it, as cells do.
            if (cell && gap(*nearest) <= 2 * letterWidth(label)) return;
            const int reach = gap(*nearest) + letterWidth(label);
            for (const TextRecognizer::BoxedLine& rest : rests)
                if (gap(rest) <= reach)
                    out.append({label.text.left(keep) + (cell ? '\t' : ' ') + rest.text, label.boxes.mid(0, keep) + QList<QRect>{QRect()} + rest.boxes});
        };
        join(end);
        if (const QStringView cut = QStringView(label.text).mid(separator + 1, end - separator - 1).trimmed();
            separator >= 0 && !cut.isEmpty() && cut.size() <= 4)
            join(separator + 1);
    }
    return out;
}

namespace {
// A key's body line is this many characters wide (OpenSSH and PEM give 70 and 64).
constexpr int keyLine = 72;
// A key's block is at most this many rows tall (a 4096-bit RSA key has about 50).
constexpr int keyRows = 60;

// Where the marker `opening` (or closing) stands in `line`, by its letters.
QRect marker(const TextRecognizer::BoxedLine& line, bool opening) {
    if (!line.boxedByCharacter()) return QRect();
    const auto m = SecretKinds::privateKeyMarker(opening).match(line.text);
    return m.hasMatch() ? letters(line.boxes, m.capturedStart(), m.capturedEnd()) : QRect();
}
}

namespace {
// In each of `lines` that `take` takes, the letters whose centres lie between rows `top` and `bottom`
// (both left out) and whose boxes stand between x `left` and `right`: from the first to the last.
template <typename Take>
QList<Stretch> lettersWithin(const QList<TextRecognizer::BoxedLine>& lines, int top, int bottom, int left, int right, Take take) {
    QList<Stretch> out;
    for (const TextRecognizer::BoxedLine& other : lines) {
        if (!take(other)) continue;
        qsizetype from = -1, to = -1;
        for (qsizetype i = 0; i < other.boxes.size(); ++i) {
            const QRect& b = other.boxes[i];
            if (b.isNull() || b.center().y() <= top || b.center().y() >= bottom || b.left() < left || b.right() > right) continue;
            if (from < 0) from = i;
            to = i + 1;
        }
        if (from >= 0) out.append(Stretch{&other, from, to});
    }
    return out;
}
}  // namespace

QList<Stretch> keyBlocks(const QList<TextRecognizer::BoxedLine>& lines) {
    QList<Stretch> out;
    for (const TextRecognizer::BoxedLine& line : lines) {
        const QRect open = marker(line, true);
        if (open.isNull()) continue;
        const int letter = advance(line), h = open.height();
        // The nearest closing line below, its dashes perhaps lost where the opening line kept them.
        int bottom = -1;
        for (const TextRecognizer::BoxedLine& other : lines) {
            const QRect close = marker(other, false);
            const bool below = !close.isNull() && close.top() > open.bottom() && close.top() <= open.bottom() + 2 * keyRows * h;
            if (below && close.left() >= open.left() - 2 * letter && close.left() <= open.left() + 6 * letter &&
                (bottom < 0 || close.top() < bottom))
                bottom = close.top();
        }
        if (bottom < 0) continue;
        const int left = open.left() - letter, right = open.left() + std::max(open.width(), keyLine * letter);
        out += lettersWithin(lines, open.bottom(), bottom, left, right, [](const TextRecognizer::BoxedLine& l) { return l.boxedByCharacter(); });
    }
    return out;
}

QList<Stretch> betweenKeys(const QList<TextRecognizer::BoxedLine>& lines, const QList<QRect>& keys) {
    QList<Stretch> out;
    for (const QRect& above : keys)
        for (const QRect& below : keys) {
            const int h = std::min(above.height(), below.height()), letter = std::max(h / 2, 1);
            const bool stacked = below.top() > above.bottom() && below.top() - above.bottom() <= 4 * h &&
                                 std::abs(below.left() - above.left()) <= letter;
            if (!stacked || std::min(above.width(), below.width()) * 3 < std::max(above.width(), below.width()) * 2) continue;
            const int left = std::min(above.left(), below.left()) - letter, right = std::max(above.right(), below.right()) + letter;
            out += lettersWithin(lines, above.bottom(), below.top(), left, right, firstReading);
        }
    return out;
}

namespace {
// Where each comma-separated field of `text` begins and ends, its blanks left out; a line number before
// the first field is none of it.
QList<QPair<qsizetype, qsizetype>> fields(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*\\d+\\s+"));
    const auto n = number.match(text);
    QList<QPair<qsizetype, qsizetype>> out;
    for (qsizetype from = n.hasMatch() ? n.capturedEnd() : 0;;) {
        qsizetype to = text.indexOf(',', from);
        const qsizetype end = to < 0 ? text.size() : to;
        qsizetype a = from, b = end;
        while (a < b && text[a].isSpace()) ++a;
        while (b > a && text[b - 1].isSpace()) --b;
        out.append({a, b});
        if (to < 0) return out;
        from = to + 1;
    }
}
}  // namespace

QList<Stretch> csvFields(const QList<TextRecognizer::BoxedLine>& lines) {
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_ \\-]{0,30}$"));
    QList<Stretch> out;
    for (const TextRecognizer::BoxedLine& heading : lines) {
        if (!firstReading(heading)) continue;
        const auto names = fields(heading.text);
        if (names.size() < 3) continue;
        QList<int> secret;
        bool allNames = true;
        for (int i = 0; i < names.size(); ++i) {
            const QString field = heading.text.mid(names[i].first, names[i].second - names[i].first);
            allNames = allNames && name.match(field).hasMatch();
            const auto spans = SecretKinds::labelSpans(field);
            if (!spans.isEmpty() && spans.first().kind != SecretKinds::LabelKind::phone) secret.append(i);
        }
        if (!allNames || secret.isEmpty()) continue;
        // Each row below at the heading's left edge, nearest first, while it has as many fields.
        QRect above = bounds(heading);
        const int letter = letterWidth(heading);
        for (;;) {
            const auto row = nearestBelow(lines, above, [&](const TextRecognizer::BoxedLine& other, const QRect& at) {
                return std::abs(at.left() - bounds(heading).left()) <= 3 * letter ? std::optional<const TextRecognizer::BoxedLine*>(&other)
                                                                                    : std::nullopt;
            });
            if (!row || fields((*row)->text).size() != names.size()) break;
            const auto cells = fields((*row)->text);
            for (int i : secret)
                if (cells[i].second > cells[i].first) out.append(Stretch{*row, cells[i].first, cells[i].second});
            above = bounds(**row);
        }
    }
    return out;
}

namespace {
// Whether a reading whose bottom lies above `top`, within eight of `line`'s heights above `line`, holds
// `said` where `placed` takes its box: the line about codes that a row of codes or a lone code answers.
template <typename Placed>
bool saidAbove(const QList<TextRecognizer::BoxedLine>& lines, const TextRecognizer::BoxedLine& line, int top,
               const QRegularExpression& said, Placed placed) {
    const QRect at = bounds(line);
    return std::any_of(lines.begin(), lines.end(), [&](const TextRecognizer::BoxedLine& other) {
        const QRect o = bounds(other);
        return !o.isNull() && o.bottom() < top && o.bottom() >= at.top() - 8 * at.height() && placed(o) && said.match(other.text).hasMatch();
    });
}
}  // namespace

QList<Stretch> codeRows(const QList<TextRecognizer::BoxedLine>& lines) {
    // Codes of digits, or of two groups of letters and digits ("xeyce-afoxz", a 1 or l perhaps read as a
    // bar or mark, a 0 as "@", a blank read beside the dash), perhaps after their label on the row
    // ("Coduri de rezervă: …"). Any reading of the row: a closer one may get whole what the first broke.
    static const QString code = QStringLiteral("(?:\\d{6,10}|\\d{4,5}-\\d{4,5}|[A-Za-z0-9|!/@]{4,6} ?- ?[A-Za-z0-9|!/@]{4,6})");
    static const QRegularExpression row(QStringLiteral("^(?:([^\\d:]{1,40}):)?\\s*(%1)(?:\\s+%1)+\\s*$").arg(code));
    static const QRegularExpression speaks(
        QStringLiteral("(?i)(?<![a-z])(?:codes?|kode|k[oó]d[yu]?|koder|kódok|cod|coduri)(?![a-z])|恢复码|备用码|验证码|コード"));
    QList<Stretch> out;
    for (const TextRecognizer::BoxedLine& line : lines) {
        const auto m = row.match(line.text);
        if (!line.boxedByCharacter() || !m.hasMatch()) continue;
        const QRect at = bounds(line);
        // A line about codes within eight of this row's heights above it, its left edge near this row's,
        // or the row's own label; three codes of letters and digits or more need none (a label in a script
        // the reader does not know).
        static const QRegularExpression pair(QStringLiteral("(?<!\\S)[A-Za-z0-9|!/@]{4,6} ?- ?[A-Za-z0-9|!/@]{4,6}(?!\\S)"));
        int mixed = 0;
        for (auto it = pair.globalMatch(line.text); it.hasNext();) {
            const QString c = it.next().captured();
            mixed += std::any_of(c.begin(), c.end(), [](QChar ch) { return ch.isDigit(); }) &&
                     std::any_of(c.begin(), c.end(), [](QChar ch) { return ch.isLetter(); });
        }
        const bool plainly = mixed >= 3;
        const int near = 20 * letterWidth(line);
        const bool under = plainly || speaks.match(m.captured(1)).hasMatch() ||
                           saidAbove(lines, line, at.top(), speaks, [&](const QRect& o) { return std::abs(o.left() - at.left()) <= near; });
        if (!under) continue;
        qsizetype to = line.text.size();
        while (to > 0 && line.text[to - 1].isSpace()) --to;
        out.append(Stretch{&line, m.capturedStart(2), to});
    }
    return out;
}

namespace {
// Four digits that are a year or a time whose colon the reader lost ("1055").
const QString yearOrTime = QStringLiteral("(?:19|20)\\d\\d|(?:[01]\\d|2[0-3])[0-5]\\d");

// The reading right above `line`, within two of its rows, its left edge near: the command or label
// that a lone value answers.
const TextRecognizer::BoxedLine* rightAbove(const QList<TextRecognizer::BoxedLine>& lines, const TextRecognizer::BoxedLine& line,
                                           bool anywhere = false) {
    const QRect at = bounds(line);
    const TextRecognizer::BoxedLine* above = nullptr;
    for (const TextRecognizer::BoxedLine& other : lines) {
        const QRect o = bounds(other);
        if (!o.isNull() && o.bottom() < at.top() && o.bottom() >= at.top() - 2 * at.height() &&
            (anywhere || std::abs(o.left() - at.left()) <= 20 * letterWidth(line)) && (!above || o.bottom() > bounds(*above).bottom()))
            above = &other;
    }
    return above;
}

// The readings of the place `above` stands: the first and any read again there.
QList<const TextRecognizer::BoxedLine*> readingsOf(const QList<TextRecognizer::BoxedLine>& lines, const TextRecognizer::BoxedLine& above) {
    const QRect at = bounds(above);
    QList<const TextRecognizer::BoxedLine*> out;
    for (const TextRecognizer::BoxedLine& other : lines)
        if (const QRect o = bounds(other); !o.isNull() && sameRow(o, at) && o.intersects(at.adjusted(0, -at.height(), 0, at.height())))
            out.append(&other);
    return out;
}

// A message's sender and time over its text ("Joy (Agent) · 11:35"): what the message answers stands
// above it, on either side of a chat.
bool messageHeading(const QString& text) {
    static const QRegularExpression time(QStringLiteral("(?<!\\d)\\d{1,2}[:.]\\d{2}(?!\\d)"));
    return time.match(text).hasMatch() && text.split(u' ', Qt::SkipEmptyParts).size() <= 6;
}

// A password as a tool prints it: one word of letters and digits, neither a hash, an id, a path, a version,
// a host's name ("api-53af461f.duosecurity.com"), a name given its value ("TWITCH_CLIENT_ID=…", which the
// labels judge) nor one with a stand-in ("s3<phone>").
bool passwordAlone(QStringView word) {
    static const QRegularExpression shape(QStringLiteral("^(?=\\S*\\d)(?=\\S*[A-Za-z])(?![A-Za-z_][A-Za-z0-9_.]*=)[^\\s/\\\\:<>]{8,64}$"));
    static const QRegularExpression version(QStringLiteral("^v?\\d+(?:\\.\\d+)+"));
    static const QRegularExpression host(QStringLiteral("^[a-z0-9\\-]+(?:\\.[a-z0-9\\-]+)*\\.[a-z]{2,6}$"));
    return shape.match(word).hasMatch() && !version.match(word).hasMatch() && !host.match(word).hasMatch() && HexShare::of(word) < 70 &&
           !HexShare::uuidShaped(word);
}
}  // namespace

QList<Stretch> valuesAlone(const QList<TextRecognizer::BoxedLine>& lines) {
    // A list's number and quotes around it, as a key-value store's client prints a field's value.
    static const QRegularExpression code(QStringLiteral("^\\s*(?:\\d{1,3}\\)\\s+)?[\"“”]?(\\d{6,8}|\\d{3} \\d{3})[\"“”]?\\s*$"));
    // A PIN or a door's code of four or five digits, no year, under a short label that names one (a note's
    // "PIN vun der Bankkaart", "Paartcode").
    static const QRegularExpression shortCode(QStringLiteral("^\\s*((?!(?:19|20)\\d\\d\\s*$)\\d{4,5}[#*]?)\\s*$"));
    static const QRegularExpression word(QStringLiteral("^\\s*(\\S+)\\s*$"));
    static const QRegularExpression asksCode(QStringLiteral("(?i)(?<![a-z])(?:otp|totp|2fa|mfa|pin)(?![a-z])"));
    // A year, a time whose colon the reader lost, a date of eight digits: no code.
    static const QRegularExpression yearTimeOrDate(QStringLiteral("^(?:%1|(?:19|20)\\d\\d(?:0[1-9]|1[0-2])(?:0[1-9]|[12]\\d|3[01]))$").arg(yearOrTime));
    static const QRegularExpression namesCode(QStringLiteral(
        "(?i)^(?!.*(?:post|zip|postal|error|fehler|erreur|pincode|barcode|unicode|area|product|country|source|qr|ошибк|помилк|штрих|стран|країн|регион|город|товар|промо|кодиров|почтов|индекс))(?:\\S+\\s+){0,4}?(?:\\S*(?:code|kod|kode|kood|koda|kodu|codi|код\\p{Cyrillic}*)|pin)(?![a-z])(?:\\s+\\S+){0,4}\\s*:?\\s*$"));
    QList<Stretch> out;
    for (const TextRecognizer::BoxedLine& line : lines) {
        if (!line.boxedByCharacter()) continue;
        const auto c = code.match(line.text);
        const auto p = c.hasMatch() ? QRegularExpressionMatch() : shortCode.match(line.text);
        const auto w = c.hasMatch() || p.hasMatch() ? QRegularExpressionMatch() : word.match(line.text);
        if (!c.hasMatch() && !p.hasMatch() && !(w.hasMatch() && passwordAlone(w.capturedView(1)))) continue;
        // Any reading of the place above may have made out its label. A label the Latin model was unsure of
        // and made no plain words of ("CurHanu3auna Kozy", not "Visitors this week": another script's, read
        // as Latin letters) may name a code as well as not; at the row's other end only one a second reading
        // made out in a script written from the right.
        const auto unsure = [&](const TextRecognizer::BoxedLine* above, bool fromTheRight) {
            const QList<const TextRecognizer::BoxedLine*> readings = above ? readingsOf(lines, *above) : QList<const TextRecognizer::BoxedLine*>();
            return std::any_of(readings.begin(), readings.end(), [](const auto* r) { return r->unsure && !plainWords(r->text); }) &&
                   (!fromTheRight || std::any_of(readings.begin(), readings.end(), [](const auto* r) { return rightToLeft(r->text); }));
        };
        const TextRecognizer::BoxedLine* above = rightAbove(lines, line);
        const auto& code = c.hasMatch() ? c : p;
        if (code.hasMatch() && !yearTimeOrDate.match(code.captured(1)).hasMatch() &&
            (unsure(above, false) || unsure(rightAbove(lines, line, true), true))) {
            out.append(Stretch{&line, code.capturedStart(1), code.capturedEnd(1)});
            continue;
        }
        if (!above) continue;
        const QList<const TextRecognizer::BoxedLine*> readings = readingsOf(lines, *above);
        const auto anyReading = [&](const auto& test) { return std::any_of(readings.begin(), readings.end(), [&](const auto* r) { return test(r->text); }); };
        const auto namesACode = [&](const QString& text) { return namesCode.match(text).hasMatch() || asksCode.match(text).hasMatch(); };
        if (p.hasMatch()) {
            if (anyReading(namesACode)) out.append(Stretch{&line, p.capturedStart(1), p.capturedEnd(1)});
            continue;
        }
        bool asked = c.hasMatch() ? anyReading(namesACode) : anyReading([](const QString& t) { return SecretKinds::holdsLabel(t); });
        // A chat's answer: any message above its sender and time, on either side, may have asked.
        if (!asked && c.hasMatch() && messageHeading(above->text))
            asked = saidAbove(lines, line, bounds(*above).top(), asksCode, [](const QRect&) { return true; });
        if (!asked) continue;
        const auto& m = c.hasMatch() ? c : w;
        out.append(Stretch{&line, m.capturedStart(1), m.capturedEnd(1)});
    }
    return out;
}

namespace {
// A row of a wallet's recovery phrase: words of its list (and their numbers), one word the reader may
// have misread; its words, or nothing.
std::optional<QStringList> phraseRow(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\d{1,2}[.)]?$"));
    static const QRegularExpression word(QStringLiteral("^(?:\\d{1,2}[.)])?([a-z]{3,8})$"));
    QStringList words;
    int other = 0;
    for (QString token : text.split(u' ', Qt::SkipEmptyParts)) {
        while (token.size() > 1 && (token.endsWith(u',') || token.endsWith(u'.'))) token.chop(1);
        if (number.match(token).hasMatch()) continue;
        const auto m = word.match(token);
        if (!m.hasMatch()) return std::nullopt;
        if (!RecoveryWords::listed(m.capturedView(1)) && ++other > 1) return std::nullopt;
        words.append(m.captured(1));
    }
    if (words.size() - other < 2) return std::nullopt;
    return words;
}
}  // namespace

QList<Stretch> phraseRows(const QList<TextRecognizer::BoxedLine>& lines) {
    struct Row {
        const TextRecognizer::BoxedLine* line;
        QRect at;
        QStringList words;
    };
    QList<Row> rows;
    for (const TextRecognizer::BoxedLine& line : lines) {
        if (!firstReading(line)) continue;
        const QRect at = bounds(line);
        if (const auto words = phraseRow(line.text.trimmed()); words && !at.isNull()) rows.append({&line, at, *words});
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.at.top() < b.at.top(); });
    QList<Stretch> out;
    for (qsizetype first = 0, next = 0; first < rows.size(); first = next) {
        // Rows one right under the other at one left edge (a phone-width note sets them far apart).
        QStringList words = rows[first].words;
        for (next = first + 1; next < rows.size(); ++next) {
            const QRect &above = rows[next - 1].at, &at = rows[next].at;
            const int letter = letterWidth(*rows[next].line);
            if (at.top() <= above.bottom() || at.top() - above.bottom() > 2 * above.height() || std::abs(at.left() - above.left()) > 3 * letter) break;
            words += rows[next].words;
        }
        // A phrase has 12, 15, 18, 21 or 24 words; a menu of the list's words seldom so many.
        if (next - first < 2 || words.size() < 12 || words.size() > 24 || words.size() % 3 != 0 ||
            QSet<QString>(words.begin(), words.end()).size() < 5)
            continue;
        for (qsizetype i = first; i < next; ++i) {
            qsizetype from = 0, to = rows[i].line->text.size();
            trimBlanks(rows[i].line->text, from, to);
            out.append(Stretch{rows[i].line, from, to});
        }
    }
    return out;
}

QList<Stretch> valuesAmongOtherScript(const QList<TextRecognizer::BoxedLine>& lines) {
    // A door code's mark may stand on either side (read backwards in a right-to-left line); a colour of
    // six digits after its # is none, nor an amount after its currency's sign (or a name's s read as $), nor a
    // group of a number in groups of three ("491172 498" for "491 172 498").
    static const QRegularExpression code(QStringLiteral("(?<![\\w.,:/+#*$€£¥-]|(?<!\\d)\\d{3} )(?!#\\d{6}(?!\\d))[#*]?(\\d{4,8})[#*]?(?![\\w.,:/-]| \\d{3}(?!\\d))"));
    // Four digits may be a year, or a message's time whose colon the reader lost ("1055"), unless marked.
    static const QRegularExpression yearOrTime(QStringLiteral("^(?:%1)$").arg(TextRows::yearOrTime));
    static const QRegularExpression word(QStringLiteral("(?<!\\S)\\S{8,64}(?!\\S)"));
    // A password of words and digits ("gulab_dosti25"): mostly words, so no reference or product number
    // (capitals and digits) and no piece of a key or hash the reader was unsure of; eight letters or more,
    // so no device's name ("meter-924"); no name in code ("QAbstractItemModel-2"), setting or address, nor a
    // network's name in brackets ("(Karyalaya-5G)").
    static const QRegularExpression camelCase(QStringLiteral("\\p{Ll}\\p{Lu}"));
    const auto wordPassword = [](QStringView w) {
        const auto letters = std::count_if(w.begin(), w.end(), [](QChar c) { return c.isLetter(); });
        return passwordAlone(w) && !w.contains(u'=') && !w.contains(u'@') && !w.startsWith(u'(') && letters >= 8 && KeyShape::wordShare(w) >= 0.6 &&
               !camelCase.match(w).hasMatch();
    };
    // Hex digits as long as a key's (32 or 64), the label in a script the reader does not know: a key as
    // likely as an id, so covered; not where a hash is named, nor a file's digest before its name.
    static const QRegularExpression hexKey(QStringLiteral("(?<!\\S)(?:[0-9A-Za-z£¢]{32}|[0-9A-Za-z£¢]{64})(?!\\S)(?!\\s+\\S*[./]\\S)"));
    static const QRegularExpression hashNamed(
        QStringLiteral("(?i)(?<![a-z])(?:sha(?:-?\\d+)?|md5|hash|digest|checksum|commit|fingerprint|etag)(?![a-z])"));
    QList<QRect> unsure;
    for (const TextRecognizer::BoxedLine& line : lines)
        if (line.unsure && firstReading(line)) unsure.append(bounds(line));
    // Another reading of such a place, closer or with another model, may give a password whole where the
    // first misread a digit as a letter ("garba1Kesarl" for "garbaiKesar!"); its codes are left to the first,
    // as another model makes digits of dates and marks.
    const auto readAgain = [&](const TextRecognizer::BoxedLine& line) {
        const QRect at = bounds(line);
        return line.again && std::any_of(unsure.begin(), unsure.end(), [&](const QRect& u) { return overRow(at, u); });
    };
    QList<Stretch> out;
    for (const TextRecognizer::BoxedLine& line : lines) {
        const bool first = line.unsure && firstReading(line);
        if (!first && !readAgain(line)) continue;
        if (first)
            for (auto it = code.globalMatch(line.text); it.hasNext();) {
                const auto m = it.next();
                if (m.capturedLength() > 4 || !yearOrTime.match(m.captured(1)).hasMatch())
                    out.append(Stretch{&line, m.capturedStart(), m.capturedEnd()});
            }
        for (auto it = word.globalMatch(line.text); it.hasNext();)
            if (const auto m = it.next(); wordPassword(m.capturedView())) out.append(Stretch{&line, m.capturedStart(), m.capturedEnd()});
        if (first && !hashNamed.match(line.text).hasMatch())
            for (auto it = hexKey.globalMatch(line.text); it.hasNext();)
                if (const auto m = it.next(); HexShare::hexLike(m.capturedView())) out.append(Stretch{&line, m.capturedStart(), m.capturedEnd()});
    }
    return out;
}
}
