/*
 * Turns lines of history.jsonl into records that agents can read. recent() reads the end of the
 * file in growing pieces, newestIn() walks each piece backwards, and from() checks one line and
 * builds its text, picture, place and Spot. File names taken from a line must pass a check before
 * they are joined to a folder. summary() and markLines() then put a record into plain text.
 */
#include "agent/AgentRecord.h"

#include "base/FigureLabel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <cmath>

namespace {
// A history file far past any real one is not read at all: agents get "no captures".
constexpr qint64 maxHistoryBytes = 512LL * 1024 * 1024;
// The end of the history read first: the newest records of any ordinary history.
constexpr qint64 firstTailBytes = 64 * 1024;

// All or nothing: one entry that is not a finite number, or a length other than `count`, rejects
// the whole array.
std::optional<QList<double>> numbers(const QJsonValue& v, std::optional<int> count = std::nullopt) {
    if (!v.isArray()) return std::nullopt;
    QList<double> out;
    for (const QJsonValue& n : v.toArray()) {
        if (!n.isDouble() || !std::isfinite(n.toDouble())) return std::nullopt;
        out << n.toDouble();
    }
    if (count && out.size() != *count) return std::nullopt;
    return out;
}

// A whole number within the range, or nothing.
std::optional<qint64> whole(const QJsonValue& v, double min, double max) {
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // The range is tested before the cast, because converting a double that does not fit the
    // integer type is undefined.
    if (!std::isfinite(d) || d != std::trunc(d) || d < min || d > max) return std::nullopt;
    return qint64(d);
}

// A name inside a folder: no separators, no parent steps. Tampered lines must not reach other files.
bool plainName(const QString& name) {
    return !name.isEmpty() && !name.contains('/') && !name.contains('\\') && name != "." && name != "..";
}

// "raw/<plain name>.png" and nothing else.
std::optional<QString> rawRelative(const QString& rel) {
    if (!rel.startsWith(QLatin1String("raw/")) || !rel.endsWith(QLatin1String(".png"))) return std::nullopt;
    const QString name = rel.mid(4);
    if (!plainName(name) || name.contains(QLatin1String(".."))) return std::nullopt;
    return rel;
}

// When the first line is nothing but a figure label it is dropped, leaving the user's words. Text
// that held just the label becomes empty, which from() treats as nothing said.
QString spokenText(const QString& pasted) {
    QStringList lines = pasted.trimmed().split('\n');
    if (!lines.isEmpty() && FigureLabel::whole() && FigureLabel::isWhole(lines.first().trimmed()))
        lines.removeFirst();
    return lines.join('\n').trimmed();
}

// One value that is not a string discards the whole place. An app "Files" with a title "Notes"
// gives "Files · Notes".
std::optional<QString> placeOf(const QJsonValue& v) {
    if (!v.isObject()) return std::nullopt;
    const QJsonObject o = v.toObject();
    for (const QJsonValue& value : o)
        if (!value.isString()) return std::nullopt;
    QStringList parts;
    if (o.contains("app")) parts << o.value("app").toString();
    if (o.contains("title")) parts << o.value("title").toString();
    return parts.join(QStringLiteral(" · "));
}

// Up to n records from the lines of `bytes`, newest (last) first; unless the bytes start the file,
// their first line may be cut and is left out.
QList<AgentRecord> newestIn(const QByteArray& bytes, bool wholeFile, int n, const QString& historyDir,
                            const QString& shotsFolder) {
    QList<AgentRecord> out;
    const qsizetype first = wholeFile ? 0 : bytes.indexOf('\n') + 1;
    qsizetype end = bytes.size();
    while (end > first && out.size() < n) {
        // `end` is the newline that closes the current line, or the end of the bytes. For "a\nb\n"
        // it goes 4, 3, 1, -1, giving an empty piece, then "b", then "a". The loop condition keeps
        // end - 1 from going negative, which Qt would take as counting from the back.
        const qsizetype start = std::max(first, bytes.lastIndexOf('\n', end - 1) + 1);
        const QByteArray line = bytes.mid(start, end - start);
        end = start - 1;
        if (line.trimmed().isEmpty()) continue;
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        // Broken lines, such as a half-written last one, are passed over and do not count towards
        // n.
        if (!doc.isObject()) continue;
        if (auto r = AgentRecord::from(doc.object(), historyDir, shotsFolder)) out << *r;
    }
    return out;
}
}  // namespace

