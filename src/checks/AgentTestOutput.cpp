/*
 * Turns an agent tool's JSON reply into terminal text and image files. The mode awaits the tool,
 * then passes the raw reply to the printer, which walks the content blocks in order, writing text
 * to the stream and decoded images to the folder. A failed image write changes the returned status
 * but does not stop the walk, so later blocks and the isError line still appear.
 */
#include "checks/AgentTestOutput.h"

#include "base/Paths.h"
#include "app/RenderOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include <cstdio>

namespace AgentTestOutput {
namespace {
// A JSON value as printed on the isError line; "?" when the reply has none.
QString valueText(const QJsonValue& v) {
    if (v.isUndefined()) return QStringLiteral("?");
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isString()) return v.toString();
    // A JSON document holds only an array or an object at its top, so the value is wrapped in an
    // array and the brackets are cut off again: 5 becomes "[5]", then "5".
    const QByteArray json = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}
}  // namespace

QJsonObject arguments(const std::optional<QString>& text) {
    if (!text) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject();
}

int print(const QByteArray& reply, const QString& folder, QTextStream& out) {
    const QJsonObject object = QJsonDocument::fromJson(reply).object();
    const QJsonArray content = object.value("content").toArray();
    int status = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const QJsonObject block = content[i].toObject();
        if (block.value("text").isString()) out << block.value("text").toString() << "\n";
        if (!block.value("data").isString()) continue;
        const auto bytes = QByteArray::fromBase64Encoding(block.value("data").toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes) continue;
        const QString ext = block.value("mimeType").toString() == QLatin1String("image/jpeg") ? "jpg" : "png";
        // The number is the block's index in the content, not a count of images: a text block
        // followed by an image gives dovrin-agent-1.
        const QString path = QStringLiteral("%1/dovrin-agent-%2.%3").arg(folder).arg(i).arg(ext);
        // Pushes out the text so far, so that it comes before a write failure's message on stderr.
        out.flush();
        if (folder.isEmpty() || !RenderOutput::write(path, *bytes)) {
            status = RenderOutput::status(false, path);
            continue;
        }
        out << "[图] " << path << " " << bytes.decoded.size() << " 字节\n";
    }
    out << "isError: " << valueText(object.value("isError")) << "\n";
    out.flush();
    return status;
}

QCoro::Task<int> run(Mode::Call call, Tool tool) {
    const QByteArray reply = co_await tool(call.params.value(0), arguments(call.after(2)));
    QTextStream out(stdout);
    co_return print(reply, Paths::privateTemp(), out);
}

}
