/*
 * Builds two ordered lists of command-line modes, in which a row chains a flag, an optional
 * precondition, what it needs of the display, and a handler. What a precondition works out travels
 * to the handler in c.prepared, while the words after the flag arrive in c.params. Lambdas given
 * to sync() return the status directly from a const reference; those given to task() take the call
 * by value, because a coroutine can outlive the caller's object. The two small functions at the
 * end hand out the agent server and register the typefaces.
 */
#include "modes/ModeTable.h"

#include "agent/AgentTools.h"
#include "app/AgentWiring.h"
#include "ui/AppIcon.h"
#include "base/BrandFonts.h"
#include "app/CreditNativeOptions.h"
#include "app/ModePreconditions.h"
#include "base/Offscreen.h"
#include "app/RenderOutput.h"
#include "checks/AccountTest.h"
#include "checks/AgentTestOutput.h"
#include "checks/CreditNativeCheck.h"
#include "checks/CloudTest.h"
#include "checks/LiveTest.h"
#include "checks/ExportInteractionCheck.h"
#include "checks/HUDHitCheck.h"
#include "checks/MenuCaptureCheck.h"
#include "checks/OutputLanguageCheck.h"
#include "checks/OfflineAccountCheck.h"
#include "checks/PanelSnapshot.h"
#include "checks/NetPathCheck.h"
#include "checks/PointDemo.h"
#include "checks/PrivacyPreparationCheck.h"
#include "checks/RedactTest.h"
#include "checks/ReliabilityCheck.h"
#include "checks/SyntheticPasteCheck.h"
#include "mockups/AccountDemo.h"
#include "mockups/BoardDemo.h"
#include "mockups/FlowDemo.h"
#include "mockups/MainDemo.h"
#include "mockups/OnboardingSnapshot.h"
#include "mockups/PanelShot.h"

#include <QTextStream>
#include <QUrl>

