#include "shots/Redactor.h"

#include "base/Palette.h"
#include "platform/TextRecognizer.h"
#include "shots/PrivacyScanCancellation.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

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
}

QList<Range> ranges(const QString& line, const Rules& rules) {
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
    for (auto it = rules.longToken.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        if (mixed(m.capturedView())) out.append({m.capturedStart(), m.capturedLength()});
    }
    return out;
}

QList<Range> ranges(const QString& line) { return rules() ? ranges(line, *rules()) : QList<Range>(); }

QImage paint(const QImage& image, const QList<QRect>& boxes) {
    QImage out = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (out.isNull()) return out;
    QPainter p(&out);
    if (!p.isActive()) return QImage();
    for (const QRect& box : boxes) p.fillRect(box, Palette::redact());
    p.end();
    return out;
}

std::optional<QByteArray> png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return std::nullopt;
    return bytes;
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

    QList<QRect> boxes;
    for (const TextRecognizer::BoxedLine& line : *lines) {
        for (const Range& r : ranges(line.text, *rules())) {
            const QRect box = unite(line.boxes, r);
            if (!box.isNull()) boxes.append(box.adjusted(-boxMargin, -boxMargin, boxMargin, boxMargin));
        }
    }
    boxes = distinct(boxes);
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

std::optional<Redacted> redact(const QByteArray& encoded) {
    QBuffer buffer;
    buffer.setData(encoded);
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    const auto masked = checked(image);
    if (!masked || masked->count < 1) return std::nullopt;
    const auto bytes = png(masked->image);
    if (!bytes) return std::nullopt;
    return Redacted{*bytes, masked->count};
}

}
