#include "shots/Redactor.h"

#include "base/Palette.h"
#include "base/PngBytes.h"
#include "platform/TextRecognizer.h"
#include "shots/SecretKinds.h"
#include "shots/MaskBoxes.h"
#include "shots/PrivacyScanCancellation.h"
#include "shots/SecretJudge.h"
#include "shots/SecretMatch.h"
#include "shots/StandIn.h"
#include "shots/TextRows.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>


namespace Redactor {

const QStringList& patternTexts() {
    static const QStringList texts = [] {
        QStringList out;
        for (const SecretKinds::Kind& kind : SecretKinds::kinds()) out.append(SecretKinds::strict(kind));
        return out;
    }();
    return texts;
}

const QString labeledText = SecretKinds::labelled();
const QString longTokenText = SecretKinds::longToken();

std::optional<Rules> compile(const QStringList& patterns, const QString& labeled, const QString& longToken) {
    Rules r;
    for (const QString& text : patterns) r.patterns.append(QRegularExpression(text));
    r.labeled = QRegularExpression(labeled);
    r.longToken = QRegularExpression(longToken);
    for (const QRegularExpression& e : r.patterns)
        if (!e.isValid()) return std::nullopt;
    if (!r.labeled.isValid() || !r.longToken.isValid()) return std::nullopt;
    for (QRegularExpression* e : {&r.labeled, &r.longToken}) e->optimize();
    for (QRegularExpression& e : r.patterns) e.optimize();
    return r;
}

const std::optional<Rules>& rules() {
    static const std::optional<Rules> compiled = compile(patternTexts(), labeledText, longTokenText);
    return compiled;
}

QList<Range> ranges(const QString& line, const Rules& rules) {
    return SecretMatch::exact(line, rules) + SecretMatch::longTokens(line, rules);
}

QList<Range> ranges(const QString& line) { return rules() ? ranges(line, *rules()) : QList<Range>(); }

QList<Range> covered(const QString& line) {
    QList<Range> out;
    for (const SecretMatch::Cover& c : SecretMatch::covers(line)) out.append(c.range);
    return out;
}

QString engineProblem() {
    if (QString module = TextRecognizer::moduleProblem(); !module.isEmpty()) return module;
    const QStringList models = TextRecognizer::unloadedModels();
    if (models.isEmpty()) return QString();
    return QStringLiteral("recognition model %1 cannot be loaded").arg(models.join(QStringLiteral(", ")));
}

QImage paint(const QImage& image, const QList<QRect>& boxes) {
    QImage out = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (out.isNull()) return out;
    QPainter p(&out);
    if (!p.isActive()) return QImage();
    for (const QRect& box : boxes) p.fillRect(box, Palette::redact());
    p.end();
    return out;
}

namespace {
// Where the integrity hashes lie that readings hold whole: another reading that began inside one saw no
// "sha512-" before its piece.
QList<QRect> integrityHashes(const QList<TextRecognizer::BoxedLine>& lines) {
    QList<QRect> out;
    for (const TextRecognizer::BoxedLine& l : lines)
        if (l.boxedByCharacter() && l.text.contains(QStringLiteral("sha")))
            for (const Range& r : SecretMatch::integrityHashes(l.text)) out.append(MaskBoxes::unite(l.boxes, r));
    return out;
}

// Whether most of `box` lies in one of `hashes`.
bool inIntegrityHash(const QRect& box, const QList<QRect>& hashes) {
    return std::any_of(hashes.begin(), hashes.end(), [&](const QRect& hash) {
        const QRect shared = hash.intersected(box);
        return shared.width() * 2 >= box.width() && shared.height() * 2 >= box.height();
    });
}

bool cuts(const QRect& letter, const QList<QRect>& painted) {
    const QRect around = letter.adjusted(-1, -1, 1, 1);
    return std::any_of(painted.begin(), painted.end(), [&](const QRect& p) { return p.intersects(around); });
}

// The box painted before that lies on the row of `line` between x `from` and `to`, if any.
std::optional<QRect> paintedBetween(const QList<QRect>& painted, const QRect& row, int from, int to) {
    for (const QRect& p : painted) {
        const int shared = std::min(p.bottom(), row.bottom()) - std::max(p.top(), row.top()) + 1;
        if (shared * 2 >= row.height() && p.center().x() > from && p.center().x() < to) return p;
    }
    return std::nullopt;
}

// The readings of a pass around boxes painted before, as a later pass must see them. A letter a box cuts
// through is left out: the pieces of glyphs above, below or beside a box read as marks and letters ("._.
// -") that would make new words of what the box left, and each pass would find more of them. A box
// between two words of a reading, or at its end, reads as the covered mark between blanks: a label before
// it has its value covered ("token: █"), and the words past it are no value of it.
QList<TextRecognizer::BoxedLine> asCovered(const QList<TextRecognizer::BoxedLine>& lines, const QList<QRect>& painted) {
    QList<TextRecognizer::BoxedLine> out;
    for (const TextRecognizer::BoxedLine& line : lines) {
        if (!line.boxedByCharacter()) {
            out.append(line);
            continue;
        }
        TextRecognizer::BoxedLine seen{QString(), {}, line.again, line.unread};
        QRect last, row;
        for (const QRect& b : line.boxes) row |= b;
        const auto mark = [&](const QRect& box) {
            seen.text += QStringLiteral(" %1 ").arg(StandIn::covered);
            seen.boxes += {QRect(), box, QRect()};
        };
        for (qsizetype i = 0; i < line.text.size(); ++i) {
            const QRect& box = line.boxes[i];
            if (box.isNull()) {
                seen.text += line.text[i];
                seen.boxes.append(box);
                continue;
            }
            if (cuts(box, painted)) continue;
            if (const auto p = paintedBetween(painted, row, last.isNull() ? row.left() - row.height() : last.right(), box.left())) mark(*p);
            seen.text += line.text[i];
            seen.boxes.append(box);
            last = box;
        }
        if (const auto p = paintedBetween(painted, row, last.isNull() ? row.left() : last.right(), row.right() + 2 * row.height())) mark(*p);
        out.append(seen);
    }
    return out;
}

// A covered value as it may stand again elsewhere on the screen (a spreadsheet's formula bar, a preview
// of the selected entry), its quotes, brackets and commas left out: six characters or more with a letter
// and a digit, no version. Empty when it is not such a value.
QString repeatable(QStringView covered) {
    static const QString around = QStringLiteral("\"'()[]{}<>,;“”‘’ ");
    qsizetype from = 0, to = covered.size();
    while (from < to && around.contains(covered[from])) ++from;
    while (to > from && around.contains(covered[to - 1])) --to;
    const QStringView v = covered.mid(from, to - from);
    static const QRegularExpression version(QStringLiteral("^[vV]?\\d+(?:\\.\\d+)+"));
    const bool letter = std::any_of(v.begin(), v.end(), [](QChar c) { return c.isLetter(); });
    const bool digit = std::any_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); });
    if (v.size() < 6 || !letter || !digit || v.contains(u' ') || version.match(v.toString()).hasMatch()) return QString();
    return v.toString();
}

