#include "base/Toast.h"
#include "capture/HoldKey.h"
#include "app/SessionWiring.h"
#include "speech/Recorder.h"
#include "base/UpdateSafety.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(SessionWiring, UpdateGateAndOwnToastOnly) {
    HoldKey key;
    const auto p = SessionWiring::live(key, std::make_shared<Recorder>());

    const QUuid work = QUuid::createUuid();
    p->addWork(work);
    EXPECT_FALSE(UpdateSafety::idle());
    p->removeWork(work);
    EXPECT_TRUE(UpdateSafety::idle());
    UpdateSafety::setRestarting(true);
    EXPECT_TRUE(p->restarting());
    UpdateSafety::setRestarting(false);

    QScreen* screen = QGuiApplication::primaryScreen();
    p->toast("AI 整理中…", screen, 15);
    Toast::shared().show("别处的新消息", screen, 2.4);
    p->hideToast();  // the session's message was replaced: the newer one stays
    EXPECT_TRUE(Toast::shared().visible());
    EXPECT_EQ(Toast::shared().text(), "别处的新消息");
    p->toast("AI 整理中…", screen, 15);
    p->hideToast();
    EXPECT_FALSE(Toast::shared().visible());
}
