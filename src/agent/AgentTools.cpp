#include "agent/AgentTools.h"

#include "agent/AgentAsk.h"
#include "agent/CallCancel.h"
#include "agent/ImageDiff.h"
#include "agent/SideBySide.h"
#include "platform/MainThread.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace AgentTools {
namespace {
constexpr int maxSide = 2000;
constexpr qsizetype maxBytes = 1000000;
// A figure file larger than this is not an image a capture wrote.
constexpr qint64 maxFileBytes = 64LL * 1024 * 1024;

const QString restartingText = QStringLiteral("Vorn Tide is restarting for an update. Retry after it reopens.");
const QString unsafeText = QStringLiteral("Image safety check failed; no original image was sent. Please retry.");
const QString noDisplayText = QStringLiteral(
    "Couldn't capture the original display. It may be disconnected, locked, asleep, or unavailable. Please make a new capture.");
const QString cropText = QStringLiteral("Couldn't crop the captured screen.");

struct Rule {
    QString tool, arg;
    int min, max;
};
const QList<Rule>& rules() {
    static const QList<Rule> list = {
        {"duzivo_latest", "count", 1, 5},
        {"duzivo_ask_user", "timeout_seconds", 10, 600},
        {"duzivo_capture", "capture", 1, 20},
        {"duzivo_compare", "capture", 1, 20},
    };
    return list;
}

QJsonObject property(const QString& type, const QString& description, std::optional<int> min = {}, std::optional<int> max = {}) {
    QJsonObject p{{"type", type}, {"description", description}};
    if (min) p["minimum"] = *min;
    if (max) p["maximum"] = *max;
    return p;
}

QJsonObject tool(const QString& name, const QString& description, const QJsonObject& properties,
                 const QJsonArray& required = {}) {
    QJsonObject schema{{"type", "object"}, {"properties", properties}};
    if (!required.isEmpty()) schema["required"] = required;
    return QJsonObject{{"name", name}, {"description", description}, {"inputSchema", schema}};
}

// An argument as the tools read it: the wrong type counts as absent.
int intArg(const QJsonObject& args, const QString& name, int fallback) {
    const QJsonValue v = args.value(name);
    return v.isDouble() ? int(std::lround(v.toDouble())) : fallback;
}

Result failure(const QString& message) { return Result{text(message), true, {}}; }

// Agents ask for the latest captures again and again, and decoding a full-screen figure costs more than
// the rest of the call: a figure's bytes seen lately give the block made of them then. The bytes are
// compared where they were read, so an unchanged figure costs no new copy of it.
std::optional<QJsonObject> figureBlock(const QByteArray& bytes) {
    static QList<std::pair<QByteArray, QJsonObject>> seen;
    for (const auto& [known, block] : seen)
        if (known == bytes) return block;
    const auto block = image(bytes);
    if (!block) return std::nullopt;
    seen.prepend({QByteArray(bytes.constData(), bytes.size()), *block});
    if (seen.size() > 5) seen.removeLast();
    return block;
}

// A figure file's bytes in one buffer kept from call to call: a fresh megabyte each time costs more
// in page faults than the read itself.
const QByteArray* readFigure(const QString& path) {
    static QByteArray buffer;
    QFile file(path);
    const qint64 size = file.size();
    if (size > maxFileBytes || !file.open(QIODevice::ReadOnly)) return nullptr;
    buffer.resize(size);
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.read(buffer.data() + done, size - done);
        if (n <= 0) break;
        done += n;
    }
    buffer.resize(done);
    return &buffer;
}

QString history() { return ports().historyDir(); }
QList<AgentRecord> recentRecords(int n) { return AgentRecord::recent(n, history(), ports().shotsFolder()); }

std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (file.size() > maxFileBytes || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

QByteArray encode(const QImage& image, const char* format, int quality) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) return {};
    return out;
}

// A picture for the result, to be made a block by made().
void addPicture(Result& r, QByteArray bytes) { r.pictures.append({r.blocks.size() + r.pictures.size(), std::move(bytes)}); }

// The result's pictures as image blocks in their places: with masking on, each through the safe export
// at the size it was taken, and only then scaled; nothing as soon as one cannot be checked. A picture
// that is no image is left out, as the tools always did.
QCoro::Task<std::optional<Result>> made(Result r, bool masking) {
    qsizetype left = 0;
    for (const Picture& picture : r.pictures) {
        QByteArray bytes = picture.bytes;
        if (masking) {
            const std::optional<QByteArray> masked = co_await ports().safeExport(bytes);
            if (!masked) co_return std::nullopt;
            bytes = *masked;
        }
        const auto block = masking ? image(bytes) : figureBlock(bytes);
        if (!block) {
            if (masking) co_return std::nullopt;
            ++left;
            continue;
        }
        r.blocks.insert(picture.at - left, *block);
    }
    r.pictures.clear();
    co_return r;
}

