#include "updates/LaunchAnalytics.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An enabled instance over a temporary account folder, whose sends are counted and answered as told.
struct Harness {
    QTemporaryDir dir;
    LaunchAnalytics a;
    int sends = 0;
    bool accept = true;
    QString sentDevice;

    Harness() {
        a.enabled = true;
        a.file = dir.filePath("account/launch_analytics_v1.json");
        a.evidence = {dir.filePath("account"), dir.filePath("Pictures/Screenshots")};
        a.classify = [this] { return LaunchAnalytics::event(a.evidence, false); };
        a.device = [] { return std::optional<QString>(QStringLiteral("6f1c2e1e-0000-4000-8000-000000000001")); };
        a.store = [](const QString& text, const QString& path) {
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
        };
        a.send = [this](LaunchAnalytics::Event, QString device) -> QCoro::Task<bool> {
            ++sends;
            sentDevice = device;
            co_return accept;
        };
    }
    QByteArray stored() const {
        QFile f(a.file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST(LaunchAnalytics, AFreshMachineSendsFirstLaunchOnceAndRecordsIt) {
    Harness h;
    EXPECT_TRUE(QCoro::waitFor(h.a.attempt()));
    EXPECT_EQ(h.sends, 1);
    EXPECT_EQ(h.sentDevice, QStringLiteral("6f1c2e1e-0000-4000-8000-000000000001"));
    EXPECT_EQ(h.stored(), QByteArray(R"({"event":"first_launch","sent":true})"));

    // The next process finds it sent and sends nothing.
    LaunchAnalytics next;
    next.enabled = true;
    next.file = h.a.file;
    next.store = h.a.store;
    int sends = 0;
    next.send = [&sends](LaunchAnalytics::Event, QString) -> QCoro::Task<bool> {
        ++sends;
        co_return true;
    };
    next.device = h.a.device;
    EXPECT_TRUE(QCoro::waitFor(next.attempt()));
    EXPECT_EQ(sends, 0);
}

TEST(LaunchAnalytics, EarlierTracesAndBadStateFilesMeanAnExistingLaunch) {
    Harness earlier;
    QDir().mkpath(earlier.dir.filePath("Pictures/Screenshots"));
    earlier.a.prepare();
    EXPECT_EQ(earlier.a.state->event, LaunchAnalytics::Event::existing);

    Harness broken;
    QDir().mkpath(broken.dir.filePath("account"));
    QFile f(broken.a.file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{not json");
    f.close();
    broken.a.prepare();
    EXPECT_EQ(broken.a.state->event, LaunchAnalytics::Event::existing);
    EXPECT_FALSE(broken.a.state->sent);
    EXPECT_EQ(broken.stored(), QByteArray(R"({"event":"existing_launch","sent":false})"));

    EXPECT_EQ(LaunchAnalytics::event({}, true), LaunchAnalytics::Event::existing);
}

TEST(LaunchAnalytics, ARefusedOrUnrecordableSendIsAFailureToRetry) {
    Harness refused;
    refused.accept = false;
    EXPECT_FALSE(QCoro::waitFor(refused.a.attempt()));
    EXPECT_EQ(refused.stored(), QByteArray(R"({"event":"first_launch","sent":false})"));

    Harness unrecordable;
    unrecordable.a.store = [](const QString&, const QString&) { return false; };
    EXPECT_FALSE(QCoro::waitFor(unrecordable.a.attempt()));
    EXPECT_EQ(unrecordable.sends, 0) << "nothing is sent while the state cannot be recorded";

    Harness off;
    off.a.enabled = false;
    EXPECT_FALSE(QCoro::waitFor(off.a.attempt()));
    EXPECT_EQ(off.sends, 0);
    EXPECT_TRUE(off.stored().isEmpty());
}

TEST(LaunchAnalytics, TheUserSayingNoTurnsItOff) {
    qputenv("DO_NOT_TRACK", "1");
    EXPECT_FALSE(LaunchAnalytics::allowedHere());
    qunsetenv("DO_NOT_TRACK");
}

}  // namespace
