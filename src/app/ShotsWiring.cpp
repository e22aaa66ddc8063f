/*
 * Joins the screenshot code to the account, paste and window code through callbacks, which look up
 * the shared objects when they run. watcher() fills the ports, installPage() registers a factory
 * that the main window can call for its page, and bar() sets the panel's callbacks, starts it and
 * then adds the widgets from elsewhere.
 */
#include "app/ShotsWiring.h"

#include "account/Account.h"
#include "app/AppDelegate.h"
#include "app/LoginItem.h"
#include "app/SettingsGear.h"
#include "shots/ShotPanelView.h"
#include "onboarding/SetupBanner.h"
#include "shots/ShotBar.h"
#include "shots/ShotStore.h"
#include "shots/ShotsPage.h"
#include "window/WindowPorts.h"
#include "delivery/FocusTarget.h"
#include "delivery/PasteDestination.h"
#include "delivery/Paster.h"
#include "delivery/Terminals.h"
#include "history/PointImageName.h"
#include "net/NetState.h"
#include "platform/Pasteboard.h"

#include <QLayout>
#include <memory>

namespace ShotsWiring {
WatcherPorts watcher() {
    WatcherPorts p;
    // Two steps: calling the port records the paste destination now, and the function it returns
    // asks that record for a mismatch later. The shared pointer lets copies of the function use
    // the same record.
    p.destination = [] {
        auto snapshot = std::make_shared<PasteDestination>();
        return std::function<std::optional<QString>()>([snapshot] { return snapshot->mismatch(); });
    };
    p.canType = []() -> std::optional<bool> {
        switch (FocusTarget::canType()) {
        case FocusTarget::Typing::yes: return true;
        case FocusTarget::Typing::no: return false;
        // Unknown becomes an empty result, which the caller can tell apart from a clear no.
        case FocusTarget::Typing::unknown: break;
        }
        return std::nullopt;
    };
    p.terminalFront = [] { return Terminals::front(); };
    p.putImage = [](const QByteArray& bytes) { Paster::put(bytes, std::nullopt, Pasteboard::general()); };
    p.pastePath = [](const QByteArray& bytes, const QString& ext) { Paster::pastePath(bytes, ext); };
    p.pressPaste = [] { Paster::pressPaste(); };
    p.signedIn = [] { return Account::shared().signedIn(); };
    p.offlineConfirmed = [] { return NetState::offlineConfirmed(); };
    p.gate = [] { Account::shared().gate(); };
    p.figurePrefixes = [] { return PointImageName::prefixes(); };
    return p;
}

void install(AppDelegate&) { installPage(); }

// Through the running delegate at each call: the ports outlive any one delegate (tests make several).
void installPage() {
    WindowPorts::shared().shotsPage = [](QWidget* parent) -> QWidget* {
        if (AppDelegate* d = AppDelegate::shared()) return new ShotsPage(d->shots(), parent);
        // A render without the application: a store of its own, the folder listed once and the
        // newest thumbnails decoded before the picture is taken.
        auto* store = new ShotStore(ShotStore::folder(), nullptr);
        auto* page = new ShotsPage(*store, parent);
        // The page needs the store at construction, so the store is made first without a parent
        // and then handed to the page, which deletes it.
        store->setParent(page);
        store->scan();
        store->loadThumbsNow();
        return page;
    };
}

std::unique_ptr<ShotBar> bar(AppDelegate& delegate, QSystemTrayIcon* icon) {
    auto bar = std::make_unique<ShotBar>(delegate.shots());
    AppDelegate* d = &delegate;
    // A confirmed offline state opens the panel just as a sign-in does; otherwise login is
    // requested and the panel stays shut. The raw pointer requires the delegate to outlive the
    // bar.
    bar->mayOpen = [d] {
        if (d->hooks().signedIn() || d->hooks().offlineConfirmed()) return true;
        d->requireLogin();
        return false;
    };
    bar->openMain = [d] { d->open(); };
    bar->start(icon);
    // The view is asked for after start() and may be null, in which case there is nothing to fill.
    if (ShotPanelView* view = bar->view()) fillPanel(*view, delegate.setup());
    return bar;
}

// Both slots must already have a layout. Adding the widgets gives them a parent, which then owns
// them.
void fillPanel(ShotPanelView& view, Setup& setup) {
    view.menuSlot()->layout()->addWidget(new SettingsGear(LoginItem::shared()));
    view.bannerSlot()->layout()->addWidget(new SetupBanner(setup));
}
}
