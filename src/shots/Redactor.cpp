#include "shots/Redactor.h"

#include "base/Palette.h"
#include "base/PngBytes.h"
#include "platform/HexShare.h"
#include "platform/TextRecognizer.h"
#include "shots/PrivacyScanCancellation.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <array>

namespace Redactor {

const QStringList& patternTexts() {
    static const QStringList texts = {
        // Secret keys: "sk-", "sk-ant-", "sk-proj-".
        QStringLiteral("sk-(?:ant-|proj-)?[A-Za-z0-9_\\-]{16,}"),
        // Classic tokens: personal access, OAuth, user-to-server, server-to-server, refresh.
        QStringLiteral("(?:ghp|gho|ghu|ghs|ghr)_[A-Za-z0-9]{20,}"),
        QStringLiteral("github_pat_[A-Za-z0-9_]{20,}"),
        QStringLiteral("glpat-[A-Za-z0-9_\\-]{16,}"),
        QStringLiteral("xox[abposr]-[A-Za-z0-9\\-]{10,}"),
        QStringLiteral("AKIA[A-Z0-9]{16}"),
        QStringLiteral("AIza[A-Za-z0-9_\\-]{30,}"),
        QStringLiteral("(?:sk|rk)_(?:live|test)_[A-Za-z0-9]{16,}"),
        QStringLiteral("hf_[A-Za-z0-9]{30,}"),
        // A JSON header always encodes to "eyJ" ('{"').
        QStringLiteral("eyJ[A-Za-z0-9_\\-]{8,}\\.[A-Za-z0-9_\\-]{8,}\\.[A-Za-z0-9_\\-]{4,}"),
        // The opening line of a private-key block only, never its body.
        QStringLiteral("-----BEGIN [A-Z ]*PRIVATE KEY-----"),
        QStringLiteral("[A-Za-z0-9._%+\\-]+@[A-Za-z0-9.\\-]+\\.[A-Za-z]{2,}"),
        QStringLiteral("(?<!\\d)(?:\\+?86[\\- ]?)?1[3-9]\\d{9}(?!\\d)"),
        QStringLiteral("\\+\\d{1,3}[\\- ]?\\d{6,14}(?!\\d)"),
    };
    return texts;
}

const QString labeledText = QStringLiteral(
    "(?i)(?:password|passwd|pwd|secret|token|api[_\\-]?key|access[_\\-]?key|密码|口令|密钥)\\s*[:=：]\\s*(\\S{4,})");
const QString longTokenText = QStringLiteral("[A-Za-z0-9_\\-+/]{32,}={0,2}");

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

namespace {
bool mixed(QStringView token) {
    bool upper = false, lower = false, digit = false;
    for (QChar c : token) {
        upper |= c >= 'A' && c <= 'Z';
        lower |= c >= 'a' && c <= 'z';
        digit |= c >= '0' && c <= '9';
    }
    return upper && lower && digit;
}

using HexShare::hexLike;

// A UUID (groups of 8, 4, 4, 4 and 12 hex digits) that the reader gave a few other letters or capitals,
// or a character more or less in a group. A random key has about a quarter of its letters and digits
// in either hex set.
bool uuidShaped(QStringView token) {
    static const QRegularExpression shape(QStringLiteral(
        "^[A-Za-z0-9]{7,9}-[A-Za-z0-9]{3,5}-[A-Za-z0-9]{3,5}-[A-Za-z0-9]{3,5}-[A-Za-z0-9]{11,13}$"));
    return HexShare::of(token) >= 70 && shape.match(token).hasMatch();
}

// The same text read twice (by both models, or in two overlapping bands) gives the box once.
QList<QRect> distinct(const QList<QRect>& boxes) {
    QList<QRect> out;
    for (int i = 0; i < boxes.size(); ++i) {
        bool inside = false;
        for (int j = 0; j < boxes.size() && !inside; ++j) {
            if (i == j) continue;
            const bool holds = boxes[j].adjusted(-boxMargin, -boxMargin, boxMargin, boxMargin).contains(boxes[i]);
            // Of two that hold each other keep the first.
            inside = holds && (!boxes[i].adjusted(-boxMargin, -boxMargin, boxMargin, boxMargin).contains(boxes[j]) || j < i);
        }
        if (!inside) out.append(boxes[i]);
    }
    return out;
}

QRect unite(const QList<QRect>& boxes, Range r) {
    QRect out;
    for (qsizetype i = r.start; i < r.start + r.length && i < boxes.size(); ++i)
        if (!boxes[i].isNull()) out |= boxes[i];
    return out;
}

// The gap between two words of the line, from ink to ink: the median of those the reader saw; nothing
// for a line of one word.
std::optional<int> wordGap(const TextRecognizer::BoxedLine& line) {
    QList<int> gaps;
    for (qsizetype i = 1; i + 1 < line.text.size(); ++i)
        if (line.boxes[i].isNull() && !line.boxes[i - 1].isNull() && !line.boxes[i + 1].isNull())
            gaps.append(line.boxes[i + 1].left() - line.boxes[i - 1].right() - 1);
    if (gaps.isEmpty()) return std::nullopt;
    std::sort(gaps.begin(), gaps.end());
    return gaps[gaps.size() / 2];
}

// Whether column x of the rows holds ink: a level far from the ground's.
bool inked(const QImage& gray, int x, int top, int bottom, int ground) {
    for (int y = top; y <= bottom; ++y)
        if (std::abs(int(gray.constScanLine(y)[x]) - ground) > 64) return true;
    return false;
}

// The box carried right along the ink that continues it, until a gap of `gap` pixels: the tail of a key
// the reader misread, or split off at a blank it imagined, lies within letter gaps of the rest. The top
// and bottom fifth of the box are left out, so an underline or a table rule does not carry it on.
QRect inkTail(const QImage& gray, QRect box, int gap) {
    const int top = std::max(0, box.top() + box.height() / 5), bottom = std::min(gray.height() - 1, box.bottom() - box.height() / 5);
    if (top > bottom || box.right() >= gray.width() - 1) return box;
    // The ground: the commonest level of the rows from the box on.
    std::array<int, 256> count{};
    const int reach = std::min(gray.width() - 1, box.right() + 4 * box.height());
    for (int y = top; y <= bottom; ++y)
        for (int x = box.left(); x <= reach; ++x) ++count[gray.constScanLine(y)[x]];
    const int ground = int(std::max_element(count.begin(), count.end()) - count.begin());
    int last = box.right();
    for (int x = box.right() + 1; x < gray.width() && x - last <= gap; ++x)
        if (inked(gray, x, top, bottom, ground)) last = x;
    box.setRight(last);
    return box;
}

// The boxes of a range united, over the rows where most of its letters lie: the reader now and then
// gives a letter a box that reaches into the lines above and below, and a box painted that tall hides
// words that hold no secret. Letters no taller than half again the median count whole.
QRect letterBox(const QList<QRect>& boxes, Range r) {
    QList<int> heights;
    for (qsizetype i = r.start; i < r.start + r.length && i < boxes.size(); ++i)
        if (!boxes[i].isNull()) heights.append(boxes[i].height());
    if (heights.isEmpty()) return QRect();
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    const int tallest = heights[heights.size() / 2] * 3 / 2 + 1;
    const QRect across = unite(boxes, r);
    QRect rows;
    for (qsizetype i = r.start; i < r.start + r.length && i < boxes.size(); ++i)
        if (!boxes[i].isNull() && boxes[i].height() <= tallest) rows |= boxes[i];
    return QRect(QPoint(across.left(), rows.top()), QPoint(across.right(), rows.bottom()));
}

// The boxes of the ranges to cover in one line.
QList<QRect> boxesOf(const TextRecognizer::BoxedLine& line, const QList<Range>& ranges, const QImage& gray) {
    QList<QRect> out;
    const std::optional<int> between = wordGap(line);
    for (const Range& r : ranges) {
        QRect box = letterBox(line.boxes, r);
        if (box.isNull()) continue;
        // Well inside a blank: one letter's width where the line shows no blank to measure.
        const int gap = between ? *between * 7 / 10 : int(0.6 * box.width() / std::max<qsizetype>(1, r.length));
        box = inkTail(gray, box, std::max(2, gap));
        out.append(box.adjusted(-boxMargin, -boxMargin, boxMargin, boxMargin));
    }
    return out;
}
}

namespace {
// A long token in a second reading must hold two capitals and two small letters: a second reading of a
// hash or a lower-case name adds its own stray capital often enough, a random key of 32 characters
// holds a dozen of each.
bool surelyMixed(QStringView token) {
    int upper = 0, lower = 0;
    for (QChar c : token) {
        upper += c >= 'A' && c <= 'Z';
        lower += c >= 'a' && c <= 'z';
    }
    return upper >= 2 && lower >= 2;
}

// The matches of the pattern table and the values of labelled secrets.
QList<Range> ruleRanges(const QString& line, const Rules& rules) {
    QList<Range> out;
    for (const QRegularExpression& e : rules.patterns) {
        for (auto it = e.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            out.append({m.capturedStart(), m.capturedLength()});
        }
    }
    for (auto it = rules.labeled.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedStart(1) >= 0) out.append({m.capturedStart(1), m.capturedLength(1)});
    }
    return out;
}

QList<Range> longTokens(const QString& line, const Rules& rules, bool again) {
    QList<Range> out;
    for (auto it = rules.longToken.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        if (mixed(m.capturedView()) && !hexLike(m.capturedView()) && !uuidShaped(m.capturedView()) &&
            (!again || surelyMixed(m.capturedView())))
            out.append({m.capturedStart(), m.capturedLength()});
    }
    return out;
}

QList<Range> rangesOf(const QString& line, const Rules& rules, bool again) {
    return ruleRanges(line, rules) + longTokens(line, rules, again);
}
}