std::optional<AgentRecord::Spot> AgentRecord::Spot::from(const QJsonObject& e, const QString& historyDir) {
    const auto screen = numbers(e.value("screen_pt"), 2);
    const auto crop = numbers(e.value("crop"), 4);
    const QJsonValue scale = e.value("scale");
    if (!screen || !crop || !scale.isDouble() || !e.value("pts").isArray()) return std::nullopt;
    Spot s;
    // Every point is checked before any is used: one that is not an array of finite numbers
    // rejects the Spot, and the later loop can dereference numbers(p) without a test.
    for (const QJsonValue& p : e.value("pts").toArray())
        if (!numbers(p)) return std::nullopt;
    s.screenSize = QSizeF((*screen)[0], (*screen)[1]);
    s.crop = QRectF((*crop)[0], (*crop)[1], (*crop)[2], (*crop)[3]);
    s.scale = scale.toDouble();
    for (const QJsonValue& p : e.value("pts").toArray()) {
        const QList<double> v = *numbers(p);
        // A numeric point of another length is merely skipped. The bound on the first value keeps
        // the cast to qint64 within range.
        if (v.size() != 5 || std::abs(v[0]) > 9e15) continue;
        s.marks << AgentMark{qint64(std::trunc(v[0])), QRectF(v[1], v[2], v[3], v[4])};
    }
    if (const auto d = whole(e.value("display"), 0, 4294967295.0)) s.display = quint32(*d);
    std::optional<QString> rel;
    // A string in "raw_image" settles the matter: if it fails the path check, "raw" is not tried
    // and rawPath stays unset.
    if (e.value("raw_image").isString()) rel = rawRelative(e.value("raw_image").toString());
    else if (e.value("raw").isString()) rel = rawRelative(e.value("raw").toString());
    if (rel) s.rawPath = QDir(historyDir).filePath(*rel);
    return s;
}

std::optional<AgentRecord> AgentRecord::from(const QJsonObject& e, const QString& historyDir, const QString& shotsFolder) {
    AgentRecord r;
    r.text = spokenText(e.value("pasted").toString());
    if (e.value("image").isString() && plainName(e.value("image").toString()) && !shotsFolder.isEmpty()) {
        const QString path = QDir(shotsFolder).filePath(e.value("image").toString());
        // The path is kept only if the file exists now, so a deleted screenshot leaves a record
        // with text alone.
        if (QFileInfo(path).isFile()) r.imagePath = path;
    }
    // A record needs a picture or some words; with neither, the line is skipped.
    if (!r.imagePath && r.text.isEmpty()) return std::nullopt;
    const QString time = e.value("time").toString();
    // The first 16 characters are kept and their dots become colons, so a time ending in "14.30"
    // there reads "14:30". A shorter value is passed on unchanged.
    r.when = time.size() > 15 ? time.left(16).replace('.', ':') : time;
    r.place = placeOf(e.value("place"));
    r.marks = e.value("marks").toArray();
    // A line without usable geometry still makes a record; it just has no Spot.
    r.spot = Spot::from(e, historyDir);
    return r;
}

QList<AgentRecord> AgentRecord::recent(int n, const QString& historyDir, const QString& shotsFolder) {
    QList<AgentRecord> out;
    if (n <= 0 || historyDir.isEmpty()) return out;
    QFile file(QDir(historyDir).filePath(QStringLiteral("history.jsonl")));
    // A missing file has size 0 and then fails to open, so it gives an empty list like an empty
    // history does.
    const qint64 size = file.size();
    if (size > maxHistoryBytes || !file.open(QIODevice::ReadOnly)) return out;
    // Newest last: only the file's end is read, growing until it holds enough records, since agents
    // ask for the newest few of a history that only grows.
    for (qint64 tail = std::min(size, firstTailBytes);; tail = std::min(size, tail * 4)) {
        if (!file.seek(size - tail)) return out;
        const QByteArray bytes = file.read(tail);
        // Each round parses its larger piece afresh and replaces the list, so nothing is listed
        // twice. A 100 KiB file is read as 64 KiB and then, if that held too few records, in full.
        out = newestIn(bytes, tail == size, n, historyDir, shotsFolder);
        // A short read means the file shrank meanwhile; stopping there keeps the loop from chasing
        // a size that is no longer true.
        if (out.size() >= n || tail == size || bytes.size() < tail) return out;
    }
}

// A mark without a whole number "n" is left out, as nobody could refer to it. Number 2 with the
// text Save gives: 2: text there: "Save".
std::optional<QString> AgentRecord::markLines(const QJsonArray& marks) {
    QStringList lines;
    for (const QJsonValue& v : marks) {
        const QJsonObject m = v.toObject();
        const auto n = whole(m.value("n"), -9e15, 9e15);
        if (!n) continue;
        const QJsonValue ocr = m.value("ocr");
        lines << QString::number(*n) + ": " +
                     (ocr.isString() ? "text there: \"" + ocr.toString() + "\"" : QStringLiteral("(no text read)"));
    }
    // Nothing, rather than an empty string, lets summary() leave out its "Marks:" heading.
    if (lines.isEmpty()) return std::nullopt;
    return lines.join('\n');
}

QString AgentRecord::summary() const {
    QStringList lines{place ? when + " in " + *place : when};
    lines << (text.isEmpty() ? QStringLiteral("(nothing was said)") : "What they said:\n" + text);
    if (const auto m = markLines(marks)) lines << "Marks:\n" + *m;
    return lines.join('\n');
}
