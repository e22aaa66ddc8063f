/*
 * Turns the history file, one JSON object per line, into records and finds the capture image that
 * belongs to each. load() reads the whole file and lists the screenshot folder once, then
 * fromLine() parses the non-empty lines against that list, and a final reversal puts the newest
 * line first. PointRecord::parse() reads both the time in a line and the stamp in an image name,
 * so the two can be compared in seconds. shown() and countsAsSuccessfulUse() need nothing but a
 * loaded record.
 */
#include "history/PointRecord.h"

#include "history/PointHistory.h"

#include "base/FigureLabel.h"
#include "base/InsideFolder.h"
#include "history/PointImageName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

// A line longer than this is no line we wrote; it is skipped like one that is not JSON.
constexpr qsizetype longestLine = 4 * 1024 * 1024;
// How long before a line was written its capture image can have been saved.
constexpr qint64 imageWindowSeconds = 60;

struct NamedImage {
    qint64 at;  // seconds since the epoch, from the name
    QString name;
};

// Accepts ASCII digits alone and answers -1 for anything else, so signs, blanks and digits of
// other scripts are refused. The caller must have checked that from + count lies within s. "07"
// goes 0, then 0 * 10 + 7 = 7.
int digits(QStringView s, qsizetype from, qsizetype count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = s[i];
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<qint64> integer(const QJsonValue& v) {
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // Up to 2^53, about 9.007e15, a double holds whole numbers exactly, so the cast below this
    // bound loses nothing. 3.0 gives 3, while 3.5 gives nothing.
    if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9.0e15) return std::nullopt;
    return qint64(d);
}

std::optional<double> number(const QJsonValue& v) {
    if (!v.isDouble()) return std::nullopt;
    return v.toDouble();
}

std::optional<bool> boolean(const QJsonValue& v) {
    if (!v.isBool()) return std::nullopt;
    return v.toBool();
}

QString string(const QJsonValue& v) { return v.isString() ? v.toString() : QString(); }

std::optional<QUuid> operation(const QJsonValue& v) {
    const QString s = string(v);
    // 36 characters is the hyphenated form without braces; QUuid::fromString() alone would also
    // take the braced one.
    if (s.size() != 36) return std::nullopt;
    const QUuid id = QUuid::fromString(s);
    if (id.isNull()) return std::nullopt;
    return id;
}

// Capture images in the folder, by the time in their names, oldest first; listing order among equals.
QList<NamedImage> pointImages(const InsideFolder& folder) {
    QList<NamedImage> images;
    if (folder.root().isEmpty()) return images;
    const QStringList names = QDir(folder.root()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Unsorted);
    for (const QString& name : names) {
        if (!name.endsWith(u".png")) continue;
        for (const QString& prefix : PointImageName::prefixes()) {
            if (!name.startsWith(prefix)) continue;
            // The 4 is the length of ".png". The prefix ends in a blank and so cannot overlap the
            // extension, which keeps the length from going negative; an empty stamp is refused by
            // parse().
            const QStringView stamp = QStringView(name).mid(prefix.size(), name.size() - prefix.size() - 4);
            if (const auto date = PointRecord::parse(stamp)) images.append({date->toSecsSinceEpoch(), name});
            // One matching prefix settles the name, so a file is not listed twice.
            break;
        }
    }
    std::stable_sort(images.begin(), images.end(), [](const NamedImage& a, const NamedImage& b) { return a.at < b.at; });
    return images;
}

// The newest capture image saved at most a minute before the line was written.
std::optional<QString> nearImage(const QList<NamedImage>& images, qint64 at) {
    // Needs images sorted by time. With images at 100, 130 and 130 and a line at 150, the newest
    // is 130, 20 seconds old, and the search below steps back to the first of the two. A line at
    // 190 gets nothing, because a gap of exactly 60 is already too long.
    auto after = std::upper_bound(images.begin(), images.end(), at, [](qint64 t, const NamedImage& i) { return t < i.at; });
    if (after == images.begin()) return std::nullopt;
    const qint64 newest = std::prev(after)->at;
    if (at - newest >= imageWindowSeconds) return std::nullopt;
    auto first = std::lower_bound(images.begin(), after, newest, [](const NamedImage& i, qint64 t) { return i.at < t; });
    return first->name;
}

