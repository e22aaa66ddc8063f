/*
 * Checks how live speech is cut into phrases, first on the pause detector alone and then on
 * LiveSpeech with a scripted recogniser behind it. The fixture installs a factory that hands
 * LiveSpeech this recogniser, tests feed it blocks of 100 ms, and the preview callback notes what
 * it was given. The script must be filled before the LiveSpeech is made, since recognition runs on
 * a thread of its own. Tests wait for a preview text, not for a settle count, before they go on.
 */
#include "platform/SpeechRecognizer.h"
#include "speech/LiveSpeech.h"
#include "speech/Pauses.h"

#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>

using Pieces = QList<LocalSpeech::Piece>;

TEST(Pauses, OnePauseOfThreeTenthsClosesAStretchOnce) {
    // 100 ms blocks: speech, 0.2 s quiet (no pause), speech, 2 s quiet (one pause at 0.3 s).
    Pauses p;
    // Returns how many of the blocks reached a pause, so a long silence that reported its pause
    // twice would show as 2.
    auto run = [&](int blocks, bool voiced) {
        int closed = 0;
        for (int i = 0; i < blocks; ++i) closed += p.add(1600, voiced ? 1000 : 0) == Pauses::Step::pauseReached;
        return closed;
    };
    EXPECT_EQ(run(3, true), 0);
    EXPECT_EQ(run(2, false), 0);
    EXPECT_EQ(run(2, true), 0);
    // The third quiet block reaches 0.3 s and closes the stretch; the other 17 must add nothing.
    EXPECT_EQ(run(20, false), 1);
    EXPECT_EQ(p.add(1600, 330), Pauses::Step::quiet) << "330 is not voiced";
}

TEST(Pauses, AStretchStaysOpenUntilItMayClose) {
    Pauses p;
    EXPECT_EQ(p.add(1600, 1000), Pauses::Step::voiceBegan);
    EXPECT_EQ(p.add(1600, 1000), Pauses::Step::voiced);
    // Half a second of quiet is past the 0.3 s limit, yet false holds the stretch open; the first
    // block that allows closing ends it at once.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p.add(1600, 0, false), Pauses::Step::quiet);
    EXPECT_EQ(p.add(1600, 0, true), Pauses::Step::pauseReached);
}

namespace {
// A recogniser that hears a script: every closed utterance yields the next phrase of the script.
struct Script {
    std::mutex lock;
    QStringList phrases;
    QString failSetup;
    std::atomic<int> settles{0}, guesses{0};
    std::atomic<bool> block{false};  // hold the recognition thread in set-up
    double guessAhead = 0;          // guesses reach this far past the audio heard
};

class ScriptedRecognizer : public SpeechRecognizer {
public:
    explicit ScriptedRecognizer(Script& s) : s_(s) {}
    bool process(const qint16*, qsizetype n, QString*) override {
        // The first block after a finish() opens a new utterance, which starts where the audio
        // heard so far ended. Quiet blocks open one too.
        if (!open_) start_ = samples_;
        open_ = true;
        samples_ += n;
        return true;
    }
    Result partial() override {
        ++s_.guesses;
        return {{{" guess", std::nullopt}}, start_ / 16000.0, samples_ / 16000.0 + s_.guessAhead};
    }
    std::optional<Result> finish(QString*) override {
        ++s_.settles;
        Result r{{}, start_ / 16000.0, samples_ / 16000.0};
        std::lock_guard g(s_.lock);
        // A phrase is used up only if audio came since the last finish(); otherwise the result has
        // no runs and the script keeps its place.
        if (open_ && !s_.phrases.isEmpty()) r.runs.append({s_.phrases.takeFirst(), r.start});
        open_ = false;
        return r;
    }

private:
    Script& s_;
    bool open_ = false;
    qint64 samples_ = 0, start_ = 0;
};

struct LiveSpeechTest : ::testing::Test {
    Script script;
    void SetUp() override {
        // Stands for the recogniser's set-up: it waits while block is set, then fails with the
        // scripted message or returns a recogniser tied to this test's script.
        SpeechRecognizer::install([this](const QString&, const QStringList&, QString* error) -> std::unique_ptr<SpeechRecognizer> {
            while (script.block) QThread::msleep(5);
            if (!script.failSetup.isEmpty()) {
                *error = script.failSetup;
                return nullptr;
            }
            return std::make_unique<ScriptedRecognizer>(script);
        });
    }
    // The factory captures this fixture, so it must be gone before the fixture is.
    void TearDown() override { SpeechRecognizer::install({}); }

    // What the preview callback was given, as display text and settled flag.
    std::mutex heardLock;
    QList<std::pair<QString, bool>> heard;
    auto listen() {
        return [this](const Pieces& p, bool settled) {
            std::lock_guard g(heardLock);
            heard.append({LocalSpeech::display(p), settled});
        };
    }

    // Waits until the preview was given this text, settled or not: the recogniser counts a settle
    // before its result reaches the preview and the snapshot.
    bool told(const QString& text, bool settled) {
        return QTest::qWaitFor([&] {
            std::lock_guard g(heardLock);
            return heard.contains(std::pair<QString, bool>(text, settled));
        }, 10000);
    }

    // Each block is 1600 samples, 100 ms at 16 kHz; the level 2000 counts as voiced.
    static void feed(LiveSpeech& live, int blocks, bool voiced) {
        const std::vector<qint16> b(1600, voiced ? 2000 : 0);
        for (int i = 0; i < blocks; ++i) live.feed(b.data(), qsizetype(b.size()));
    }
    static std::optional<Pieces> finish(LiveSpeech& live) {
        return QCoro::waitFor(live.finish());
    }
};
}

