/*
 * Renders the onboarding view to a file in one of two stages. The view is assembled with its own
 * model, sign-in state and setup probes, then handed to OffscreenFrame, which takes ownership and
 * writes the picture.
 */
#include "mockups/OnboardingSnapshot.h"

#include "base/Appearance.h"
#include "base/Lang.h"
#include "base/Offscreen.h"
#include "base/PointKey.h"
#include "mockups/OffscreenFrame.h"
#include "onboarding/OnboardingModel.h"
#include "onboarding/OnboardingView.h"
#include "onboarding/Setup.h"
#include "onboarding/SignInState.h"

#include <QVBoxLayout>

namespace OnboardingSnapshot {

QWidget* view(bool setupStage) {
    // The model and sign-in state are children of the root, so deleting the root frees them along
    // with the view that refers to them.
    auto* root = new QWidget;
    auto* model = new OnboardingModel(root);
    model->setStage(setupStage ? OnboardingModel::Stage::setup : OnboardingModel::Stage::welcome);
    auto* signIn = new SignInState;
    signIn->setParent(root);
    // The tour's still frame: a playing tour would draw whichever moment the settle ends on.
    const ProductDemoView::Look look{Lang::current().rawValue(), Appearances::dark(), true, PointKeys::defaultKeyName()};
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OnboardingView(*model, *signIn, {}, std::make_unique<Setup>(Setup::Probes::granted()), look));
    return root;
}

int run(const QString& output, const QString& stage) {
    // Set before the view is built, so that code run during construction already sees it.
    Offscreen::active = true;
    const RenderLook look(RenderLook::darkFromEnvironment());
    OffscreenFrame frame;
    frame.size = OnboardingView::size;
    // A stage other than exactly "setup" gives the welcome stage.
    return frame.render(view(stage == QLatin1String("setup")), output);
}

}  // namespace OnboardingSnapshot
