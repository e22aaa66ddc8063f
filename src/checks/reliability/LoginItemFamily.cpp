// The launch-at-login switch over a simulated desktop: it shows what the desktop reports, registers
// only on a real change, explains a failure and never shows an unconfirmed registration as on.
#include "app/LoginItem.h"
#include "checks/reliability/ReliabilityRun.h"

#include <memory>

namespace {
using Status = LoginItem::Status;

// What the simulated desktop reports and how its next change behaves.
struct Desktop {
    Status reported = Status::notRegistered;
    int calls = 0;
    bool fail = false;     // the next change is refused
    bool pending = false;  // the next change is accepted but not applied

    bool change(bool on) {
        ++calls;
        if (fail) return false;
        if (!pending) reported = on ? Status::enabled : Status::notRegistered;
        return true;
    }
};

void checks(ReliabilityRun& run) {
    auto desktop = std::make_shared<Desktop>();
    LoginItem item([desktop] { return desktop->reported; }, [desktop](bool on) { return desktop->change(on); });

    run.check(!item.selected(), "login item starts from actual system status");
    item.setEnabled(true);
    run.check(item.selected() && desktop->calls == 1 && !item.error(), "login item reflects successful enable");
    item.setEnabled(true);
    run.check(desktop->calls == 1, "login item does not register again on view refresh");

    desktop->fail = true;
    item.setEnabled(false);
    run.check(item.selected() && item.error().has_value(), "failed disable retains actual enabled state and explains failure");
    desktop->fail = false;
    item.setEnabled(false);
    run.check(!item.selected() && !item.error(), "retry clears error after successful disable");

    desktop->pending = true;
    item.setEnabled(true);
    run.check(!item.selected() && item.error().has_value(), "unconfirmed registration is never reported as enabled");
    desktop->reported = Status::requiresApproval;
    item.refresh();
    run.check(item.selected() && item.needsApproval(), "pending approval has an explicit distinct state");
    const int calls = desktop->calls;
    item.setEnabled(true);
    run.check(desktop->calls == calls, "pending approval does not repeatedly register");
    desktop->pending = false;
    item.setEnabled(false);
    run.check(!item.selected() && !item.needsApproval(), "pending request can be disabled");
    desktop->reported = Status::enabled;
    item.refresh();
    run.check(item.selected(), "system changes appear after refresh without another registration");
}
}  // namespace

namespace ReliabilityFamilies {
QCoro::Task<> loginItem(ReliabilityRun& run) {
    checks(run);
    co_return;
}
}