// Where each of `values` stands in `text` as a word of its own.
QList<SecretMatch::Cover> repeats(const QString& text, const QStringList& values) {
    QList<SecretMatch::Cover> out;
    for (const QString& v : values)
        for (qsizetype at = text.indexOf(v); at >= 0; at = text.indexOf(v, at + 1)) {
            const qsizetype end = at + v.size();
            if ((at == 0 || !text[at - 1].isLetterOrNumber()) && (end == text.size() || !text[end].isLetterOrNumber()))
                out.append(SecretMatch::Cover{Range{at, v.size()}});
        }
    return out;
}
}  // namespace

QList<QRect> boxesFor(const QList<TextRecognizer::BoxedLine>& readings, const QImage& image, const QList<QRect>& painted) {
    const QList<TextRecognizer::BoxedLine> lines = painted.isEmpty() ? readings : asCovered(readings, painted);
    QList<QRect> boxes;
    QImage gray;
    // Ink no reading covers but shaped like a secret is covered as the engine found it; such a line has
    // no text to match, nor letters for its boxes, so it joins no row.
    QList<TextRecognizer::BoxedLine> read;
    for (const TextRecognizer::BoxedLine& line : lines) {
        if (!line.unread) {
            read.append(line);
            continue;
        }
        for (const QRect& run : line.boxes) boxes.append(run.adjusted(-boxMargin, -boxMargin, boxMargin, boxMargin));
    }
    const QList<QRect> hashes = integrityHashes(lines);
    QList<QRect> keys;  // keys that fill their rows
    QStringList values;  // covered values that may stand again elsewhere
    const auto cover = [&](const TextRecognizer::BoxedLine& line, const QList<SecretMatch::Cover>& covers) {
        QList<Range> ranges;
        for (const SecretMatch::Cover& c : covers) {
            const QRect at = MaskBoxes::unite(line.boxes, c.range);
            if ((c.longToken && !line.again && MaskBoxes::hashReadCloser(at, lines)) || (line.again && MaskBoxes::publicReadFirst(at, lines)) ||
                StandIn::readElsewhere(at, lines) ||
                inIntegrityHash(at, hashes))
                continue;
            if (gray.isNull()) gray = image.convertToFormat(QImage::Format_Grayscale8);
            if (!StandIn::drawn(gray, at)) ranges.append(c.range);
        }
        if (ranges.isEmpty()) return;
        boxes += MaskBoxes::of(line, ranges, gray, painted);
        for (const Range& r : ranges)
            if (const QString v = repeatable(QStringView(line.text).mid(r.start, r.length)); !v.isEmpty() && !values.contains(v)) values.append(v);
        for (const Range& r : ranges)
            if (r.length >= TextRows::wrappedKey && r.length * 5 >= line.text.trimmed().size() * 4)
                keys.append(MaskBoxes::unite(line.boxes, r));
        for (const Range& r : ranges)
            if (const auto tail = TextRows::wrappedTail(lines, line, r.start, r.start + r.length))
                boxes += MaskBoxes::of(*tail->line, {Range{tail->from, tail->to - tail->from}}, gray, painted);
    };
    for (const TextRecognizer::BoxedLine& line : read + TextRows::joined(read) + TextRows::labelsReadAgain(read))
        cover(line, SecretMatch::covers(line.text));
    // A private key's body, however its lines read; the middle of a key wrapped over many rows; rows of
    // one-time codes; a value alone under what asks for it; a CSV file's secret fields; a code among
    // words of a script the reader does not know; a recovery phrase wrapped over rows. Not what a second
    // reading made of a date or a path.
    for (const TextRows::Stretch& s :
         TextRows::keyBlocks(read) + TextRows::betweenKeys(read, keys) + TextRows::codeRows(read) + TextRows::valuesAlone(read) +
         TextRows::csvFields(read) + TextRows::valuesAmongOtherScript(read) + TextRows::phraseRows(read)) {
        const Range r{s.from, s.to - s.from};
        if (s.line->again && MaskBoxes::publicReadFirst(MaskBoxes::unite(s.line->boxes, r), lines)) continue;
        if (gray.isNull()) gray = image.convertToFormat(QImage::Format_Grayscale8);
        boxes += MaskBoxes::of(*s.line, {r}, gray, painted);
    }
    // A cell under a secret's heading, or a value named by one above it, is a value however it reads,
    // unless it only stands in for one or is public by design.
    for (const TextRecognizer::BoxedLine& line : TextRows::headed(read) + TextRows::namedValues(read)) {
        const qsizetype tab = line.text.indexOf('\t') + 1;
        if (!StandIn::at(line.text, tab) && !StandIn::text(line.text.mid(tab).trimmed()) &&
            !SecretMatch::publicValue(line.text, Range{tab, line.text.size() - tab}))
            cover(line, {SecretMatch::Cover{Range{tab, line.text.size() - tab}}});
    }
    // A secret shown twice (a spreadsheet's formula bar repeats the selected cell) is covered twice.
    for (const TextRecognizer::BoxedLine& line : read)
        if (const auto again = repeats(line.text, values); !again.isEmpty()) cover(line, again);
    return MaskBoxes::distinct(boxes);
}