TEST_F(LiveSpeechTest, EachPauseSettlesThePhraseAndThePreviewShowsIt) {
    script.phrases = {" hello"};
    LiveSpeech live(listen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return live.ready(); }, 10000));
    feed(live, 5, true);
    // Four quiet blocks are one more than the 0.3 s pause needs, and still only one settle may
    // follow.
    feed(live, 4, false);
    ASSERT_TRUE(told(QStringLiteral("hello"), true));
    EXPECT_EQ(script.settles.load(), 1);
    const auto final = finish(live);
    ASSERT_TRUE(final);
    EXPECT_EQ(LocalSpeech::display(*final), QStringLiteral("hello"));
    EXPECT_FALSE(live.error());
}

TEST_F(LiveSpeechTest, QuietBeforeTheRecogniserIsReadyAsksForNoSettle) {
    script.block = true;
    LiveSpeech live({});
    feed(live, 3, true);
    feed(live, 10, false);
    EXPECT_FALSE(live.ready());
    script.block = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return live.ready(); }, 10000));
    // Gives a settle wrongly remembered from the earlier quiet time to show up before the count is
    // read.
    QTest::qWait(50);
    EXPECT_EQ(script.settles.load(), 0);
    feed(live, 1, false);  // the quiet lasts and the recogniser is ready now
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.settles.load() == 1; }, 10000)) << script.settles.load();
    live.cancel();
}

TEST_F(LiveSpeechTest, FinishKeepsTheSnapshotUnlessTheFinalPassAddsMoreThanFourCharacters) {
    struct Case {
        // The tail's leading space counts: " abc" adds four characters to "hello" and is dropped,
        // while " abcdef" adds seven and is kept.
        QString tail;
        QString expected;
    } cases[] = {{" abc", "hello"}, {" abcdef", "hello abcdef"}};
    for (const Case& c : cases) {
        script.phrases = {" hello", c.tail};
        LiveSpeech live(listen());
        ASSERT_TRUE(QTest::qWaitFor([&] { return live.ready(); }, 10000));
        feed(live, 3, true);
        feed(live, 4, false);
        ASSERT_TRUE(told(QStringLiteral("hello"), true));
        feed(live, 1, false);  // quiet audio: the final pass turns it into the tail
        const auto final = finish(live);
        ASSERT_TRUE(final);
        EXPECT_EQ(LocalSpeech::display(*final), c.expected);
        std::lock_guard g(heardLock);
        // Both rounds wait for the same "hello"; without this the second would be satisfied by the
        // first one's entry.
        heard.clear();
    }
}

TEST_F(LiveSpeechTest, SpeechAfterTheLastSettleReturnsTheFinalPass) {
    script.phrases = {" hello", " a"};
    LiveSpeech live(listen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return live.ready(); }, 10000));
    feed(live, 3, true);
    feed(live, 4, false);
    ASSERT_TRUE(told(QStringLiteral("hello"), true));
    // Voiced audio after the settle makes the snapshot out of date, so even the two characters of
    // " a" are kept, though they are below the limit of the test above.
    feed(live, 2, true);
    const auto final = finish(live);
    ASSERT_TRUE(final);
    EXPECT_EQ(LocalSpeech::display(*final), QStringLiteral("hello a"));
}

TEST_F(LiveSpeechTest, ARecogniserThatCannotStartGivesNoPreviewAndSaysWhy) {
    script.failSetup = "no model";
    int calls = 0;
    LiveSpeech live([&](const Pieces&, bool) { ++calls; });
    feed(live, 5, true);
    EXPECT_FALSE(finish(live));
    // The recogniser's own message follows a fixed prefix.
    EXPECT_EQ(live.error().value_or(QString()), QStringLiteral("识别没起来: no model"));
    EXPECT_EQ(calls, 0);
}

TEST_F(LiveSpeechTest, CancelEndsAtOnceWithoutFurtherCallbacks) {
    script.phrases = {" hello"};
    std::atomic<int> calls{0};
    auto live = std::make_unique<LiveSpeech>([&](const Pieces&, bool) { ++calls; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return live->ready(); }, 10000));
    live->cancel();
    // With a phrase still in the script, this speech and pause would produce a preview if cancel()
    // had not ended the work.
    feed(*live, 5, true);
    feed(*live, 5, false);
    QTest::qWait(50);
    EXPECT_EQ(calls.load(), 0);
    EXPECT_FALSE(finish(*live));
}

TEST_F(LiveSpeechTest, AFinalResultBehindAnEarlierGuessIsNotSettled) {
    script.phrases = {" hello"};
    // Guesses now end at 1.0 s or later, while the 0.9 s of audio fed below lets the final result
    // end at 0.9 s at most, so it falls behind them.
    script.guessAhead = 1.0;
    LiveSpeech live(listen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return live.ready(); }, 10000));
    feed(live, 5, true);
    feed(live, 4, false);
    // The phrase does reach the preview, but flagged as not settled.
    ASSERT_TRUE(told(QStringLiteral("hello"), false));
    EXPECT_EQ(script.settles.load(), 1);
    {
        std::lock_guard g(heardLock);
        EXPECT_FALSE(heard.contains(std::pair<QString, bool>(QStringLiteral("hello"), true)));
    }
    const auto final = finish(live);
    ASSERT_TRUE(final);
    // The only phrase was used up by the first settle, so this text comes from that earlier result
    // and not from a new pass.
    EXPECT_EQ(LocalSpeech::display(*final), QStringLiteral("hello"));
}