QCoro::Task<Result> dispatch(const QString& name, const QJsonObject& args, std::shared_ptr<CallCancel> cancel) {
    if (name == QLatin1String("duzivo_latest")) co_return co_await latest(intArg(args, "count", 1));
    if (name == QLatin1String("duzivo_ask_user"))
        co_return co_await ask(args.value("question").toString(), intArg(args, "timeout_seconds", 180), std::move(cancel));
    if (name == QLatin1String("duzivo_capture"))
        co_return co_await capture(intArg(args, "capture", 1), args.value("marks").isBool() ? args.value("marks").toBool() : true);
    if (name == QLatin1String("duzivo_compare")) co_return co_await compare(intArg(args, "capture", 1));
    co_return failure("Unknown tool " + name + ".");
}

bool isBase64(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' || u == '/' || u == '=';
    });
}

// One block in compact JSON, keys in the order Qt writes them. An image block is written directly: its
// Base64 needs no escaping, and Qt's writer spends longer on a figure's megabyte of it than the rest
// of the call takes.
QByteArray blockJson(const QJsonObject& block) {
    const QString mime = block.value("mimeType").toString();
    if (block.size() == 3 && block.value("type").toString() == QLatin1String("image") &&
        (mime == QLatin1String("image/png") || mime == QLatin1String("image/jpeg"))) {
        const QString data = block.value("data").toString();
        if (isBase64(data)) return R"({"data":")" + data.toLatin1() + R"(","mimeType":")" + mime.toLatin1() + R"(","type":"image"})";
    }
    return QJsonDocument(block).toJson(QJsonDocument::Compact);
}

QByteArray write(const Result& r) {
    QByteArray out = R"({"content":[)";
    for (qsizetype i = 0; i < r.blocks.size(); ++i) {
        if (i) out += ',';
        out += blockJson(r.blocks[i].toObject());
    }
    out += r.isError ? R"(],"isError":true})" : R"(],"isError":false})";
    return out;
}

// The last result with its bytes: an agent asking again for an unchanged capture gets the same bytes,
// shared rather than written anew.
QByteArray serialize(const Result& r) {
    static Result kept;
    static QByteArray bytes;
    if (bytes.isEmpty() || r.isError != kept.isError || r.blocks != kept.blocks) {
        bytes = write(r);
        kept = r;
    }
    return bytes;
}

QString percent(const char* format, double share) { return QString::asprintf(format, share * 100); }
}  // namespace

AgentPorts& ports() {
    static AgentPorts p;
    return p;
}

const QJsonArray& list() {
    static const QJsonArray tools = {
        tool("duzivo_latest",
             QString::fromUtf8("Get the user's most recent Vorn Tide Circle & Say captures: the screenshot with numbered marks "
                               "(1, 2, 3\u2026), what they said (already cleaned up and numbered to match the marks), the text "
                               "found under each mark, and which app/window it was in. Use when the user refers to what they "
                               "just showed or circled."),
             {{"count", property("integer", "How many recent captures (default 1).", 1, 5)}}),
        tool("duzivo_ask_user",
             "Ask the user to point at something on their screen. Vorn Tide shows your question at the bottom of the "
             "screen; the user holds their trigger key, circles one or more areas and says what they mean. Returns the "
             "screenshot with numbered marks and their words. Use instead of guessing which element or area they mean. "
             "Waits for the user (default 180 seconds).",
             {{"question", property("string", "Short question shown to the user, in the user's language.")},
              {"timeout_seconds", property("integer", "How long to wait (default 180).", 10, 600)}},
             QJsonArray{"question"}),
        tool("duzivo_capture",
             "Re-capture the same screen area the user circled in a recent capture, as it looks right now, with the same "
             "numbered marks. Use after you change something to see the current state of exactly that spot.",
             {{"capture", property("integer", "Which capture: 1 = the latest (default).", 1, 20)},
              {"marks", property("boolean", "Draw the numbered marks (default true).")}}),
        tool("duzivo_compare",
             "Before/after check for a fix: puts the area from a recent capture (before) next to the same area as it "
             "looks now (after), with the same numbered marks, and reports how much each marked spot changed. Use after "
             "making a change, and show the result to the user.",
             {{"capture", property("integer", "Which capture to compare against: 1 = the latest (default).", 1, 20)}}),
    };
    return tools;
}

