#include "platform/NetworkPath.h"

#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QTimer>

namespace {
constexpr int kPollMs = 2000;

// Local means only the machine itself or a link-local network: no route to any service.
bool usable(QNetworkInformation::Reachability r) {
    return r == QNetworkInformation::Reachability::Site || r == QNetworkInformation::Reachability::Online;
}
}

NetworkPath::NetworkPath(std::function<void(bool usable)> changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)) {
    QNetworkInformation* info = nullptr;
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        info = QNetworkInformation::instance();
    if (info && info->reachability() != QNetworkInformation::Reachability::Unknown) {
        connect(info, &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability r) { report(::usable(r)); });
        const bool now = ::usable(info->reachability());
        QTimer::singleShot(0, this, [this, now] { report(now); });
        return;
    }
    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &NetworkPath::pollInterfaces);
    poll_->start();
    QTimer::singleShot(0, this, &NetworkPath::pollInterfaces);
}

NetworkPath::~NetworkPath() = default;

bool NetworkPath::interfacesUsable() {
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (!e.ip().isLoopback() && !e.ip().isLinkLocal()) return true;
    }
    return false;
}

void NetworkPath::pollInterfaces() { report(interfacesUsable()); }

void NetworkPath::report(bool usable) {
    if (last_ == int(usable)) return;
    last_ = int(usable);
    changed_(usable);
}
