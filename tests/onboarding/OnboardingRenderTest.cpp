// Off-screen renders of the first-run panes and the shared setup pieces at device pixel ratio 2, light
// and dark, from fixed inputs. They must draw something other than their background; with
// VORNTIDE_SHOTS set, the pictures are kept there for a person to look at.
#include "onboarding/HelpView.h"
#include "onboarding/HomeStart.h"
#include "onboarding/OnboardingModel.h"
#include "onboarding/OnboardingView.h"
#include "onboarding/Setup.h"
#include "onboarding/SetupBanner.h"
#include "onboarding/SetupStrip.h"
#include "onboarding/SignInState.h"

#include "base/Appearance.h"
#include "base/BrandFonts.h"
#include "base/Palette.h"
#include "base/Prefs.h"
#include "base/Typo.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
::Setup::Probes desk(::Setup::Flags f) {
    ::Setup::Probes p;
    // The flags are captured by value, so the probes stay valid after the caller's copy is gone.
    // Trigger key, X11 and XInput2 are fixed to true, which leaves the microphone alone to decide
    // pointReady.
    p.accessibility = [f] { return f.accessibility; };
    p.desktopFolder = [] { return QString(); };
    p.canList = [f](const QString&) { return f.desktop; };
    p.keysChosen = [] { return true; };
    p.x11Session = [] { return true; };
    p.xinput2 = [] { return true; };
    p.microphone = [f] { return f.pointReady; };
    return p;
}

ProductDemoView::Look look(bool dark) { return {"zh-Hans", dark, false, "Alt"}; }

// Renders a widget made by `make` at ratio 2 on the paper colour and counts the colours it drew.
QImage render(const std::function<QWidget*(QWidget* host)>& make, QSize size, bool dark) {
    // Set before make runs, because the callers read Appearances::dark() inside it to choose the
    // look of the widget they build.
    Appearances::Scope scope(dark);
    QWidget host;
    // show() then polishes the widgets and runs their layouts without a window appearing.
    host.setAttribute(Qt::WA_DontShowOnScreen);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* w = make(&host);
    layout->addWidget(w);
    host.resize(size);
    host.show();
    QCoreApplication::processEvents();
    // The image holds twice the pixels each way while painting stays in logical units: a strip of
    // 760 by 90 fills 1520 by 180 pixels.
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    // Anything the widget leaves unpainted keeps this single colour, so an empty render counts as
    // one colour.
    image.fill(Palette::paper());
    host.render(&image);
    return image;
}

// Looks at every seventh pixel both ways to stay quick: 1520 by 180 pixels give 218 by 26 samples.
// Very thin details can be missed, so the result suits a rough threshold, not an exact count.
int colours(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7) seen.insert(image.pixel(x, y));
    return int(seen.size());
}

// Prepares fonts and preferences, then renders each widget in both appearances through check.
// Objects the widgets refer to are parked in the fixture through hold, so they outlive the host
// that render destroys on return.
class OnboardingRender : public ::testing::Test {
protected:
    void SetUp() override {
        BrandFonts::registerAll();
        Typo::useBrandSystemFont(true);
        // Preferences live in a temporary folder, so a test neither reads nor changes the settings
        // of whoever runs it.
        Prefs::store().open(prefs.path() + "/Dovrin/prefs.json");
        // Without the variable the pictures go to a temporary folder that is removed together with
        // the fixture.
        out = qEnvironmentVariable("VORNTIDE_SHOTS", shots.path());
        QDir().mkpath(out);
    }
    // Calls make once per appearance, so it must build a new widget each time; the one before was
    // deleted with its host.
    void check(const QString& name, const std::function<QWidget*(QWidget*)>& make, QSize size) {
        for (bool dark : {false, true}) {
            const QImage image = render(make, size, dark);
            const QString file = QStringLiteral("%1/onboarding-%2-%3.png").arg(out, name, dark ? "dark" : "light");
            EXPECT_TRUE(image.save(file)) << file.toStdString();
            EXPECT_EQ(image.width(), size.width() * 2);
            // A flat background yields one colour and a few plain boxes only some more, while
            // smoothed text edges bring many shades.
            EXPECT_GT(colours(image), 8) << name.toStdString() << (dark ? " dark" : " light") << " drew almost nothing";
        }
    }
    QTemporaryDir prefs, shots;
    QString out;
    std::vector<std::unique_ptr<QObject>> keep;
    // T must derive from QObject. The object sits on the heap, so the returned reference stays
    // valid when the vector grows.
    template <typename T, typename... A>
    T& hold(A&&... a) {
        auto p = std::make_unique<T>(std::forward<A>(a)...);
        T& r = *p;
        keep.push_back(std::move(p));
        return r;
    }
};
}

