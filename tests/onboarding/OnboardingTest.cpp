/*
 * Checks the first-run steps from the plain rules up to the widgets that show them. OnboardStep
 * picks the current step from a list and an optional pick; SetupPane draws that choice from the
 * shared Setup flags and the model. The pane updates its texts through the event loop, so tests
 * process events between a change and a look at the labels. The last tests cover the product tour:
 * how its scene is reported to others, when it rebuilds and when it stands still.
 */
#include "onboarding/DemoProbe.h"
#include "onboarding/FeatureTour.h"
#include "onboarding/HomeStart.h"
#include "onboarding/OnboardStep.h"
#include "onboarding/OnboardingModel.h"
#include "onboarding/ProductDemoView.h"
#include "onboarding/Setup.h"
#include "onboarding/SetupPane.h"
#include "onboarding/SetupStepRow.h"

#include "base/Prefs.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Builds steps that carry only what the selection rules read: the id, which doubles as the title,
// and whether the step is done.
QList<OnboardStep> steps(std::initializer_list<std::pair<const char*, bool>> list) {
    QList<OnboardStep> out;
    for (auto [id, done] : list) out.append(OnboardStep{id, id, {}, {}, std::nullopt, done, {}});
    return out;
}

::Setup::Probes fixed(std::shared_ptr<::Setup::Flags> f) {
    ::Setup::Probes p;
    // The probes share the caller's flags through the pointer, so a later change to those flags
    // would show in the next measurement. Only the microphone varies for the point step; its other
    // conditions are always met.
    p.accessibility = [f] { return f->accessibility; };
    p.desktopFolder = [] { return QString(); };
    p.canList = [f](const QString&) { return f->desktop; };
    p.keysChosen = [] { return true; };
    p.x11Session = [] { return true; };
    p.xinput2 = [] { return true; };
    p.microphone = [f] { return f->pointReady; };
    return p;
}

// Collects labels first, then buttons. isHidden looks at the widget's own state, so this works on
// a pane that was never shown, but also lists texts whose parent is hidden.
QStringList texts(QWidget& w) {
    QStringList out;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (!l->isHidden()) out << l->text();
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (!b->isHidden()) out << b->text();
    return out;
}
}

