/*
 * Chooses one first-run screen by name, builds its widget and hands it to an OffscreenFrame, whose
 * result becomes the return value. The offscreen flag and the look are set before any widget is
 * built, as widgets may read colours in their constructors.
 */
#include "mockups/FlowDemo.h"

#include "base/Offscreen.h"
#include "mockups/FlowHome.h"
#include "mockups/FlowSetup.h"
#include "mockups/FlowWelcome.h"
#include "mockups/OffscreenFrame.h"
#include "mockups/OnboardingSnapshot.h"
#include "onboarding/OnboardingView.h"

namespace FlowDemo {

int run(const QString& output, const QString& screen) {
    Offscreen::active = true;
    // A named local, so the look stays in force until render() has returned.
    const RenderLook look(true);
    OffscreenFrame frame;
    frame.settleMs = 1200;
    QWidget* root = nullptr;
    if (screen == QLatin1String("onboard-welcome") || screen == QLatin1String("onboard-setup")) {
        root = OnboardingSnapshot::view(screen == QLatin1String("onboard-setup"));
        frame.size = OnboardingView::size;
    } else if (screen == QLatin1String("setup")) {
        root = new FlowSetup(FlowSetup::sample());
        frame.size = FlowSetup::size;
    } else if (screen == QLatin1String("home")) {
        root = new FlowHome;
        frame.size = FlowHome::size;
    } else {
        // An unknown or misspelled name lands here and still produces a picture, not an error.
        root = new FlowWelcome;
        frame.size = FlowWelcome::size;
    }
    return frame.render(root, output);
}

}  // namespace FlowDemo