// One row per mode. A row whose handler is not built yet keeps its flag, match rule and preconditions
// (a bad invocation ends with status 2) and otherwise falls through. Add a handler to its row, or a new
// row at its place in the order, as one line.
namespace ModeTable {
namespace P = ModePreconditions;

// Every row here has a when() precondition, while most rows of stageB() have none.
const QList<Mode>& stageA() {
    // Built on the first call and kept until the process ends, so the returned reference and
    // pointers to rows stay valid.
    static const QList<Mode> rows = {
        Mode::positional("--output-language-check", 2).when(P::outputLanguageFolder).liveDisplay().task([](Mode::Call c) {
            // The type named in any_cast must be exactly the one the row's precondition stored,
            // here a QString; a mismatch compiles and then throws std::bad_any_cast at run time.
            // Change the two together.
            const QString root = std::any_cast<QString>(c.prepared);
            // Only the exact word "hud" picks the first check; any other second word is passed on
            // as it is for run() to deal with.
            return c.params[1] == QLatin1String("hud") ? OutputLanguageCheck::runHUD(root)
                                                       : OutputLanguageCheck::run(root, c.params[1]);
        }),
        Mode::present("--isolated-privacy-preparation-check").when(P::privacyHome).task([](Mode::Call) { return PrivacyPreparationCheck::run(); }),
        Mode::positional("--isolated-live-path-check", 1).required().when(P::livePathPort).task(
            [](Mode::Call) -> QCoro::Task<int> {
                // The stream lives in this coroutine's frame, which is why the lambda awaits the
                // check instead of returning its task. livePath() takes the stream as an argument
                // and may suspend, and with a plain return the local stream would be destroyed
                // while the check could still be writing to it.
                QTextStream out(stdout);
                co_return co_await NetPathCheck::livePath(out);
            }),
        Mode::positional("--isolated-service-probe-check", 1).required().when(P::serviceProbeUrl).task(
            [](Mode::Call c) -> QCoro::Task<int> {
                // As in the row above, the frame keeps the stream alive. The QUrl from any_cast is
                // a temporary of the co_await expression, so it too lasts until the probe has
                // finished.
                QTextStream out(stdout);
                co_return co_await NetPathCheck::serviceProbe(std::any_cast<QUrl>(c.prepared), out);
            }),
        Mode::positional("--isolated-offline-account-check", 1).required().when(P::offlineAccountKind).sync([](const Mode::Call& c) {
            return OfflineAccountCheck::run(std::any_cast<QString>(c.prepared));
        }),
        Mode::present({"--synthetic-paste-flow-check", "--synthetic-delivery-check"})
            .when(P::syntheticPasteFolder).liveDisplay().inlined(SyntheticPasteCheck::run),
    };
    return rows;
}

const QList<Mode>& stageB() {
    static const QList<Mode> rows = {
        Mode::positional("--snapshot-help", 1).sync([](const Mode::Call& c) { return MainDemo::help(c.params[0]); }),
        Mode::present("--export-ui-check").when(ExportInteractionCheck::precondition).liveDisplay().task(ExportInteractionCheck::run),
        Mode::present("--reliability-check").when(ReliabilityCheck::isolate).task(ReliabilityCheck::mode),
        Mode::positional("--credit-native-check", 2).when(CreditNativeOptions::precondition).task([](Mode::Call c) {
            // Works from the options its precondition left in c.prepared and not from c.params, so
            // a change to how the two words are read belongs in the precondition.
            return CreditNativeCheck::run(std::any_cast<CreditNativeOptions>(c.prepared));
        }),
        Mode::present("--hud-hit-check").liveDisplay().task([](Mode::Call) { return HUDHitCheck::run(); }),
        Mode::positional("--menu-capture-check", 1).liveDisplay().task([](Mode::Call c) { return MenuCaptureCheck::run(c.params[0]); }),
        Mode::positional("--make-icon", 1).sync([](const Mode::Call& c) {
            // Set before the icon is drawn, since the arguments of finish() are evaluated on the
            // next line.
            Offscreen::active = true;
            // after(2) counts from the flag: in "--make-icon out.png small", params[0] is out.png
            // and after(2) is small. When the word is absent the optional is empty, which equals
            // no string, so png() gets false.
            return RenderOutput::finish(c.params[0], AppIcon::png(c.after(2) == QLatin1String("small")));
        }),
        Mode::positional("--snapshot", 1).sync([](const Mode::Call& c) { return PanelSnapshot::run(c.params[0]); }),
        Mode::positional("--snapshot-onboarding", 2).sync([](const Mode::Call& c) { return OnboardingSnapshot::run(c.params[0], c.params[1]); }),
        Mode::positional("--snapshot-main", 1).sync([](const Mode::Call& c) { return MainDemo::run(c.params[0], c.after(2).value_or(QString())); }),
        Mode::positional("--snapshot-hud", 1).sync([](const Mode::Call& c) { return MainDemo::hud(c.params[0]); }),
        Mode::positional("--snapshot-mock", 2).sync([](const Mode::Call& c) { return MainDemo::mock(c.params[0], c.params[1]); }),
        Mode::positional("--snapshot-board", 2).sync([](const Mode::Call& c) { return BoardDemo::run(c.params[0], c.params[1]); }),
        Mode::positional("--snapshot-icons", 1).sync([](const Mode::Call& c) { return BoardDemo::icons(c.params[0]); }),
        Mode::positional("--snapshot-flow", 2).sync([](const Mode::Call& c) { return FlowDemo::run(c.params[0], c.params[1]); }),
        Mode::positional("--snapshot-hero", 1).sync([](const Mode::Call& c) { return BoardDemo::hero(c.params[0]); }),
        Mode::positional("--point-demo", 2).sync([](const Mode::Call& c) {
            return PointDemo::run(c.params[0], c.params[1]);
        }),
        // Images go to the private folder; with masking on they pass the safe export like any agent call.
        Mode::positional("--agent-test", 1).liveDisplay().task([](Mode::Call c) {
            // Comes before the test starts, because the callback below can reach AgentTools::run
            // as soon as it does. The call is moved on, so c must not be read after that.
            AgentWiring::install();
            return AgentTestOutput::run(std::move(c), [](QString tool, QJsonObject args) { return AgentTools::run(tool, args); });
        }),
        Mode::positional("--compare-test", 3).sync([](const Mode::Call& c) { return AgentWiring::compareTest(c.params); }),
        Mode::positional("--redact-test", 2).sync([](const Mode::Call& c) { return RedactTest::run(c.params[0], c.params[1]); }),
        Mode::present("--account-switch-test").sync([](const Mode::Call&) {
            // The test's own call gives no status to return here, so it is read from AccountTest
            // afterwards; swapping the two lines would report the state before the test ran.
            AccountTest::accountSwitchTest();
            return AccountTest::status();
        }),
        Mode::positional("--cloud-test", 1).task([](Mode::Call c) { return CloudTest::run(c.rest()); }),
        Mode::positional("--snapshot-account", 2).sync([](const Mode::Call& c) { return AccountDemo::run(c.params[0], c.params[1]); }),
        Mode::positional("--main-shot", 2).liveDisplay().doubledScale().sync([](const Mode::Call& c) { return PanelShot::main(c.params[0], c.params[1]); }),
        Mode::positional("--panel-shot", 1).liveDisplay().doubledScale().sync([](const Mode::Call& c) {
            // Dark unless the word is exactly "light": a missing word leaves an empty optional,
            // which differs from every string, and "Light" is dark too because the comparison
            // respects case.
            return PanelShot::run(c.params[0], c.after(2) != QLatin1String("light"));
        }),
        Mode::present("--account-ui").liveDisplay().sync([](const Mode::Call&) { return AccountDemo::live(); }),
        Mode::present("--account-test").sync([](const Mode::Call&) { return AccountTest::run(); }),
        Mode::positional("--live-test", 1).task([](Mode::Call c) { return LiveTest::run(c.rest()); }),
    };
    return rows;
}

// Gives back the function itself; nothing is served until the caller invokes it with argc and
// argv.
Bridge agentBridge() { return AgentWiring::serve; }

// Stage A handlers run before this call, so a mode that draws with the shipped typefaces must
// register them itself or sit in stageB().
void registerFonts() { BrandFonts::registerAll(); }

}