QList<Range> ranges(const QString& line, const Rules& rules) { return rangesOf(line, rules, false); }

QList<Range> ranges(const QString& line) { return rules() ? ranges(line, *rules()) : QList<Range>(); }

namespace {
// Characters a key or address is made of, through which a match widens to the left. A label's colon,
// equals sign or quote stops it, so labels stay readable.
bool keyChar(QChar c) {
    if (c.unicode() >= 0x2E80) return false;
    return c.isLetterOrNumber() || QStringView(u"_-+/.%@~").contains(c);
}
// Anything but a blank or CJK text, through which a match widens to the right.
bool tailChar(QChar c) { return !c.isSpace() && c.unicode() < 0x2E80; }

const QList<QRegularExpression>& misread() {
    static const QList<QRegularExpression> rules = {
        // A token's segments with a dot misread as a blank, or a blank added beside a dot or comma.
        QRegularExpression(QStringLiteral("eyJ[A-Za-z0-9_\\-]{8,}(?: ?[.,·] ?| )[A-Za-z0-9_\\-]{8,}(?: ?[.,·] ?| )[A-Za-z0-9_\\-]{4,}")),
        // The opening line of a private key with its dashes read as other strokes or blanks misplaced.
        QRegularExpression(QStringLiteral("(?:[-–—_~=]{2,} ?)?BEGIN ?[A-Z ]*PRIVATE ?KEY ?[-–—_~=]*")),
        // An address with a blank read after one of its dots, as a link's underline makes the reader do.
        QRegularExpression(QStringLiteral("(?:[A-Za-z0-9_%+\\-]{1,20}\\. )?[A-Za-z0-9._%+\\-]+@[A-Za-z0-9\\-]+(?:\\. ?[A-Za-z0-9\\-]+)*\\. ?[A-Za-z]{2,}")),
        // An address between angle brackets (a mail header, a commit's author) whose @ the reader took for
        // letters: two dots or more, a domain's ending last, and no link.
        QRegularExpression(QStringLiteral("<(?![^<>]*//)[A-Za-z0-9_%+\\-]+(?:\\. ?[A-Za-z0-9_%+\\-]+)+\\. ?[A-Za-z]{2,6}>")),
    };
    return rules;
}

// A piece of a key the reader split off at an imagined blank: it holds a capital or a digit, or is a
// letter or two (a piece of small letters alone is a word).
bool keyPiece(QStringView v) {
    return !v.isEmpty() && (v.size() <= 2 || std::any_of(v.begin(), v.end(), [](QChar c) { return c.isUpper() || c.isDigit(); }));
}

// Where the pieces after `from`, each after one blank, end.
qsizetype joinPieces(const QString& line, qsizetype from) {
    static const QRegularExpression piece(QStringLiteral("\\G [A-Za-z0-9_\\-+/]+"));
    for (auto p = piece.match(line, from); p.hasMatch() && keyPiece(p.capturedView().mid(1)); p = piece.match(line, from))
        from = p.capturedEnd();
    return from;
}

// The characters of a key in a stretch, blanks left out.
qsizetype keyLength(QStringView v) { return v.size() - v.count(QChar(' ')); }

// Runs of 20 or more key characters, mixed and neither hash nor UUID, joined with the pieces on either
// side of them (the first may follow a label's = or :); those that come to 32 characters or more.
QList<Range> splitTokens(const QString& line) {
    static const QRegularExpression run(QStringLiteral("(?<![A-Za-z0-9_\\-+/])[A-Za-z0-9_\\-+/]{20,}"));
    static const QRegularExpression pieceBefore(QStringLiteral("(?<=^|[ =:])[A-Za-z0-9_\\-+/]+ $"));
    QList<Range> out;
    for (auto it = run.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        const QStringView v = m.capturedView();
        if (!mixed(v) || !surelyMixed(v) || hexLike(v) || uuidShaped(v)) continue;
        qsizetype start = m.capturedStart();
        for (auto p = pieceBefore.match(line.left(start)); p.hasMatch() && keyPiece(p.capturedView().chopped(1));
             p = pieceBefore.match(line.left(start)))
            start = p.capturedStart();
        const qsizetype end = joinPieces(line, m.capturedEnd());
        const QStringView joined = QStringView(line).mid(start, end - start);
        if (joined.size() > v.size() && keyLength(joined) >= 32) out.append({start, end - start});
    }
    return out;
}

// One stretch to cover; `longToken` when only the long-token rule asked for it.
struct Cover {
    Range range;
    bool longToken = false;
};

bool overlap(Range a, Range b) { return a.start < b.start + b.length && b.start < a.start + a.length; }

// Each match of `e` in `line`, or its `group` when it has one, that `keep` (when given) takes.
void coverMatches(QList<Cover>& out, const QString& line, const QRegularExpression& e, int group = 0,
                  bool (*keep)(QStringView) = nullptr) {
    for (auto it = e.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        if (!keep || keep(m.capturedView(group))) out.append(Cover{{m.capturedStart(group), m.capturedLength(group)}});
    }
}

QList<Cover> covers(const QString& line, bool again) {
    if (!rules()) return {};
    QList<Cover> out;
    for (Range r : ruleRanges(line, *rules())) out.append(Cover{r});
    for (Range r : longTokens(line, *rules(), again)) out.append(Cover{r, true});
    for (const QRegularExpression& e : misread()) coverMatches(out, line, e);
    // A password-like value (letters of both cases, a digit and a symbol) after a colon or an equals
    // sign: the label before it may be one the reader could not make out, as small Chinese labels are.
    static const QRegularExpression value(QStringLiteral("(?<=[=:：]|[=:：] )[^\\s\"',;]{8,}"));
    coverMatches(out, line, value, 0, [](QStringView v) {
        return mixed(v) && std::any_of(v.begin(), v.end(), [](QChar c) { return QStringView(u"!#$%&*?^~").contains(c); });
    });
    // A Chinese label whose colon the reader lost: the Latin run after it is the value.
    static const QRegularExpression bareLabel(QStringLiteral("(?:密码|口令|密钥)\\s*([^\\s:=\\x{2E80}-\\x{FFFF}][^\\s\\x{2E80}-\\x{FFFF}]{3,})"));
    coverMatches(out, line, bareLabel, 1);
    // A password label read with one of its two characters wrong (密钥 as 密铜, 口令 as 口今), before a
    // value of letters of both cases and digits.
    static const QRegularExpression nearLabel(QStringLiteral(
        "(?:[密口][\\x{4E00}-\\x{9FFF}]|[\\x{4E00}-\\x{9FFF}][钥码令])\\s*[:=：]\\s*([^\\s\"',;\\x{2E80}-\\x{FFFF}]{8,})"));
    coverMatches(out, line, nearLabel, 1, mixed);
    // A key with blanks the reader imagined inside it (the wide letters of a monospace font): a
    // documented prefix, then pieces that each hold a capital or a digit, or are a letter or two. The
    // reader also turns a prefix's underscore or hyphen into a blank, changes a letter's case, and reads
    // a 0 as @ or a J as ], so the prefix is taken loosely and its first piece whatever it holds.
    static const QRegularExpression keyStart(QStringLiteral(
        "(?<![A-Za-z0-9])(sk-|gh[pousr](?:_| _?)|github[_ ]{1,2}pat[_ ]*|(?i:gl)pat ?- ?|xox[abposr] ?- ?|AKIA|AIza"
        "|[sr]k[_ ](?i:live|test)[_ ]*|hf_)[^\\s\\x{2E80}-\\x{FFFF}]*"));
    for (auto it = keyStart.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        const qsizetype end = joinPieces(line, m.capturedEnd());
        if (keyLength(QStringView(line).mid(m.capturedEnd(1), end - m.capturedEnd(1))) >= 16)
            out.append(Cover{{m.capturedStart(), end - m.capturedStart()}});
    }
    // A long token with such blanks and no prefix: a run of 20 or more that is plainly a key, with the
    // pieces beside it, 32 or more in all.
    for (Range r : splitTokens(line)) out.append(Cover{r, true});
    for (Cover& c : out) {
        qsizetype start = c.range.start, end = c.range.start + c.range.length;
        while (start > 0 && keyChar(line[start - 1])) --start;
        while (end < line.size() && tailChar(line[end])) ++end;
        c.range = {start, end - start};
    }
    for (Cover& c : out)
        for (const Cover& other : out)
            if (c.longToken && !other.longToken && overlap(c.range, other.range)) c.longToken = false;
    // A stretch inside another adds no box: the rules overlap, and a split key matches piece by piece.
    const auto within = [](Range a, Range b) { return b.start <= a.start && a.start + a.length <= b.start + b.length; };
    QList<Cover> kept;
    for (qsizetype i = 0; i < out.size(); ++i) {
        bool inside = false;
        for (qsizetype j = 0; j < out.size() && !inside; ++j)
            inside = i != j && within(out[i].range, out[j].range) && (!within(out[j].range, out[i].range) || j < i);
        if (!inside) kept.append(out[i]);
    }
    return kept;
}
}