std::optional<QString> validationError(const QString& name, const QJsonObject& args) {
    for (const Rule& r : rules()) {
        if (r.tool != name || !args.contains(r.arg)) continue;
        const QJsonValue v = args.value(r.arg);
        const double d = v.toDouble();
        if (!v.isDouble() || !(d >= r.min && d <= r.max) || std::round(d) != d)
            return QStringLiteral("Invalid %1: expected an integer from %2 to %3.").arg(r.arg).arg(r.min).arg(r.max);
    }
    if (name == QLatin1String("duzivo_capture") && args.contains("marks") && !args.value("marks").isBool())
        return QStringLiteral("Invalid marks: expected a boolean.");
    return std::nullopt;
}

QJsonArray text(const QString& message) { return QJsonArray{QJsonObject{{"type", "text"}, {"text", message}}}; }

std::optional<QJsonObject> image(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    QImage picture = reader.read();
    if (picture.isNull()) return std::nullopt;
    const bool tooLarge = std::max(picture.width(), picture.height()) > maxSide;
    QByteArray data = bytes;
    QString mime = format == "jpeg" ? QStringLiteral("image/jpeg") : QStringLiteral("image/png");
    if (tooLarge) picture = picture.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (tooLarge || (format != "png" && format != "jpeg")) {
        data = encode(picture, "PNG", -1);
        mime = QStringLiteral("image/png");
    }
    if (data.isEmpty() || data.size() > maxBytes) {
        // JPEG has no alpha: flatten on white first. Lower the quality, then the size.
        QImage flat(picture.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        {
            QPainter painter(&flat);
            painter.drawImage(0, 0, picture);
        }
        mime = QStringLiteral("image/jpeg");
        for (int quality : {80, 60, 40}) {
            data = encode(flat, "JPEG", quality);
            if (!data.isEmpty() && data.size() <= maxBytes) break;
        }
        while ((data.isEmpty() || data.size() > maxBytes) && flat.width() > 16 && flat.height() > 16) {
            flat = flat.scaled(flat.size() * 0.7, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            data = encode(flat, "JPEG", 60);
        }
        if (data.isEmpty() || data.size() > maxBytes) return std::nullopt;
    }
    return QJsonObject{{"type", "image"}, {"data", QString::fromLatin1(data.toBase64())}, {"mimeType", mime}};
}

QCoro::Task<QByteArray> run(QString name, QJsonObject args, std::shared_ptr<CallCancel> cancel) {
    assertMainThread();
    const auto work = ports().beginWork();
    if (!work) co_return serialize(failure(restartingText));
    Result result;
    try {
        if (const auto message = validationError(name, args)) result = failure(*message);
        else result = co_await dispatch(name, args, std::move(cancel));
        ports().log("AI 终端调用 " + name + (result.isError ? " 没成" : ""));
        const bool masking = ports().masking();
        const std::optional<Result> finished = co_await made(result, masking);
        result = finished ? *finished : failure(unsafeText);
    } catch (...) {
        // A tool never throws to the socket; an image that was not checked never leaves.
        result = failure(unsafeText);
    }
    ports().endWork(*work);
    co_return serialize(result);
}

QCoro::Task<Result> latest(int count) {
    const QList<AgentRecord> records = recentRecords(std::clamp(count, 1, 5));
    if (records.isEmpty()) co_return failure("No Circle & Say captures yet.");
    Result r;
    for (qsizetype i = 0; i < records.size(); ++i) {
        r.blocks.append(text(QStringLiteral("Capture %1 \u2014 ").arg(i + 1) + records[i].summary()).first());
        if (!records[i].imagePath) continue;
        const QByteArray* bytes = readFigure(*records[i].imagePath);
        if (!bytes) continue;
        addPicture(r, *bytes);
    }
    co_return r;
}

QCoro::Task<Result> ask(QString question, int timeoutSeconds, std::shared_ptr<CallCancel> cancel) {
    question = question.trimmed();
    if (question.isEmpty()) co_return failure("question is empty.");
    const int timeout = std::clamp(timeoutSeconds, 10, 600);
    const AgentAsk::Outcome outcome = co_await AgentAsk::shared().ask(question, timeout, std::move(cancel));
    switch (outcome.kind) {
    case AgentAsk::Kind::timedOut:
        co_return failure(QStringLiteral("The user did not answer within %1 seconds.").arg(timeoutSeconds));
    case AgentAsk::Kind::busy:
        co_return failure("Another question is already waiting for the user.");
    case AgentAsk::Kind::failed:
        co_return failure("The user's screen capture could not be safely completed. Please ask them to try again.");
    case AgentAsk::Kind::withdrawn:  // nobody is left to read it
        co_return failure("The question was withdrawn.");
    case AgentAsk::Kind::answered:
        break;
    }
    const AgentAsk::Answer& a = outcome.answer;
    QStringList paragraphs{QStringLiteral("The user answered by pointing at their screen."),
                           a.text.isEmpty() ? QStringLiteral("They didn't say anything.") : "What they said:\n" + a.text};
    const QJsonDocument marks = QJsonDocument::fromJson(a.marks);
    if (marks.isArray())
        if (const auto lines = AgentRecord::markLines(marks.array())) paragraphs << "Marks:\n" + *lines;
    Result r{text(paragraphs.join("\n\n")), false, {}};
    if (!a.image.isEmpty()) addPicture(r, a.image);
    co_return r;
}

QCoro::Task<std::optional<AgentGrab>> grab(AgentRecord::Spot spot) {
    if (!spot.display) co_return std::nullopt;
    std::optional<AgentGrab> shot = co_await ports().grab(*spot.display);
    if (!shot || shot->image.isNull() || !ports().masking()) co_return shot;
    const std::optional<QByteArray> masked = co_await ports().safeExport(encode(shot->image, "PNG", -1));
    if (!masked) co_return std::nullopt;
    const QImage image = QImage::fromData(*masked);
    if (image.isNull()) co_return std::nullopt;
    co_return AgentGrab{image, shot->size};
}

QCoro::Task<Result> capture(int index, bool drawMarks) {
    const QList<AgentRecord> records = recentRecords(index);
    if (records.size() < index || !records[index - 1].spot)
        co_return failure(QStringLiteral("No capture %1 with a circled area to re-capture.").arg(index));
    const AgentRecord record = records[index - 1];
    const auto shot = co_await grab(*record.spot);
    if (!shot) co_return failure(noDisplayText);
    const auto png = ports().renderArea(shot->image, shot->size, record.spot->marks, drawMarks);
    if (!png) co_return failure(cropText);
    QString message = QStringLiteral("Current state of the area from capture %1 (%2).").arg(index).arg(record.when);
    if (shot->size != record.spot->screenSize)
        message += " The screen size changed since then, so the area may not line up exactly.";
    Result r{text(message), false, {}};
    addPicture(r, *png);
    co_return r;
}

QCoro::Task<Result> compare(int index) {
    const QList<AgentRecord> records = recentRecords(index);
    const AgentRecord* record = records.size() >= index ? &records[index - 1] : nullptr;
    std::optional<QByteArray> raw, figure;
    if (record && record->spot && record->spot->rawPath) raw = readFile(*record->spot->rawPath);
    if (raw && record->imagePath) figure = readFile(*record->imagePath);
    if (!figure)
        co_return failure(QStringLiteral("Capture %1 has no saved area to compare (it was made before this feature, "
                                         "or had no marks).").arg(index));
    const AgentRecord::Spot spot = *record->spot;
    const QString when = record->when;
    const std::optional<QString> place = record->place;
    const auto shot = co_await grab(spot);
    if (!shot) co_return failure(noDisplayText);
    const auto plain = ports().renderArea(shot->image, shot->size, spot.marks, false);
    const auto marked = ports().renderArea(shot->image, shot->size, spot.marks, true);
    if (!plain || !marked) co_return failure(cropText);

    const auto diff = ImageDiff::from(*raw, *plain);
    QStringList lines{"Before = what the user circled " + when + (place ? " in " + *place : QString()) +
                      ". After = the same area right now."};
    bool markChanged = false;
    for (const AgentMark& mark : spot.marks) {
        QRectF box = mark.rect;
        if (box.width() == 0 && box.height() == 0) box = QRectF(box.x() - 120, box.y() - 40, 240, 80);
        const QRectF region((box.x() - spot.crop.x()) * spot.scale, (box.y() - spot.crop.y()) * spot.scale,
                            box.width() * spot.scale, box.height() * spot.scale);
        const double share = diff ? diff->changed(region) : -1;
        const QString status = share < 0 ? "couldn't compare" : share < 0.005 ? "no visible change" : "changed";
        markChanged = markChanged || share >= 0.005;
        lines << QStringLiteral("Mark %1: ").arg(mark.number) + status +
                     (share >= 0 ? percent(" (%.1f%% of its pixels differ)", share) : QString());
    }
    if (diff) {
        const double whole = diff->changed();
        lines << percent("Whole area: %.1f%% of pixels differ.", whole);
        // A small marked spot can change while the wide area around it stays under the threshold:
        // then something did change, and saying otherwise would send the agent off to rebuild.
        if (whole < 0.005 && !markChanged)
            lines << QString::fromUtf8("Nothing visibly changed \u2014 the fix may not be running yet (rebuild, reload or relaunch first).");
    }
    if (shot->size != spot.screenSize)
        lines << "The screen size changed since the capture, so the areas may not line up exactly.";
    Result r{text(lines.join('\n')), false, {}};
    if (const auto picture = SideBySide::make(*figure, *marked)) addPicture(r, *picture);
    co_return r;
}
}