std::optional<PointRecord> fromLine(QByteArrayView line, qint64 id, const InsideFolder& shots,
                                    const QList<NamedImage>& images) {
    // Length and encoding are checked before the line is copied and parsed.
    if (line.size() > longestLine || !line.isValidUtf8()) return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(line.toByteArray());
    if (!doc.isObject()) return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue time = o.value(QLatin1String("time"));
    if (!time.isString()) return std::nullopt;
    const auto date = PointRecord::parse(time.toString());
    if (!date) return std::nullopt;

    PointRecord r;
    r.id = id;
    r.date = *date;
    r.pasted = string(o.value(QLatin1String("pasted")));
    r.raw = string(o.value(QLatin1String("raw")));
    const QJsonValue place = o.value(QLatin1String("place"));
    if (place.isObject()) {
        const QJsonValue app = place.toObject().value(QLatin1String("app"));
        if (app.isString()) r.app = app.toString();
    }
    r.figure = integer(o.value(QLatin1String("figure")));
    const QJsonValue marks = o.value(QLatin1String("marks"));
    r.markCount = marks.isArray() ? marks.toArray().size() : 0;
    r.textSeconds = number(o.value(QLatin1String("text_s")));
    r.audioSeconds = number(o.value(QLatin1String("audio_s")));
    r.imageAndTextSent = boolean(o.value(QLatin1String("image_and_text_sent")));
    r.translated = boolean(o.value(QLatin1String("translated")));
    // A missing key reads as undefined, which does not equal false, so only an explicit false
    // counts here. A "fallback" key counts whatever its value.
    r.hasResultFailure = o.value(QLatin1String("text_result_success")) == QJsonValue(false) ||
                         o.contains(QLatin1String("fallback"));
    r.creditOperationID = operation(o.value(QLatin1String("credit_operation_id")));

    // A line that names its image is never matched by time, even when that name does not resolve.
    // The search by time is left for lines without a name whose figure or marks point to a
    // capture.
    const QJsonValue image = o.value(QLatin1String("image"));
    if (image.isString())
        r.image = shots.file(image.toString());
    else if (r.figure || r.markCount > 0)
        if (const auto name = nearImage(images, date->toSecsSinceEpoch())) r.image = shots.file(*name);
    return r;
}

// Unlike QString::trimmed() this stops at line breaks, so a line that ends in a carriage return
// keeps it.
QString trimmedBlanks(const QString& line) {
    qsizetype start = 0, end = line.size();
    auto blank = [](QChar c) { return c.isSpace() && c != u'\n' && c != u'\r' && c != QChar(0x2028) && c != QChar(0x2029); };
    while (start < end && blank(line[start])) ++start;
    while (end > start && blank(line[end - 1])) --end;
    return line.mid(start, end - start);
}

}  // namespace

std::optional<QDateTime> PointRecord::parse(QStringView s) {
    // The length test comes first because the index accesses here and in digits() depend on it. In
    // a stamp ending "14.07.09" the hour starts at index 11, the minute at 14 and the second at
    // 17.
    if (s.size() != 19 || s[4] != u'-' || s[7] != u'-' || s[10] != u' ' || s[13] != u'.' || s[16] != u'.')
        return std::nullopt;
    const int y = digits(s, 0, 4), mo = digits(s, 5, 2), d = digits(s, 8, 2);
    const int h = digits(s, 11, 2), mi = digits(s, 14, 2), sec = digits(s, 17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || sec < 0) return std::nullopt;
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    const QDateTime at(date, time);
    if (!at.isValid()) return std::nullopt;
    return at;
}

QList<PointRecord> PointRecord::load(const QString& file, const QString& shots) {
    if (!PointHistory::usable(QFileInfo(file).absolutePath())) return {};
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = f.readAll();
    // readAll() reports a failure only through error(); text read up to that point is dropped
    // rather than shown as a shortened history.
    if (f.error() != QFileDevice::NoError) return {};
    const InsideFolder folder(shots);
    const QList<NamedImage> images = pointImages(folder);

    QList<PointRecord> records;
    qint64 index = 0;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf('\n', from);
        if (end < 0) end = text.size();
        if (end > from) {
            // The number is taken before parsing, so a bad line uses one up and later ids do not
            // depend on whether it parses. Lines A, empty, broken, B give A the id 0 and B the id
            // 2, and the result is B, A.
            const qint64 id = index++;
            if (auto r = fromLine(QByteArrayView(text).sliced(from, end - from), id, folder, images))
                records.append(std::move(*r));
        }
        from = end + 1;
    }
    std::reverse(records.begin(), records.end());
    return records;
}

QString PointRecord::shown() const {
    QStringList lines = pasted.trimmed().split(u'\n');
    // Only the first line is tested. A label followed by "hello" shows "hello"; a label alone
    // leaves nothing, so the raw words are returned, untrimmed.
    if (!lines.isEmpty() && FigureLabel::isWhole(trimmedBlanks(lines.first()))) lines.removeFirst();
    const QString rest = lines.join(u'\n').trimmed();
    return rest.isEmpty() ? raw : rest;
}

// Tests pasted itself and not shown(), so a pasted text that is just a figure label still counts
// when there are raw words and no failure.
bool PointRecord::countsAsSuccessfulUse() const {
    return !hasResultFailure && !raw.trimmed().isEmpty() && !pasted.trimmed().isEmpty();
}