std::optional<Masked> scanAndMask(const QImage& image, PrivacyScanCancellation* cancellation,
                                  const std::optional<QList<QRect>>& near, const QList<QRect>& painted) {
    if (!rules()) return std::nullopt;
    if (image.width() < 1 || image.height() < 1) return Masked{image, 0, {}};
    if (cancellation && cancellation->isCancelled()) return std::nullopt;
    auto request = std::make_shared<TextRecognizer::ReadStop>();
    if (cancellation && !cancellation->attach(request)) return std::nullopt;
    const auto lines = TextRecognizer::boxedLines(image, SecretJudge::shared(), near, request, painted);
    if (cancellation) cancellation->detach();
    if (!lines || (cancellation && cancellation->isCancelled())) return std::nullopt;

    const QList<QRect> boxes = boxesFor(*lines, image, painted);
    if (boxes.isEmpty()) return Masked{image, 0, {}};
    QImage masked = paint(image, boxes);
    if (masked.isNull()) return std::nullopt;
    return Masked{masked, int(boxes.size()), boxes};
}

std::optional<Masked> checked(const QImage& image, std::shared_ptr<PrivacyScanCancellation> cancellation, QString* why) {
    const auto fail = [&](const QString& reason) -> std::optional<Masked> {
        if (why) *why = cancellation && cancellation->isCancelled() ? QStringLiteral("the scan was cancelled") : reason;
        return std::nullopt;
    };
    const auto failedPass = [] {
        const QString problem = engineProblem();
        return problem.isEmpty() ? QStringLiteral("a pass over the picture failed") : problem;
    };
    const auto first = scanAndMask(image, cancellation.get());
    if (!first) return fail(failedPass());
    Masked out = *first;
    // Each later pass reads again only around what the pass before it painted: a box changes how the
    // reader splits what is left of its line, and what it finds there is covered in turn.
    QList<QRect> latest = first->boxes;
    for (int pass = 2; !latest.isEmpty(); ++pass) {
        const auto next = scanAndMask(out.image, cancellation.get(), latest, out.boxes);
        if (!next) return fail(failedPass());
        if (next->count == 0) break;
        if (pass == mostPasses) return fail(QStringLiteral("text to cover was still found after %1 passes").arg(mostPasses));
        out = Masked{next->image, out.count + next->count, out.boxes + next->boxes};
        latest = next->boxes;
    }
    return out;
}

std::optional<Redacted> redact(const QByteArray& encoded, QString* failure) {
    const auto fail = [failure](const QString& why) -> std::optional<Redacted> {
        if (failure) *failure = why;
        return std::nullopt;
    };
    const TextRecognizer::BandWarmUp warming;
    QBuffer buffer;
    buffer.setData(encoded);
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    if (image.isNull()) return fail(QStringLiteral("not an image"));
    QString why;
    const auto masked = checked(image, nullptr, &why);
    if (!masked) return fail(why);
    if (masked->count < 1) return Redacted{};
    const auto bytes = pngBytes(masked->image);
    if (!bytes) return fail(QStringLiteral("the masked image cannot be encoded"));
    return Redacted{*bytes, masked->count};
}

}