// The result is an index into the list. With ax done and point open, a pick of "ax" gives 0, while
// "thumb" matches no step and is ignored, giving 1, the first open step.
TEST(OnboardStep, CurrentStepTable) {
    struct Case {
        const char* name;
        QList<OnboardStep> list;
        std::optional<QString> picked;
        std::optional<int> current;
    };
    const Case cases[] = {
        {"nothing done, nothing picked: the first", steps({{"ax", false}, {"point", false}, {"try", false}}), std::nullopt, 0},
        {"the first unfinished", steps({{"ax", true}, {"point", false}, {"try", false}}), std::nullopt, 1},
        {"a pick wins, even a done step", steps({{"ax", true}, {"point", false}}), QString("ax"), 0},
        {"an unknown pick falls back", steps({{"ax", true}, {"point", false}}), QString("thumb"), 1},
        {"all done: none", steps({{"ax", true}, {"try", true}}), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(OnboardStep::current(c.list, c.picked), c.current) << c.name;
}

// A pick is kept only while its step is open, so the pane can move on once the picked step is
// finished.
TEST(OnboardStep, PickResetTable) {
    const auto list = steps({{"ax", true}, {"point", false}});
    EXPECT_EQ(OnboardStep::keptPick(list, QString("ax")), std::nullopt);  // now done: cleared
    EXPECT_EQ(OnboardStep::keptPick(list, QString("point")), QString("point"));
    EXPECT_EQ(OnboardStep::keptPick(list, std::nullopt), std::nullopt);
}

TEST(OnboardStep, FourStepsWithoutTheThumbnail) {
    QTemporaryDir dir;
    Prefs::store().open(dir.path() + "/Dovrin/prefs.json");
    ::Setup setup(fixed(std::make_shared<::Setup::Flags>()));
    const auto list = OnboardStep::all(setup, false);
    QStringList ids;
    for (const auto& s : list) ids << s.id;
    EXPECT_EQ(ids, (QStringList{"ax", "point", "desktop", "try"}));
    EXPECT_EQ(list[0].hint.value_or(""), "打开后回到这里，会自动进下一步");
    // The try step is done by using the trigger key, so it offers no action.
    EXPECT_FALSE(list[3].action);
    // The title names the trigger key, which reads Alt with freshly opened preferences.
    EXPECT_EQ(list[3].title, "试一次：按住 Alt 指着屏幕说");
}

TEST(SetupPane, CountsTheStepsShownAndMovesOnWhenAPickIsDone) {
    QTemporaryDir dir;
    Prefs::store().open(dir.path() + "/Dovrin/prefs.json");
    auto flags = std::make_shared<::Setup::Flags>();
    ::Setup setup(fixed(flags));
    // Only the last flag, pointReady, is missing. The first step is done, so the pane stands at
    // the second of four.
    setup.publish({true, true, true, false});
    OnboardingModel model;
    SetupPane pane(model, setup, {}, ProductDemoView::Look{"zh-Hans", false, true, "Alt"});
    EXPECT_TRUE(texts(pane).contains("第 2 步，共 4 步"));
    EXPECT_TRUE(texts(pane).contains("确认能截屏和录音"));
    EXPECT_FALSE(texts(pane).join("|").contains("关掉截图右下角的小预览"));
    model.setPicked(QString("ax"));
    // The pane redraws from the event loop; without this the labels would still show step 2.
    QCoreApplication::processEvents();
    EXPECT_TRUE(texts(pane).contains("第 1 步，共 4 步"));
    // The microphone appears: the pick of a done step stays until a flag changes, then clears.
    setup.publish({true, true, true, true});
    // Checked before events are processed: publish itself clears the pick, and only the redraw
    // comes later.
    EXPECT_EQ(model.picked(), std::nullopt);
    QCoreApplication::processEvents();
    // With ax, point and desktop done, only the trial is open, which is the fourth step.
    EXPECT_TRUE(texts(pane).contains("第 4 步，共 4 步"));
    EXPECT_TRUE(texts(pane).contains("按住，圈这个窗口里的任意地方，说一句话，松手"));
    model.setTried(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(texts(pane).contains("都好了"));
    // Once everything is done no step is current, so each visible row must read as done and none
    // may be highlighted.
    for (SetupStepRow* row : pane.findChildren<SetupStepRow*>()) {
        if (row->isHidden()) continue;
        EXPECT_EQ(row->accessibleDescription(), "已完成");
        EXPECT_FALSE(row->current());
    }
}

// Longer languages need more lines for the try step's title and detail than Chinese; a pane short of
// room stands in for them here. The texts keep every line and the tour shrinks instead of running past
// the column's bottom margin, and with room to spare the tour keeps its full height.
TEST(SetupPane, TheTryStepFitsAShortPaneByShrinkingTheTour) {
    QTemporaryDir dir;
    Prefs::store().open(dir.path() + "/Dovrin/prefs.json");
    ::Setup setup(fixed(std::make_shared<::Setup::Flags>()));
    setup.publish({true, true, true, true});
    OnboardingModel model;
    SetupPane pane(model, setup, {}, ProductDemoView::Look{"zh-Hans", false, true, "Alt"});
    // The pane needs a real layout for its sizes to mean anything; this gives it one without a
    // window on screen.
    pane.setAttribute(Qt::WA_DontShowOnScreen);
    pane.show();
    // The first height has room for everything; the other two force the tour to give up space.
    for (int height : {620, 580, 545}) {
        pane.resize(980, height);
        QCoreApplication::processEvents();
        ASSERT_TRUE(texts(pane).contains("第 4 步，共 4 步"));
        auto* tour = pane.findChild<FeatureTour*>();
        ASSERT_NE(tour, nullptr);
        // The tour may be nested, so its corner is mapped into the pane's coordinates before it is
        // compared with the pane's height.
        const QRect placed(tour->mapTo(&pane, QPoint(0, 0)), tour->size());
        // A margin of 40 must stay free: at height 545 the tour may reach 505 at most.
        EXPECT_LE(placed.bottom(), height - 40) << "tour runs past the bottom margin at " << height;
        if (height == 620) EXPECT_EQ(tour->view()->height(), 265);
        else EXPECT_LT(tour->view()->height(), 265) << height;
        for (QLabel* label : pane.findChildren<QLabel*>()) {
            // A wrapped label's needed height depends on its width, so each is compared with
            // heightForWidth at the width it was given.
            if (label->isHidden() || !label->wordWrap()) continue;
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString() << " cut at " << height;
        }
    }
}

// Numbers 0 and 1 name their scenes, also when given as a double. A number out of range, a string,
// even "1", and an invalid variant all fall back to the point scene.
TEST(DemoProbe, SceneAnswersTable) {
    using S = DemoProbe::Scene;
    EXPECT_EQ(DemoProbe::map(QVariant(0)), S::capture);
    EXPECT_EQ(DemoProbe::map(QVariant(1)), S::multi);
    EXPECT_EQ(DemoProbe::map(QVariant(1.0)), S::multi);
    EXPECT_EQ(DemoProbe::map(QVariant(7)), S::point);
    EXPECT_EQ(DemoProbe::map(QVariant(QString("1"))), S::point);
    EXPECT_EQ(DemoProbe::map(QVariant()), S::point);
    DemoProbe empty;
    EXPECT_EQ(empty.scene(), S::point);  // no tour: the point tip
    EXPECT_EQ(HomeStart::tip(S::point, ""), "按住 Alt，圈屏幕上任意地方，说一句话");
}

TEST(ProductDemoView, ProbeReadsTheSceneOnScreenAndForgetsAGoneTour) {
    DemoProbe probe;
    // Created with new because it is deleted halfway, while the probe lives on.
    auto* view = new ProductDemoView(&probe, ProductDemoView::Look{"zh-Hans", false, false, "Alt"});
    view->setMoment(0);
    EXPECT_EQ(probe.scene(), DemoProbe::Scene::capture);
    // Moments run on across scenes, so one scene length plus 10 ms lies just inside the second
    // scene.
    view->setMoment(ProductDemoView::sceneMs + 10);
    EXPECT_EQ(probe.scene(), DemoProbe::Scene::multi);
    view->setMoment(2 * ProductDemoView::sceneMs + 10);
    EXPECT_EQ(probe.scene(), DemoProbe::Scene::point);
    delete view;
    // A probe whose view is gone answers like one that never had a tour, without touching the
    // deleted view.
    EXPECT_EQ(probe.scene(), DemoProbe::Scene::point);
}

TEST(ProductDemoView, RebuildsOnlyWhenTheLookChangesAndStandsStillWithReduceMotion) {
    const ProductDemoView::Look light{"zh-Hans", false, false, "Alt"};
    ProductDemoView view(nullptr, light);
    view.resize(400, 300);
    view.show();
    EXPECT_TRUE(view.playing());
    // Later counts are compared with this one, so the test does not depend on how many builds the
    // start takes.
    const int builds = view.builds();
    view.setLook(light);
    EXPECT_EQ(view.builds(), builds);
    auto dark = light;
    dark.dark = true;
    view.setLook(dark);
    EXPECT_EQ(view.builds(), builds + 1);
    auto still = dark;
    still.reduceMotion = true;
    view.setLook(still);
    EXPECT_FALSE(view.playing());
    // Without motion the tour rests on its third scene, index 2.
    EXPECT_EQ(view.scene(), 2);
    // Paints still queued are let through first; after that, 300 ms must pass without a single new
    // frame.
    QCoreApplication::processEvents();
    const qint64 frames = view.frames();
    QTest::qWait(300);
    EXPECT_EQ(view.frames(), frames);
}