QList<Range> covered(const QString& line, bool again) {
    QList<Range> out;
    for (const Cover& c : covers(line, again)) out.append(c.range);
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
// Whether a closer reading of the place reads a hash or UUID there (hex digits of one case): a first
// reading of small letters gives such a run capitals and letters past 'f' often enough to make it look
// like a key, and the long-token rule leaves hashes alone.
bool hashReadCloser(const QRect& box, const QList<TextRecognizer::BoxedLine>& lines) {
    static const QRegularExpression run(QStringLiteral("[A-Za-z0-9\\-]{20,}"));
    for (const TextRecognizer::BoxedLine& l : lines) {
        if (!l.again) continue;
        for (auto it = run.globalMatch(l.text); it.hasNext();) {
            const auto m = it.next();
            if (!hexLike(m.capturedView())) continue;
            const QRect seen = unite(l.boxes, {m.capturedStart(), m.capturedLength()});
            if (seen.intersected(box).width() * 2 >= box.width()) return true;
        }
    }
    return false;
}
}

QList<QRect> boxesFor(const QList<TextRecognizer::BoxedLine>& lines, const QImage& image) {
    QList<QRect> boxes;
    QImage gray;
    for (const TextRecognizer::BoxedLine& line : lines) {
        // Ink no reading covers but shaped like a secret is covered as the engine found it.
        if (line.unread) {
            for (const QRect& run : line.boxes) boxes.append(run.adjusted(-boxMargin, -boxMargin, boxMargin, boxMargin));
            continue;
        }
        QList<Range> ranges;
        for (const Cover& c : covers(line.text, line.again))
            if (!c.longToken || line.again || !hashReadCloser(unite(line.boxes, c.range), lines)) ranges.append(c.range);
        if (ranges.isEmpty()) continue;
        if (gray.isNull()) gray = image.convertToFormat(QImage::Format_Grayscale8);
        boxes += boxesOf(line, ranges, gray);
    }
    return distinct(boxes);
}

