#include "app/LiveCloud.h"

#include "account/Account.h"
#include "account/CloudToken.h"
#include "account/License.h"
#include "base/PointLog.h"
#include "delivery/CreditDeliveryJournal.h"
#include "net/NetState.h"
#include "speech/CloudStream.h"
#include "speech/CreditPointStream.h"
#include "speech/PointAPI.h"
#include "speech/Vocab.h"

bool LiveCloud::offlineConfirmed() { return NetState::offlineConfirmed(); }
void LiveCloud::warm() { PointAPI::warm(); }
bool LiveCloud::tokenRefused() { return License::denied().has_value(); }
bool LiveCloud::canOpenStream() { return CloudToken::read().has_value(); }

// The durable path when the account offers it, else the streaming path. A durable stream that cannot
// be made leaves the capture without cloud text rather than sending it where it would not survive.
std::shared_ptr<CaptureStream> LiveCloud::openStream(const std::optional<CapturePlace>& place, const QString& outputLanguage,
                                                     const QUuid& operation) {
    if (const auto context = Account::shared().creditContext(true)) {
        try {
            return CreditPointStream::make(*context, outputLanguage, operation, Vocab::words().join(','),
                                           Vocab::personalWords());
        } catch (const std::exception& e) {
            PointLog::write(QStringLiteral("持久结果: 没开成 (%1)").arg(QString::fromUtf8(e.what())));
            return nullptr;
        }
    }
    return CloudStream::make(place ? std::optional<QJsonObject>(place->json) : std::nullopt, outputLanguage, operation);
}

// An unreadable journal holds nothing the user could recover.
bool LiveCloud::journalHolds(const QUuid& operation) {
    const auto context = Account::shared().creditContext(false);
    if (!context) return false;
    try {
        return CreditDeliveryJournal(context->journalRoot, context->accountID).saved(operation).has_value();
    } catch (const std::exception& e) {
        PointLog::write(QStringLiteral("持久结果: 记录读不出 (%1)").arg(QString::fromUtf8(e.what())));
        return false;
    }
}
