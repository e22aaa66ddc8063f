#include "shots/ShotExport.h"

#include "base/PngBytes.h"
#include "base/Prefs.h"
#include "shots/PrivacyEngineCheck.h"
#include "shots/PrivacyScanCancellation.h"
#include "shots/Redactor.h"
#include "shots/Rendered.h"
#include "shots/ShotStore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <atomic>

namespace {
// Runs the event loop until the task is done (the deadline timers need it).
template <typename T>
T await(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

class ShotExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        Prefs::store().open(home.path() + "/prefs.json");
        Prefs::setRedactSecrets(true);
        ShotExport::readiness().setPrepared(false);
    }
    void TearDown() override {
        ShotExport::scanPool().waitForDone();
        ShotExport::readiness().setPrepared(false);
    }
    QTemporaryDir home;
};

std::function<std::optional<int>()> after(int ms, std::optional<int> value, std::atomic<int>* ran = nullptr) {
    return [=] {
        if (ran) ++*ran;
        QThread::msleep(ms);
        return value;
    };
}
}

TEST_F(ShotExportTest, TheFirstToFinishWinsAndALateResultIsNone) {
    EXPECT_EQ(await(ShotExport::withDeadline<int>(20, after(0, 7))), 7);
    EXPECT_EQ(await(ShotExport::withDeadline<int>(0.05, after(300, 7))), std::nullopt);

    // Finished past its deadline while the caller's thread was too busy for the timer to fire: the
    // result is still refused, and the caller resumed once.
    int resumed = 0;
    std::optional<std::optional<int>> got;
    const auto wait = [&]() -> QCoro::Task<> {  // named: the coroutine reads its captures
        got = co_await ShotExport::withDeadline<int>(0.05, after(100, 7));
        ++resumed;
    };
    auto task = wait();
    QThread::msleep(300);  // the scan ends at 100 ms, the timer cannot fire before the loop runs
    QCoro::waitFor(std::move(task));
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(resumed, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, std::nullopt);
}

TEST_F(ShotExportTest, ScansRunOneAtATimeAndAStaleOneNeverStarts) {
    std::atomic<int> ran{0};
    QElapsedTimer clock;
    clock.start();
    auto first = ShotExport::withDeadline<int>(0.05, after(400, 1, &ran));   // late, runs on
    auto second = ShotExport::withDeadline<int>(0.2, after(0, 2, &ran));      // its deadline passes in the queue
    auto third = ShotExport::withDeadline<int>(20, after(0, 3, &ran));
    EXPECT_EQ(await(std::move(first)), std::nullopt);
    EXPECT_EQ(await(std::move(second)), std::nullopt);
    EXPECT_EQ(await(std::move(third)), 3);
    EXPECT_GE(clock.elapsed(), 400);  // the third waited for the first
    EXPECT_EQ(ran.load(), 2);
}

TEST_F(ShotExportTest, ReadinessBudgetsAndWhatProvesTheEngine) {
    PrivacyScanReadiness r(20, 0.02);
    EXPECT_TRUE(r.needsPreparation());
    EXPECT_EQ(r.budget(), 20);
    // A result proves the engine, even false; none does not.
    EXPECT_EQ(await(ShotExport::scanned<bool>(&r, [] { return std::optional<bool>(); })), std::nullopt);
    EXPECT_TRUE(r.needsPreparation());
    EXPECT_EQ(await(ShotExport::scanned<bool>(&r, [] { return std::optional<bool>(false); })), false);
    EXPECT_FALSE(r.needsPreparation());
    EXPECT_EQ(r.budget(), 0.02);
    // Late still proves it (the result itself is dropped).
    EXPECT_EQ(await(ShotExport::scanned<bool>(&r, [] {
                  QThread::msleep(100);
                  return std::optional<bool>(true);
              })),
              std::nullopt);
    ShotExport::scanPool().waitForDone();
    EXPECT_FALSE(r.needsPreparation());
}

