#include "app/HistoryWiring.h"

#include "account/Account.h"
#include "account/License.h"
#include "app/AppIcons.h"
#include "delivery/CreditRecoveryView.h"
#include "history/PointHistory.h"
#include "base/L.h"
#include "base/Prefs.h"
#include "delivery/Paster.h"
#include "history/RecordPorts.h"
#include "platform/Pasteboard.h"
#include "onboarding/SetupStrip.h"

namespace HistoryWiring {
namespace {
std::optional<QString> email() {
    const auto& me = Account::shared().me();
    return me ? std::optional<QString>(me->email) : std::nullopt;
}

// The recovery sheet's content for the signed-in account; nothing when it offers no durable results.
QWidget* recovery(const std::optional<QUuid>& operation) {
    const auto context = Account::shared().creditContext(false);
    if (!context) return nullptr;
    CreditRecoveryView::Ports ports;
    ports.storedToken = [] { return License::storedToken(); };
    ports.writeHistory = [](const CreditDeliveryResult& r) {
        const PointHistory::CreditResult result{lowerUuid(r.credit.operationID), r.raw, r.text, r.audioSamples};
        return PointHistory::completeCreditResult(result).problem == PointHistory::Problem::none;
    };
    ports.copyText = [](const QString& text) {
        Paster::put(std::nullopt, text.isEmpty() ? std::nullopt : std::optional<QString>(text), Pasteboard::general());
        Paster::clearBundle();
    };
    auto* view = new CreditRecoveryView(*context, operation, ports);
    view->profileChanged(email());
    QObject::connect(&Account::shared(), &Account::changed, view, [view] { view->profileChanged(email()); });
    return view;
}
}

void install() {
    RecordPorts& ports = RecordPorts::shared();
    ports.hold = [](const std::optional<QByteArray>& png, const QString& text) {
        Paster::hold(png, text, Pasteboard::general());
    };
    ports.appIcon = [](const QString& app) { return AppIcons::icon(app); };
    ports.triggerKeys = [] { return triggerKeys(); };
    ports.recovery = &recovery;
}

QString triggerKeys() { return SetupStrip::triggerKeys(); }
}
