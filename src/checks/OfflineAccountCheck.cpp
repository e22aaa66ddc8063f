/*
 * Steps an isolated network state through offline, online and offline, and at each step compares
 * the sign-in gate with what a guest or a member should get. The results are gathered first and
 * judged together, so a run prints a single verdict line.
 */
#include "checks/OfflineAccountCheck.h"

#include "account/Account.h"
#include "account/License.h"
#include "base/Offscreen.h"
#include "net/NetState.h"

#include <cstdio>

namespace OfflineAccountCheck {

namespace {
constexpr auto memberToken = "mockup-airgapped-ticket";

// What Account::gate() lets through.
bool gatePasses() { return Account::shared().allowed() || NetState::offlineConfirmed(); }

int verdict(bool pass, const QString& kind) {
    if (pass) std::printf("PASS isolated account: %s, offline/online/offline\n", kind.toUtf8().constData());
    else std::printf("FAIL isolated account: %s\n", kind.toUtf8().constData());
    std::fflush(stdout);
    return pass ? 0 : 1;
}
}  // namespace

int run(const QString& kind) {
    Offscreen::active = true;
    const bool member = kind == QLatin1String("member");
    // The ticket is stored before Account is first consulted below, so that signedIn can reflect
    // it.
    if (member && !License::save(QString::fromLatin1(memberToken))) return verdict(false, kind);

    NetState::PathState& net = NetState::isolatedState();
    net.update(NetState::Availability::offline);
    const bool signedIn = Account::shared().signedIn();
    const bool offlineRule = gatePasses() && NetState::offlineConfirmed();

    net.update(NetState::Availability::online);
    // Online, the offline exemption is gone: the gate must open for a member and stay shut for a
    // guest.
    const bool onlineRule = !NetState::offlineConfirmed() && gatePasses() == member;

    // Going offline a second time shows that the online spell left nothing behind that shuts the
    // gate.
    net.update(NetState::Availability::offline);
    const bool offlineAgain = gatePasses() && NetState::offlineConfirmed();

    return verdict(offlineRule && onlineRule && offlineAgain && signedIn == member, kind);
}

}  // namespace OfflineAccountCheck
