// Process entry: decides once, before any window exists, which of its lives the process leads.
#include "app/AppDelegate.h"
#include "app/UpdatesWiring.h"
#include "base/Paths.h"
#include "app/Dispatch.h"
#include "modes/ModeTable.h"
#include "platform/HeapPolicy.h"
#include "platform/Platform.h"
#include "platform/QuitSignals.h"
#include "platform/SingleInstance.h"
#include "platform/TextRecognizer.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

// The default road: the tray application, once per user. A later launch hands its arguments over.
int runApplication(QApplication& app) {
    // Launch analytics decide here, before any window exists, whether this is a first installation.
    SingleInstance instance(Paths::privateTemp(), SingleInstance::nameFor(Paths::support()));
    switch (instance.claim(Dispatch::args().mid(1))) {
    case SingleInstance::Role::handedOver:
        return 0;
    case SingleInstance::Role::refused:
        std::fprintf(stderr, "Vorn Tide is already running but did not answer\n");
        return 1;
    case SingleInstance::Role::primary:
    case SingleInstance::Role::alone:
        break;
    }
    UpdatesWiring::prepare();
    AppDelegate delegate;
    QObject::connect(&instance, &SingleInstance::received, &delegate, &AppDelegate::handOver);
    delegate.willFinishLaunching(Dispatch::args());
    QTimer::singleShot(0, &delegate, &AppDelegate::didFinishLaunching);
    // Logout ends us with SIGTERM: leave through the event loop so that queued writes settle.
    QuitSignals::install([] { QCoreApplication::quit(); });
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    HeapPolicy::apply();
    Platform::load(Platform::Kind::x11);
    Dispatch::setArgs(Dispatch::fromArgv(argc, argv));
    TextRecognizer::keepModelVerdictsIn(Paths::modelVerdicts());
    std::unique_ptr<QApplication> app;
    auto ensureApp = [&](Mode::Display display) {
        if (!app) app = Dispatch::makeApplication(argc, argv, display);
    };

    if (auto status = Dispatch::runStage(ModeTable::stageA(), Dispatch::args(), ensureApp)) return *status;

    if (Dispatch::isAgentBridge(Dispatch::args()))
        if (auto bridge = ModeTable::agentBridge()) return bridge(argc, argv);

    // Stage B's choice of display must be known before the application object (and the fonts) exist.
    const auto first = Dispatch::decide(ModeTable::stageB(), Dispatch::args());
    if (first && first->status != 0) return first->status;
    if (first && first->mode->doubled) qputenv("QT_SCALE_FACTOR", "2");
    app = Dispatch::makeApplication(argc, argv, first ? first->mode->display : Mode::Display::live);
    // The tray application registers them once its icon is up.
    if (first) ModeTable::registerFonts();
    if (auto status = Dispatch::runStage(ModeTable::stageB(), Dispatch::args(), ensureApp)) return *status;

    return runApplication(*app);
}