TEST_F(ShotExportTest, TheGateFailsClosed) {
    std::atomic<int> ran{0};
    const auto op = [&ran]() -> std::optional<int> {
        ++ran;
        return 5;
    };
    EXPECT_EQ(await(ShotExport::scanned<int>(op)), 5);
    EXPECT_FALSE(ShotExport::readiness().needsPreparation());
    // None from the operation: none out, and the engine must prove itself again.
    EXPECT_EQ(await(ShotExport::scanned<int>([] { return std::optional<int>(); })), std::nullopt);
    EXPECT_TRUE(ShotExport::readiness().needsPreparation());
    // Masking off: none at once, nothing runs, readiness untouched.
    ShotExport::readiness().setPrepared(true);
    Prefs::setRedactSecrets(false);
    ran = 0;
    EXPECT_EQ(await(ShotExport::scanned<int>(op)), std::nullopt);
    EXPECT_EQ(ran.load(), 0);
    EXPECT_FALSE(ShotExport::readiness().needsPreparation());
    const auto token = std::make_shared<PrivacyScanCancellation>();
    EXPECT_FALSE(await(ShotExport::checkPrivacyEngine(token)));
    EXPECT_FALSE(ShotExport::readiness().needsPreparation());
}

TEST_F(ShotExportTest, CheckedPNGMasksOrRefuses) {
    const QImage image = rendered({900, 120}, {{"mail: synthetic.person@example.test", {20, 30}, 32}});
    const auto png = ShotExport::checkedPNG(*pngBytes(image));
    ASSERT_TRUE(png);
    const QImage out = QImage::fromData(*png, "PNG");
    EXPECT_EQ(out.size(), image.size());
    EXPECT_NE(out.convertToFormat(QImage::Format_RGB32), image);
    EXPECT_FALSE(ShotExport::checkedPNG("not an image"));
    // A clean image is re-encoded as PNG.
    const QImage clean = rendered({400, 80}, {{"all clear", {20, 20}, 28}});
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    clean.save(&buffer, "JPG");
    const auto again = ShotExport::checkedPNG(jpeg);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->startsWith("\x89PNG"));
}

TEST_F(ShotExportTest, TheEngineProvesItselfAndACancelledCheckFails) {
    EXPECT_FALSE(PrivacyEngineCheck::image().isNull());
    EXPECT_EQ(PrivacyEngineCheck::image().size(), QSize(5120, 2880));
    auto token = std::make_shared<PrivacyScanCancellation>();
    QElapsedTimer clock;
    clock.start();
    // The full check of a 5K frame takes minutes in the sanitizer build on a busy machine.
    EXPECT_TRUE(await(ShotExport::checkPrivacyEngine(token, 600)));
    EXPECT_FALSE(ShotExport::readiness().needsPreparation());
    const qint64 whole = clock.elapsed();

    // Cancelled while it reads: it stops early and does not pass. "Early" is measured against the
    // whole check, which a loaded machine stretches too.
    auto late = std::make_shared<PrivacyScanCancellation>();
    clock.restart();
    auto task = ShotExport::checkPrivacyEngine(late);
    QTimer::singleShot(200, [late] { late->cancel(); });
    EXPECT_FALSE(await(std::move(task)));
    EXPECT_LT(clock.elapsed(), std::max<qint64>(5000, whole / 2));
    EXPECT_TRUE(ShotExport::readiness().needsPreparation());
}

// The gallery's copy and a drag out hand over copies from the export cache, each masked at the size the
// screenshot was taken, whatever size it is shown at later.
TEST_F(ShotExportTest, GalleryCopiesAndDragsAreMaskedAtFullSize) {
    const SmallAddress shot = smallAddress();
    const QString path = home.path() + "/Screenshot wide.png";
    ASSERT_TRUE(shot.image.save(path));
    const std::optional<QStringList> copies = await(ShotStore::exportCopies()({path}, nullptr));
    ASSERT_TRUE(copies && copies->size() == 1);
    const QImage copy(copies->first());
    EXPECT_EQ(copy.size(), shot.image.size());
    EXPECT_GT(greyShareScaled(copy, shot.address, shot.image.width()), 0.9);
}
