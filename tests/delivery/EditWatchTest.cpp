#include "DeliveryFixture.h"
#include "ThreadNoting.h"
#include "delivery/Corrections.h"
#include "delivery/EditWatch.h"
#include "base/PointLog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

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
        settle();
        Corrections::install(nullptr);
        DeliveryFixture::TearDown();
    }
    void reads(const std::optional<QString>& value) {
        if (value)
            ax.node(box).attributes[A::value] = *value;
        else
            ax.node(box).attributes.remove(A::value);
    }
    // The watch answers on the main thread's event loop once its own thread is done.
    static void settle() {
        QDeadlineTimer deadline(5000);
        while (EditWatch::shared().busy() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(EditWatch::shared().busy());
    }
    void begin(const QString& text) {
        EditWatch::shared().begin(text);
        settle();
    }
    void tickAfter(int seconds) {
        hooks.clock = hooks.clock.addSecs(seconds);
        EditWatch::shared().tick();
        settle();
    }
    qint64 learned() const { return store->items().isEmpty() ? 0 : store->items()[0].count; }
    // The point log's lines that start with `prefix`, without their time stamps.
    static QStringList logLines(const QString& prefix) {
        QFile log(PointLog::file());
        QStringList out;
        if (!log.open(QIODevice::ReadOnly)) return out;
        for (const QString& line : QString::fromUtf8(log.readAll()).split('\n')) {
            const qsizetype at = line.indexOf(prefix);
            if (at >= 0) out << line.mid(at);
        }
        return out;
    }
};

// A box that misses a reading in between (a target busy for longer than the accessibility time-out)
// is still watched: the correction read after it is learned all the same.
TEST_F(EditWatchTest, TheLastGoodReadingIsHandedOverWhenTheBoxEmpties) {
    for (const bool missed : {false, true}) {
        SCOPED_TRACE(missed ? "a reading missed" : "every reading answered");
        QFile::remove(PointLog::file());
        auto fresh = std::make_unique<Corrections>(runtime.path() + (missed ? "/missed.json" : "/answered.json"));
        Corrections::install(fresh.get());
        store = std::move(fresh);
        auto& w = EditWatch::shared();
        begin("  we use cloud code \n");
        ASSERT_TRUE(w.watching());
        // The figure pasted with the text reads as an object character.
        reads(QStringLiteral("we use cloud code\uFFFC"));
        tickAfter(1);
        if (missed) {
            reads(std::nullopt);
            tickAfter(1);
            ASSERT_TRUE(w.watching());
        }
        reads("we use Claude code");
        tickAfter(1);
        reads("");
        tickAfter(1);
        EXPECT_FALSE(w.watching());
        ASSERT_EQ(store->items().size(), 1);
        EXPECT_EQ(store->items()[0].wrong, "cloud");
        EXPECT_EQ(store->items()[0].right, "Claude");
        // The log tells the edit that was read (the unchanged first reading is not one) and why the watch ended.
        EXPECT_EQ(logLines("看修改"), (QStringList{"看修改: 读到改动, 18 字", "看修改结束: 输入框已不像贴进去的文字"}));
    }
}

TEST_F(EditWatchTest, EndsWithoutHandOver) {
    auto& w = EditWatch::shared();
    // Unreadable on the first two ticks: once may be a slow answer, twice is a box gone.
    begin("we use cloud code");
    reads(std::nullopt);
    tickAfter(1);
    EXPECT_TRUE(w.watching());
    tickAfter(1);
    EXPECT_FALSE(w.watching());
    // Too different for more than 5 s without any accepted reading.
    begin("we use cloud code");
    reads("something else entirely");
    tickAfter(3);
    EXPECT_TRUE(w.watching());  // the paste may not have landed yet
    tickAfter(3);
    EXPECT_FALSE(w.watching());
    EXPECT_TRUE(store->items().isEmpty());
    // White space only starts nothing; nor does a missing focus.
    begin(" \n ");
    EXPECT_FALSE(w.watching());
    ax.focus.reset();
    begin("we use cloud code");
    EXPECT_FALSE(w.watching());
}

TEST_F(EditWatchTest, ANewPasteClosesThePreviousWatch) {
    auto& w = EditWatch::shared();
    begin("we use cloud code");
    reads("we use Claude code");
    tickAfter(1);
    begin("another text");
    EXPECT_EQ(learned(), 1);
    EXPECT_TRUE(w.watching());
}

TEST_F(EditWatchTest, StopsAfterTenMinutes) {
    auto& w = EditWatch::shared();
    begin("we use cloud code");
    reads("we use Claude code");
    tickAfter(601);
    EXPECT_FALSE(w.watching());
    EXPECT_EQ(learned(), 1);
}

TEST_F(EditWatchTest, TheBoxIsFoundReadAndComparedOffTheMainThread) {
    ThreadNotingAx slow;
    slow.focus = ax.focus;
    ThreadNotingWorkspace front;
    front.current = workspace.current;
    Platform::use(&slow);
    Platform::use(&front);
    QString document;
    while (document.size() < 100000) document += "the report lists every open item and its owner today. ";
    document.insert(50000, "\nplease ask Paul to review the Claude code change\n");
    slow.node(box).attributes[A::value] = document;

    begin("please ask Paul to review the cloud code change");
    ASSERT_TRUE(EditWatch::shared().watching());
    tickAfter(1);
    slow.node(box).attributes[A::value] = "";
    tickAfter(1);
    EXPECT_EQ(slow.valueReads, 2);
    EXPECT_FALSE(slow.askedOnMain) << "the main thread must not wait for another program's box";
    EXPECT_FALSE(front.readOnMain) << "the box is looked up from the front window on the watch's thread";
    EXPECT_EQ(learned(), 1) << "the reading of the long document was compared and handed over";
    Platform::use(&ax);
    Platform::use(&workspace);
}
