#include "agent/AgentAsk.h"
#include "agent/CallCancel.h"
#include "base/Toast.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

TEST(AgentAsk, AQuestionWhoseCallerHasGoneLeavesTheScreenAndTheNextCanAsk) {
    AgentAsk& ask = AgentAsk::shared();
    auto gone = std::make_shared<CallCancel>();
    auto first = ask.ask("Which button?", 60, gone);
    ASSERT_TRUE(ask.pendingID());
    const qint64 firstID = *ask.pendingID();
    EXPECT_TRUE(Toast::shared().visible());

    gone->cancel();
    EXPECT_FALSE(ask.pendingID());
    EXPECT_FALSE(Toast::shared().visible());
    EXPECT_EQ(QCoro::waitFor(first).kind, AgentAsk::Kind::withdrawn);
    // A capture that began for it finds it over.
    EXPECT_FALSE(ask.answer({}, firstID));

    // The next agent is not turned away, and the first one's cancel no longer reaches anything.
    auto second = ask.ask("And this?", 60, std::make_shared<CallCancel>());
    ASSERT_TRUE(ask.pendingID());
    gone->cancel();
    EXPECT_TRUE(ask.pendingID());
    EXPECT_TRUE(ask.answer({{}, "this one", "this one", {}}, *ask.pendingID()));
    EXPECT_EQ(QCoro::waitFor(second).kind, AgentAsk::Kind::answered);

    // Gone before it was asked: nothing is shown.
    Toast::shared().hide();
    EXPECT_EQ(QCoro::waitFor(ask.ask("Late?", 60, gone)).kind, AgentAsk::Kind::withdrawn);
    EXPECT_FALSE(Toast::shared().visible());
    EXPECT_FALSE(ask.pendingID());
}
