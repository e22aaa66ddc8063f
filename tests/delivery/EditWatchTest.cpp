#include "DeliveryFixture.h"
#include "delivery/Corrections.h"
#include "delivery/EditWatch.h"

using A = Accessibility::Attribute;

struct EditWatchTest : DeliveryFixture {
    std::unique_ptr<Corrections> store;
    void SetUp() override {
        DeliveryFixture::SetUp();
        store = std::make_unique<Corrections>(runtime.path() + "/corrections.json");
        Corrections::install(store.get());
    }
    void TearDown() override {
        EditWatch::shared().stop();
        Corrections::install(nullptr);
        DeliveryFixture::TearDown();
    }
    void reads(const std::optional<QString>& value) {
        if (value)
            ax.node(box).attributes[A::value] = *value;
        else
            ax.node(box).attributes.remove(A::value);
    }
    void tickAfter(int seconds) {
        clock = clock.addSecs(seconds);
        EditWatch::shared().tick();
    }
    qint64 learned() const { return store->items().isEmpty() ? 0 : store->items()[0].count; }
};

TEST_F(EditWatchTest, TheLastGoodReadingIsHandedOverWhenTheBoxEmpties) {
    auto& w = EditWatch::shared();
    w.begin("  we use cloud code \n");
    ASSERT_TRUE(w.watching());
    reads("we use cloud code");
    tickAfter(1);
    reads("we use Claude code");
    tickAfter(1);
    reads("");
    tickAfter(1);
    EXPECT_FALSE(w.watching());
    ASSERT_EQ(store->items().size(), 1);
    EXPECT_EQ(store->items()[0].wrong, "cloud");
    EXPECT_EQ(store->items()[0].right, "Claude");
}

TEST_F(EditWatchTest, EndsWithoutHandOver) {
    auto& w = EditWatch::shared();
    // Unreadable on the first tick.
    w.begin("we use cloud code");
    reads(std::nullopt);
    tickAfter(1);
    EXPECT_FALSE(w.watching());
    // Too different for more than 5 s without any accepted reading.
    w.begin("we use cloud code");
    reads("something else entirely");
    tickAfter(3);
    EXPECT_TRUE(w.watching());  // the paste may not have landed yet
    tickAfter(3);
    EXPECT_FALSE(w.watching());
    EXPECT_TRUE(store->items().isEmpty());
    // White space only starts nothing; nor does a missing focus.
    w.begin(" \n ");
    EXPECT_FALSE(w.watching());
    ax.focus.reset();
    w.begin("we use cloud code");
    EXPECT_FALSE(w.watching());
}

TEST_F(EditWatchTest, ANewPasteClosesThePreviousWatch) {
    auto& w = EditWatch::shared();
    w.begin("we use cloud code");
    reads("we use Claude code");
    tickAfter(1);
    w.begin("another text");
    EXPECT_EQ(learned(), 1);
    EXPECT_TRUE(w.watching());
}

TEST_F(EditWatchTest, StopsAfterTenMinutes) {
    auto& w = EditWatch::shared();
    w.begin("we use cloud code");
    reads("we use Claude code");
    tickAfter(601);
    EXPECT_FALSE(w.watching());
    EXPECT_EQ(learned(), 1);
}
