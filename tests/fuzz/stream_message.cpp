// One text message from the cloud stream: decoded as the stream does (ready offer, result, error code).
#include "FuzzInput.h"
#include "base/JsonNumber.h"
#include "speech/CloudStream.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QJsonDocument doc = QJsonDocument::fromJson(FuzzInput::text(data, size).toUtf8());
    if (!doc.isObject()) return 0;
    const QJsonObject message = doc.object();
    (void)CloudStream::outputLanguages(message);
    (void)CloudStream::decodeResult(message, std::nullopt);
    (void)CloudStream::decodeResult(message, QStringLiteral("en"));
    (void)JsonNumber::whole(message.value("code"));
    (void)JsonNumber::within(message.value("end_at"), 9.0e15);
    return 0;
}
