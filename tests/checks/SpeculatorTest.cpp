/*
 * Tests early clean-up requests that are sent while speech is still coming in and used later if
 * the final words and marks agree. A request is filed under a key made from the pieces and the
 * marks, and result() looks that key up and waits for the answer. The harness replaces the network
 * with a counted coroutine, so the tests can tell a reused answer from a new request.
 */
#include "checks/Speculator.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

namespace {

Mark mark(qint64 n) {
    Mark m;
    m.number = n;
    return m;
}

// A Speculator whose clean-up requests answer `raw` after a short pause (or fail) and are counted.
struct Harness {
    Speculator s;
    QList<Mark> drawn;
    int requests = 0;
    bool failing = false;
    explicit Harness(QString raw = {}) {
        s.enabled = [] { return true; };
        s.marks = [this] { return drawn; };
        s.compose = [this, raw](QList<LocalSpeech::Piece> pieces, double, QJsonArray, std::optional<Whereabouts>)
            -> QCoro::Task<PointAPI::Result> {
            ++requests;
            // Copied before the pause, so changing failing later does not alter a request already
            // under way.
            const bool fail = failing;
            QString said;
            for (const auto& p : pieces) said += p.text;
            // The lambda may be gone when the pause ends: only the frame's own copies are used after it.
            PointAPI::Result r;
            // A null raw makes the reply echo what was said, which always matches; a given text
            // lets a test force a difference.
            r.raw = raw.isNull() ? said : raw;
            r.text = "Tidy: " + said;
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            if (fail) throw PointAPI::Failure("服务器 503");
            co_return r;
        };
    }
    // Replaces the heard text and fires at once. A QCoro task runs up to its first suspension when
    // called, so requests is already counted when this returns.
    void heard(const QString& text) {
        s.latest = {{text, 0.0}};
        s.fire();
    }
};

}  // namespace

TEST(Speculator, Keys) {
    const QList<LocalSpeech::Piece> pieces{{"Make this", 0}, {" RED.", 1}};
    // The key drops case, spaces and punctuation and then lists the mark numbers in drawing order:
    // "Make this" and " RED." with marks 1 and 2 become makethisred|1,2. bare() below removes
    // white space but keeps the comma.
    EXPECT_EQ(Speculator::key(pieces, {mark(1), mark(2)}), "makethisred|1,2");
    EXPECT_EQ(Speculator::key(pieces, {}), "makethisred|");
    EXPECT_EQ(Speculator::bare(" a, b\n"), "a,b");
    EXPECT_EQ(Speculator::chars({{" ab ", 0}, {"cde\n", 1}}), 5);
}

TEST(Speculator, OneRequestPerKeyAndAtMostSix) {
    Harness h;
    h.heard("make this red");
    h.heard("Make this, red!");  // same key
    EXPECT_EQ(h.requests, 1);
    h.drawn = {mark(1)};
    h.heard("make this red");  // one more mark: a new key
    h.drawn = {mark(2), mark(1)};
    h.heard("make this red");  // another order: a new key
    EXPECT_EQ(h.requests, 3);
    // Three requests are already spent, so of these four texts only the first three are sent.
    for (const char* t : {"alpha one", "bravo two", "charlie three", "delta four"}) h.heard(t);
    EXPECT_EQ(h.requests, 6);
    EXPECT_EQ(h.s.tries(), 6);
}

TEST(Speculator, NeedsFiveCharactersAndAToken) {
    Harness h;
    // Six characters long, but only four count once the spaces are left out.
    h.heard(" abcd ");
    EXPECT_EQ(h.requests, 0);
    h.heard("abcde");
    EXPECT_EQ(h.requests, 1);
    Harness signedOut;
    signedOut.s.enabled = [] { return false; };
    signedOut.heard("make this red");
    EXPECT_EQ(signedOut.requests, 0);
}

TEST(Speculator, UsesAMatchingEarlyAnswer) {
    Harness h;
    h.drawn = {mark(1)};
    h.heard("make this red");
    // Closed before asking: an answer requested earlier can still be collected.
    h.s.closed = true;
    const auto hit = QCoro::waitFor(h.s.result({{"make this red", 0}}, {mark(1)}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->text, "Tidy: make this red");
    // Never fired for these marks: nothing, at once.
    EXPECT_FALSE(QCoro::waitFor(h.s.result({{"make this red", 0}}, {})));
}

TEST(Speculator, TheRawTextMustMatchUpToSpaces) {
    Harness spaced("make  this red");
    spaced.heard("make this red");
    EXPECT_TRUE(QCoro::waitFor(spaced.s.result({{"make this red", 0}}, {})));

    // The full stop would vanish in the key, but the raw text is compared more strictly, so the
    // early answer is refused.
    Harness punctuated("make this red.");
    punctuated.heard("make this red");
    EXPECT_FALSE(QCoro::waitFor(punctuated.s.result({{"make this red", 0}}, {})));
}

TEST(Speculator, AFailedRequestGivesNothingAndIsNotRetried) {
    Harness h;
    h.failing = true;
    h.heard("make this red");
    // The exception from compose does not reach the caller; it comes out as no result.
    EXPECT_FALSE(QCoro::waitFor(h.s.result({{"make this red", 0}}, {})));
    h.failing = false;
    h.heard("make this red");
    // The failed key stays used: the same words send nothing more, even though a request would now
    // succeed.
    EXPECT_EQ(h.requests, 1);
}
