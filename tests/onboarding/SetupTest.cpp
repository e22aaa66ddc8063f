/*
 * Tests how Setup turns measurements of the desktop into flags, signals and messages. A fake
 * desktop stands behind the probes: a test changes its fields, asks for a refresh and waits for
 * the refreshed signal before it reads the flags. That signal follows each run, while changed
 * comes only when a flag differs.
 */
#include "onboarding/Setup.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A desktop that says what the test tells it.
struct Desk {
    // The booleans are what the probes answer; the lists and the counter below record what Setup
    // asked the desktop to do.
    bool ax = true, listable = true, keys = true, x11 = true, xi = true, mic = true;
    QStringList toasts, opened;
    int enabled = 0;
};

::Setup::Probes probes(std::shared_ptr<Desk> d) {
    ::Setup::Probes p;
    // The probes share ownership of the desk, so a test can change it between refreshes and it
    // lives as long as any probe.
    p.accessibility = [d] { return d->ax; };
    p.desktopFolder = [] { return QStringLiteral("/nowhere/Desktop"); };
    p.canList = [d](const QString&) { return d->listable; };
    p.keysChosen = [d] { return d->keys; };
    p.x11Session = [d] { return d->x11; };
    p.xinput2 = [d] { return d->xi; };
    p.microphone = [d] { return d->mic; };
    p.enableAccessibility = [d] { ++d->enabled; };
    p.openFolder = [d](const QString& path) { d->opened << path; };
    p.toast = [d](const QString& text) { d->toasts << text; };
    return p;
}

// The spy is connected before the refresh starts, so the signal cannot be missed. False means that
// nothing arrived within 5 s.
bool refreshed(Setup& setup) {
    QSignalSpy done(&setup, &::Setup::refreshed);
    setup.refresh();
    return done.wait(5000);
}
}

TEST(Setup, ReadsAllGoodUntilMeasuredThenOnlyMeasuredFlags) {
    auto d = std::make_shared<Desk>();
    d->ax = false;
    d->mic = false;
    ::Setup setup(probes(d));
    // The desk already lacks two things, yet the flags read good, so no warning shows before the
    // first measurement.
    EXPECT_TRUE(setup.allGood());
    ASSERT_TRUE(refreshed(setup));
    EXPECT_FALSE(setup.accessibility());
    EXPECT_TRUE(setup.desktop());
    EXPECT_TRUE(setup.thumbnailOff());  // nothing here holds a screenshot back
    EXPECT_FALSE(setup.pointReady());
    EXPECT_FALSE(setup.allGood());
}

// Checks go in the order trigger key, session, XInput2, microphone, and the first one missing
// gives the block. With a key chosen and all else missing, the answer is wayland; with no key, the
// step is ready.
TEST(Setup, PointStepTable) {
    struct Case {
        const char* name;
        bool keys, x11, xi, mic;
        bool ready;
        ::Setup::PointBlock block;
    };
    using B = ::Setup::PointBlock;
    const Case cases[] = {
        {"no trigger key: ready whatever else", false, false, false, false, true, B::none},
        {"everything there", true, true, true, true, true, B::none},
        {"Wayland comes first", true, false, false, false, false, B::wayland},
        {"no XInput2", true, true, false, true, false, B::xinput},
        {"no microphone", true, true, true, false, false, B::microphone},
    };
    for (const Case& c : cases) {
        auto d = std::make_shared<Desk>();
        d->keys = c.keys, d->x11 = c.x11, d->xi = c.xi, d->mic = c.mic;
        // measure works on the probes alone and returns at once, so no Setup object or event loop
        // is needed.
        const auto m = ::Setup::measure(probes(d));
        EXPECT_EQ(m.flags.pointReady, c.ready) << c.name;
        EXPECT_EQ(m.block, c.block) << c.name;
    }
}

TEST(Setup, AnUnchangedRefreshPublishesNothing) {
    auto d = std::make_shared<Desk>();
    d->listable = false;
    ::Setup setup(probes(d));
    QSignalSpy changes(&setup, &::Setup::changed);
    ASSERT_TRUE(refreshed(setup));
    // The desktop flag went from assumed good to measured bad, which is the single change; the
    // next two runs find the same.
    EXPECT_EQ(changes.count(), 1);
    ASSERT_TRUE(refreshed(setup));
    ASSERT_TRUE(refreshed(setup));
    EXPECT_EQ(changes.count(), 1);
    d->listable = true;
    ASSERT_TRUE(refreshed(setup));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(setup.desktop());
}

TEST(Setup, RefreshesAskedWhileOneRunsFoldIntoOneMore) {
    auto d = std::make_shared<Desk>();
    ::Setup setup(probes(d));
    QSignalSpy done(&setup, &::Setup::refreshed);
    int thens = 0;
    // The first call starts a run and the other four share one follow-up, so two runs serve all
    // five callbacks.
    for (int i = 0; i < 5; ++i) setup.refresh([&](const ::Setup::Measured&) { ++thens; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return thens == 5; }, 5000));
    // Leaves time for a surplus third run to show itself before the count is read.
    QTest::qWait(50);
    EXPECT_EQ(done.count(), 2);
}

TEST(Setup, AskPointSaysWhatIsMissing) {
    auto d = std::make_shared<Desk>();
    d->x11 = false;
    ::Setup setup(probes(d));
    QSignalSpy done(&setup, &::Setup::refreshed);
    setup.askPoint();
    ASSERT_TRUE(done.wait(5000));
    ASSERT_EQ(d->toasts.size(), 1);
    EXPECT_EQ(d->toasts[0], ::Setup::blockText(::Setup::PointBlock::wayland).value());
    d->x11 = true;
    d->mic = false;
    setup.askPoint();
    ASSERT_TRUE(done.wait(5000));
    // value(1) gives an empty string if no second toast came, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(d->toasts.value(1), ::Setup::blockText(::Setup::PointBlock::microphone).value());
    d->mic = true;
    setup.askPoint();
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(d->toasts.size(), 2);  // ready: nothing to say
    EXPECT_TRUE(setup.pointReady());
}

TEST(Setup, FixesChangeTheDesktopAndRefreshWithoutSettingFlags) {
    auto d = std::make_shared<Desk>();
    d->ax = false;
    ::Setup setup(probes(d));
    QSignalSpy done(&setup, &::Setup::refreshed);
    setup.askAccessibility();
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(d->enabled, 1);
    // The fake only counts the request and leaves ax false, so the refresh that follows still
    // measures it as missing.
    EXPECT_FALSE(setup.accessibility());  // still measured, not assumed
    setup.askDesktop();
    // Neither /nowhere/Desktop nor /nowhere exists, so the search climbs to the root.
    EXPECT_EQ(d->opened, QStringList{"/"});  // nearest existing parent of /nowhere/Desktop
}

TEST(Setup, NearestExistingFolder) {
    QTemporaryDir dir;
    EXPECT_EQ(::Setup::nearestExisting(dir.path()), dir.path());
    // None of c, b and a exists, so three steps up lead back to the temporary folder.
    EXPECT_EQ(::Setup::nearestExisting(dir.path() + "/a/b/c"), dir.path());
}
