/*
 * Fills a new set of session ports with their live implementations on each call. The recorder's
 * ownership is shared with the ports, while the key is passed by reference, so the caller has to
 * keep it alive.
 */
#include "app/SessionWiring.h"

#include "app/LiveCloud.h"
#include "app/LiveDelivery.h"
#include "app/LiveFigure.h"
#include "app/LiveGates.h"
#include "app/LiveHistory.h"
#include "app/LiveRecorder.h"
#include "base/ShotFolder.h"

namespace SessionWiring {
std::shared_ptr<SessionPorts> live(HoldKey& key, std::shared_ptr<Recorder> recorder) {
    auto p = std::make_shared<SessionPorts>();
    p->figure = std::make_shared<LiveFigure>();
    p->delivery = std::make_shared<LiveDelivery>();
    p->cloud = std::make_shared<LiveCloud>();
    p->recorder = std::make_shared<LiveRecorder>(std::move(recorder));
    p->gates = std::make_shared<LiveGates>(key);
    p->history = std::make_shared<LiveHistory>();
    return p;
}

QString shotsFolder() { return ShotFolder::path(); }
}
