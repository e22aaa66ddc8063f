#include "checks/SyntheticPasteCheck.h"

#include "app/ModePreconditions.h"
#include "capture/PointSession.h"
#include "app/LiveDelivery.h"
#include "delivery/PasteTap.h"
#include "delivery/Paster.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <cstdio>

namespace {
using namespace std::chrono_literals;

void say(const QString& line) {
    std::fputs((line + '\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

// The tap's connection comes up on its own thread: give it a moment to report.
bool tapRunning(PasteTap& tap) {
    QElapsedTimer waited;
    waited.start();
    while (!tap.enabled() && waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return tap.enabled();
}

QCoro::Task<> deliver(QByteArray image) {
    LiveDelivery delivery;
    const auto log = [](const QString& line) { say("TEST: " + line); };
    const DestinationCheck destination = delivery.destination();
    const auto handed = co_await CaptureRelease::deliverImage(delivery, image, destination, log, QDateTime::currentDateTime());
    const bool imageSent = handed.has_value();
    co_await QCoro::sleepFor(600ms);
    const auto text = co_await CaptureRelease::deliverText(delivery, SyntheticPasteCheck::text, image, imageSent,
                                                         destination, log);
    say("TEST: image_sent=" + flag(imageSent) + " text_sent=" + flag(text.pasted));
}
}

namespace SyntheticPasteCheck {
int run(const Mode::Call& call) {
    const auto fixture = std::any_cast<ModePreconditions::SyntheticPaste>(call.prepared);
    const bool delivery = call.has("--synthetic-delivery-check");

    auto* tap = new PasteTap(EventTap::shared(), QCoreApplication::instance());
    tap->start();
    if (!tapRunning(*tap)) {
        say("FAIL: paste event tap unavailable");
        return 3;
    }
    if (call.has("--synthetic-paste-flow-check"))
        Paster::hold(fixture.image, text, Pasteboard::general());

    auto* watch = new QTimer(QCoreApplication::instance());
    QObject::connect(watch, &QTimer::timeout, [watch, fixture, delivery] {
        if (!QFileInfo::exists(fixture.folder + "/trigger")) return;
        watch->stop();
        if (delivery) {
            deliver(fixture.image);
            return;
        }
        say(Paster::takeOver() ? "TEST: fallback invoked" : "FAIL: fallback unavailable");
    });
    watch->start(100);
    say("READY: synthetic paste flow");
    // Runs until the driver ends the process: the clipboard item must stay served until then.
    return QCoreApplication::exec();
}
}
