#include "app/ShotsWiring.h"

#include "account/Account.h"
#include "delivery/FocusTarget.h"
#include "delivery/PasteDestination.h"
#include "delivery/Paster.h"
#include "delivery/Terminals.h"
#include "history/PointImageName.h"
#include "net/NetState.h"
#include "platform/Pasteboard.h"

#include <memory>

namespace ShotsWiring {
WatcherPorts watcher() {
    WatcherPorts p;
    p.destination = [] {
        auto snapshot = std::make_shared<PasteDestination>();
        return std::function<std::optional<QString>()>([snapshot] { return snapshot->mismatch(); });
    };
    p.canType = []() -> std::optional<bool> {
        switch (FocusTarget::canType()) {
        case FocusTarget::Typing::yes: return true;
        case FocusTarget::Typing::no: return false;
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
}
