// Learning from an edit on a real desktop: our paste lands in the recording editor (started and
// focused by the end-to-end scenario), the user's correction is typed with xdotool, and the edit
// watch reads the box through the accessibility bus. Runs only when the scenario asks for it.
#include "delivery/Corrections.h"
#include "delivery/EditWatch.h"
#include "delivery/FocusTarget.h"
#include "delivery/PasteDestination.h"
#include "delivery/Paster.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
bool live() { return qEnvironmentVariable("VORNTIDE_LIVE_DELIVERY") == "1" && qEnvironmentVariableIsSet("DISPLAY"); }

void xdotool(const QStringList& args) {
    ASSERT_EQ(QProcess::execute("xdotool", args), 0) << args.join(' ').toStdString();
}

qint64 countOf(const Corrections& store, const QString& wrong, const QString& right) {
    for (const auto& item : store.items())
        if (item.wrong == wrong && item.right == right) return item.count;
    return 0;
}

// The store is in use until the watch has handed over what it saw: on any way out of the test, a
// failed assertion included, the watch stops and goes idle before the store is taken out and freed.
struct Installed {
    explicit Installed(Corrections* store) { Corrections::install(store); }
    ~Installed() {
        EditWatch::shared().stop();
        if (!QTest::qWaitFor([] { return !EditWatch::shared().busy(); }, 5000)) ADD_FAILURE() << "the edit watch did not go idle";
        Corrections::install(nullptr);
    }
};
}

TEST(DeliveryLive, LearnsACorrectedWordAndAppliesItTheSecondTime) {
    if (!live()) GTEST_SKIP() << "needs VORNTIDE_LIVE_DELIVERY=1 and the scenario's editor";
    QTemporaryDir dir;
    Corrections store(dir.path() + "/corrections.json");
    const Installed installed(&store);
    const QString pasted = QStringLiteral("we use cloud code");
    // The editor's box, found through the bus: it takes text and is where the capture happened.
    EXPECT_EQ(FocusTarget::canType(), FocusTarget::Typing::yes);
    const auto place = FocusTarget::whereabouts();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->app, "paste_target");
    EXPECT_EQ(place->title, "Paste Target");
    for (int round = 1; round <= 2; ++round) {
        Paster::pasteText(pasted, std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor([&] { return FocusTarget::focusedText() == pasted; }, 5000))
            << "round " << round << ": " << FocusTarget::focusedText().value_or("(none)").toStdString();
        EditWatch::shared().start(pasted, 0.3);
        ASSERT_TRUE(QTest::qWaitFor([] { return EditWatch::shared().watching(); }, 5000)) << "round " << round;
        xdotool({"key", "ctrl+End"});
        xdotool({"key", "--repeat", "10", "BackSpace"});
        xdotool({"type", "Claude code"});
        // The watch reads the box once a second: it must have seen the corrected text before the box empties.
        ASSERT_TRUE(QTest::qWaitFor([] { return EditWatch::shared().lastReading() == "we use Claude code"; }, 5000))
            << "round " << round << ": " << EditWatch::shared().lastReading().value_or("(none)").toStdString();
        xdotool({"key", "ctrl+a", "Delete"});  // the message is sent: the box empties
        EXPECT_TRUE(QTest::qWaitFor([&] { return countOf(store, "cloud", "Claude") == round; }, 5000))
            << "round " << round;
    }
    EXPECT_EQ(store.apply("we use cloud code"), "we use Claude code");

    // Nothing moved since: the box is still the destination.
    const PasteDestination snapshot;
    ASSERT_TRUE(snapshot.element);
    EXPECT_EQ(snapshot.mismatch(), std::nullopt);
}