std::optional<Masked> scanAndMask(const QImage& image, PrivacyScanCancellation* cancellation,
                                  const std::optional<QList<QRect>>& near) {
    if (!rules()) return std::nullopt;
    if (image.width() < 1 || image.height() < 1) return Masked{image, 0, {}};
    if (cancellation && cancellation->isCancelled()) return std::nullopt;
    auto request = std::make_shared<TextRecognizer::ReadStop>();
    if (cancellation && !cancellation->attach(request)) return std::nullopt;
    const auto lines = TextRecognizer::boxedLines(image, near, request);
    if (cancellation) cancellation->detach();
    if (!lines || (cancellation && cancellation->isCancelled())) return std::nullopt;

    const QList<QRect> boxes = boxesFor(*lines, image);
    if (boxes.isEmpty()) return Masked{image, 0, {}};
    QImage masked = paint(image, boxes);
    if (masked.isNull()) return std::nullopt;
    return Masked{masked, int(boxes.size()), boxes};
}

std::optional<Masked> checked(const QImage& image, std::shared_ptr<PrivacyScanCancellation> cancellation) {
    // Each later pass reads again only around what the previous one painted.
    const auto first = scanAndMask(image, cancellation.get());
    if (!first) return std::nullopt;
    if (first->count == 0) return first;
    const auto second = scanAndMask(first->image, cancellation.get(), first->boxes);
    if (!second) return std::nullopt;
    if (second->count == 0) return first;
    const auto third = scanAndMask(second->image, cancellation.get(), second->boxes);
    if (!third || third->count > 0) return std::nullopt;
    return Masked{second->image, first->count + second->count, first->boxes + second->boxes};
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
    const auto masked = checked(image);
    if (!masked) {
        const QString problem = engineProblem();
        return fail(problem.isEmpty() ? QStringLiteral("the scan failed") : problem);
    }
    if (masked->count < 1) return Redacted{};
    const auto bytes = pngBytes(masked->image);
    if (!bytes) return fail(QStringLiteral("the masked image cannot be encoded"));
    return Redacted{*bytes, masked->count};
}

}