TEST_F(OnboardingRender, WelcomePane) {
    check("welcome", [this](QWidget* host) -> QWidget* {
        auto& model = hold<OnboardingModel>();
        auto& state = hold<SignInState>();
        // The view takes over the Setup, but gets the model and the sign-in state by reference,
        // hence hold for those two. The host deletes the view.
        return new OnboardingView(model, state, {}, std::make_unique<::Setup>(desk({})), look(Appearances::dark()), host);
    }, OnboardingView::size);
}

TEST_F(OnboardingRender, SetupPaneStages) {
    const struct {
        // The first stage has steps still open, the second has every flag good with only the trial
        // left, and the third has that done too.
        const char* name;
        ::Setup::Flags flags;
        bool tried;
    } stages[] = {
        {"setup-step1", {false, false, true, false}, false},
        {"setup-try", {true, true, true, true}, false},
        {"setup-done", {true, true, true, true}, true},
    };
    for (const auto& s : stages) {
        check(s.name, [this, s](QWidget* host) -> QWidget* {
            auto& model = hold<OnboardingModel>();
            model.setStage(OnboardingModel::Stage::setup);
            model.setTried(s.tried);
            auto setup = std::make_unique<::Setup>(desk(s.flags));
            // Puts the flags in place at once, without waiting for a refresh. The probes give the
            // same answers, so a refresh would not alter the picture.
            setup->publish(s.flags);
            return new OnboardingView(model, hold<SignInState>(), {}, std::move(setup), look(Appearances::dark()), host);
        }, OnboardingView::size);
    }
}

TEST_F(OnboardingRender, StripBannerAndStartCard) {
    // One Setup serves the strip and the banner in both appearances, so it is held by the fixture
    // and captured by reference.
    auto& setup = hold<::Setup>(desk({false, false, true, false}));
    setup.publish({false, false, true, false});
    check("strip", [&setup](QWidget* host) -> QWidget* { return new SetupStrip(setup, false, host); }, {760, 90});
    check("banner", [&setup](QWidget* host) -> QWidget* { return new SetupBanner(setup, host); }, {420, 130});
    check("start", [](QWidget* host) -> QWidget* {
        auto* card = new HomeStart({}, look(Appearances::dark()), host);
        // Fixes the tour 2600 ms past the start of its third scene, so the card is drawn with a
        // scene under way.
        for (auto* tour : card->findChildren<ProductDemoView*>()) tour->setMoment(2 * ProductDemoView::sceneMs + 2600);
        return card;
    }, {560, 500});
}

TEST_F(OnboardingRender, HelpWindowWithADocument) {
    // Restoring by hand at the end is enough here, since check uses only EXPECT and does not leave
    // the test early.
    const HelpPorts saved = HelpPorts::shared();
    // The diagnostics section is hidden while this port is empty. The text shown comes from the
    // document passed to the view, not from this function.
    HelpPorts::shared().diagnostics = [] { return QString(); };
    HelpPorts::shared().version = "1.0.0";
    HelpPorts::shared().build = "100";
    check("help", [](QWidget* host) -> QWidget* {
        const QString doc = "{\n    \"accessibilityAllowed\": true,\n    \"appBuild\": \"100\",\n    \"appVersion\": \"1.0.0\",\n"
                            "    \"architecture\": \"x86_64\",\n    \"macOSVersion\": \"Debian GNU/Linux 12 (bookworm)\",\n"
                            "    \"microphoneAllowed\": false,\n    \"networkOnline\": true,\n    \"screenRecordingAllowed\": true\n}\n";
        return new HelpView({doc, std::nullopt}, host);
    }, {620, 1100});
    HelpPorts::shared() = saved;
}
