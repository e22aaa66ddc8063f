// The masking opt-in and its warm-up and budgets, first of the run: masking stays off unless the user
// chose it (the retired key is no choice), off runs no scan and no maintenance, the warm-up waits for
// work in flight, and a scan gets the long budget only until the engine has proved itself. With an
// account test folder, also the sign-in link's device identity.
#include "account/License.h"
#include "account/WebLogin.h"
#include "base/Prefs.h"
#include "base/UpdateSafety.h"
#include "checks/reliability/ReliabilityRun.h"
#include "checks/reliability/ScanProbe.h"
#include "shots/PrivacyPreparation.h"
#include "shots/ShotExport.h"

#include <QJsonValue>
#include <QThread>
#include <QUrlQuery>

namespace {
const QString legacyKey = QStringLiteral("redactSecrets");

void restore(const QString& key, const QJsonValue& saved) {
    if (saved.isUndefined())
        Prefs::store().remove(key);
    else
        Prefs::store().setValue(key, saved);
}

void signInLink(ReliabilityRun& run) {
    const QUrl url = WebLogin::loginURL(QStringLiteral("synthetic-state"), QStringLiteral("synthetic-challenge"));
    const QUrlQuery query(url);
    const bool ok = url.isValid() && url.path() == QLatin1String("/login") && query.hasQueryItem("device_id") &&
                    query.queryItemValue("device_id") == License::deviceID();
    run.check(ok, "browser login and analytics share the existing authorization device ID");
}

// Sleeps on the scan thread, then gives one byte.
std::function<std::optional<QByteArray>()> slow(char byte) {
    return [byte]() -> std::optional<QByteArray> {
        QThread::msleep(60);
        return QByteArray(1, byte);
    };
}

QCoro::Task<> optIn(ReliabilityRun& run) {
    Prefs::store().remove(Prefs::Key::privacyMaskOptIn);  // the harness puts the user's value back
    run.check(!Prefs::redactSecrets(), "privacy masking defaults off without a saved choice");
    const QJsonValue legacy = Prefs::store().value(legacyKey);
    Prefs::store().setValue(legacyKey, true);
    const bool stillOff = !Prefs::redactSecrets();
    restore(legacyKey, legacy);
    run.check(stillOff, "legacy default-on preference is not treated as explicit opt-in");

    auto probe = std::make_shared<ScanProbe>();
    std::function<std::optional<QByteArray>()> operation = [probe]() -> std::optional<QByteArray> {
        probe->set();
        return QByteArray(1, '\x01');
    };
    const std::optional<QByteArray> scanned = co_await ShotExport::scanned<QByteArray>(operation);
    run.check(!scanned && !probe->value(), "disabled privacy runs no scan operation");
}

void warmUp(ReliabilityRun& run) {
    PrivacyPreparation preparation;
    using Status = PrivacyPreparation::Status;
    preparation.start();
    preparation.tick();
    run.check(preparation.status() == Status::disabled && preparation.completedChecks() == 0,
              "disabled privacy performs no maintenance");
    Prefs::setRedactSecrets(true);
    const std::optional<QUuid> work = UpdateSafety::begin();
    preparation.setEnabled(true);
    run.check(preparation.status() == Status::waiting, "privacy preparation defers while a user operation is active");
    Prefs::setRedactSecrets(false);
    preparation.setEnabled(false);
    if (work) UpdateSafety::end(*work);
    preparation.tick();
    run.check(preparation.status() == Status::disabled && preparation.completedChecks() == 0,
              "closing privacy disables deferred checks");
}

QCoro::Task<> budgets(ReliabilityRun& run) {
    Prefs::setRedactSecrets(true);  // on for the rest of the run; the harness restores the user's value
    PrivacyScanReadiness cold(0.4, 0.02);
    const std::optional<QByteArray> first = co_await ShotExport::scanned<QByteArray>(&cold, slow('\x01'));
    run.check(first == QByteArray(1, '\x01'), "cold privacy preparation can exceed the normal scan budget");
    const std::optional<QByteArray> second = co_await ShotExport::scanned<QByteArray>(&cold, slow('\x02'));
    run.check(!second, "prepared privacy scans retain the normal bounded deadline");
    PrivacyScanReadiness failing(0.4, 0.02);
    std::function<std::optional<QByteArray>()> empty = [] { return std::optional<QByteArray>(); };
    const std::optional<QByteArray> none = co_await ShotExport::scanned<QByteArray>(&failing, empty);
    run.check(!none && failing.needsPreparation(), "failed privacy work never marks models prepared");
    // The late second scan still holds the scan thread; the next family starts after it.
    ShotExport::scanPool().waitForDone();
}
}  // namespace

namespace ReliabilityFamilies {
QCoro::Task<> privacyMasking(ReliabilityRun& run) {
    if (run.testDir) signInLink(run);
    co_await optIn(run);
    warmUp(run);
    co_await budgets(run);
}
}  // namespace ReliabilityFamilies
