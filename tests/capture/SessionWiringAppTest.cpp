/*
 * Runs the live session wiring against the real shared objects behind it. Work registered at the
 * gates must show in UpdateSafety and a restart must show at the gates, while toasts pass through
 * the one shared Toast. Masking goes through the figure part and follows the redaction preference
 * at the time of the call. Because that state outlives a test, flags are set back by hand.
 */
#include "base/Toast.h"
#include "capture/HoldKey.h"
#include "app/SessionWiring.h"
#include "speech/Recorder.h"
#include "base/UpdateSafety.h"

#include "base/BrandFonts.h"
#include "base/Prefs.h"
#include "shots/ShotExport.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SessionWiring, UpdateGateAndOwnToastOnly) {
    HoldKey key;
    const auto p = SessionWiring::live(key, std::make_shared<Recorder>());

    const QUuid work = QUuid::createUuid();
    p->gates->addWork(work);
    EXPECT_FALSE(UpdateSafety::idle());
    p->gates->removeWork(work);
    EXPECT_TRUE(UpdateSafety::idle());
    UpdateSafety::setRestarting(true);
    EXPECT_TRUE(p->gates->restarting());
    // The flag is process-wide, so leaving it true would make later tests see a restart.
    UpdateSafety::setRestarting(false);

    QScreen* screen = QGuiApplication::primaryScreen();
    p->gates->toast("AI 整理中…", screen, 15);
    Toast::shared().show("别处的新消息", screen, 2.4);
    p->gates->hideToast();  // the session's message was replaced: the newer one stays
    EXPECT_TRUE(Toast::shared().visible());
    EXPECT_EQ(Toast::shared().text(), "别处的新消息");
    // The same message again, this time with nothing shown over it, so the gate does take it down.
    p->gates->toast("AI 整理中…", screen, 15);
    p->gates->hideToast();
    EXPECT_FALSE(Toast::shared().visible());
}

TEST(SessionWiring, TheFrozenFrameIsMaskedThroughTheGate) {
    // Fonts are registered before QFont asks for the family, since Qt silently substitutes another
    // one for a name it does not know.
    BrandFonts::registerAll();
    QTemporaryDir home;
    Prefs::store().open(home.path() + "/prefs.json");
    HoldKey key;
    const auto p = SessionWiring::live(key, std::make_shared<Recorder>());
    QImage frame(900, 120, QImage::Format_RGB32);
    frame.fill(Qt::white);
    {
        // The inner scope ends painting before the frame is handed to mask().
        QPainter paint(&frame);
        QFont font(QStringLiteral("Geist"));
        font.setPixelSize(32);
        paint.setFont(font);
        paint.setPen(Qt::black);
        paint.drawText(QPoint(20, 70), QStringLiteral("mail: synthetic.person@example.test"));
    }
    // Pumps the event loop while waiting, so work that reports back to this thread can finish. A
    // timeout after 60 s, a future without a result and an empty answer all come out as nullopt.
    const auto wait = [](QFuture<std::optional<QImage>> f) {
        QFutureWatcher<std::optional<QImage>> w;
        w.setFuture(f);
        QElapsedTimer clock;
        clock.start();
        while (!f.isFinished() && clock.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return f.isFinished() && f.resultCount() ? f.result() : std::optional<QImage>();
    };
    Prefs::setRedactSecrets(true);
    const auto masked = wait(p->figure->mask(frame));
    ASSERT_TRUE(masked);
    EXPECT_NE(*masked, frame);
    Prefs::setRedactSecrets(false);  // switched off meanwhile: nothing leaves
    EXPECT_FALSE(wait(p->figure->mask(frame)));
    ShotExport::readiness().setPrepared(false);
}
