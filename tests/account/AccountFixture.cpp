/*
 * Prepares the process-wide account folder and fake service, and resets both between tests.
 */
#include "AccountFixture.h"

#include "account/License.h"

#include <QCoreApplication>
#include <QElapsedTimer>

AccountWorld& AccountWorld::get() {
    static AccountWorld* world = [] {
        auto* w = new AccountWorld;
        w->service = new FakeService;
        // Both variables must be in place before account code first reads them.
        qputenv("DADIDU_DADUZED_ODO", w->folder().toUtf8());
        qputenv("VORNTIDE_WEB_URL", w->service->url());
        return w;
    }();
    return *world;
}

void AccountTest_::SetUp() {
    AccountWorld& world = AccountWorld::get();
    QDir(world.folder()).removeRecursively();
    // Clears the script and the recorded requests; the server keeps listening on the same port.
    world.service->reset();
    License::setDenied(std::nullopt);
}

void settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The texts under test are the Simplified-Chinese sources: settle the interface language before anything
// reads it.
static const bool sourceLanguage = [] {
    // Runs during static initialization, ahead of main() and so of the tests.
    qputenv("DUZIVO_LANG", "zh-Hans");
    return true;
}();
