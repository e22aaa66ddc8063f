#include "platform/audio/WavAudioInput.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <atomic>
#include <chrono>
#include <vector>

namespace {
QString writeWav(const QString& path, int rate, int channels, qsizetype frames) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    std::vector<short> samples(size_t(frames * channels), 1000);
    sf_writef_short(f, samples.data(), frames);
    sf_close(f);
    return path;
}
}

TEST(WavAudioInput, FastPaceDeliversTheWholeFileOnceOnItsOwnThread) {
    QTemporaryDir dir;
    WavAudioInput in(writeWav(dir.path() + "/a.wav", 22050, 2, 10000), WavAudioInput::Pace::fast);
    EXPECT_EQ(in.format().rate, 22050);
    EXPECT_EQ(in.format().channels, 2);
    EXPECT_EQ(in.deviceName(), QStringLiteral("a.wav"));
    std::atomic<qsizetype> frames{0};
    std::atomic<bool> offThread{true};
    const auto gui = QThread::currentThread();
    ASSERT_TRUE(in.start([&](const float* s, qsizetype n) {
        frames += n;
        offThread = offThread && QThread::currentThread() != gui;
        EXPECT_NEAR(s[0], 1000.0 / 32768, 1e-4);
    }, 2048));
    ASSERT_TRUE(QTest::qWaitFor([&] { return in.done(); }, 10000));
    in.stop();
    EXPECT_EQ(frames.load(), 10000);
    EXPECT_TRUE(offThread.load());
}

TEST(WavAudioInput, RealTimePaceFollowsTheClockAndGoesOnWithSilence) {
    QTemporaryDir dir;
    WavAudioInput in(writeWav(dir.path() + "/b.wav", 16000, 1, 1600), WavAudioInput::Pace::realtime);
    std::atomic<qint64> clockMs{0};
    in.setClock([&] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(clockMs.load())); });
    std::atomic<qsizetype> frames{0}, loud{0};
    std::atomic<bool> ahead{false};
    ASSERT_TRUE(in.start([&](const float* s, qsizetype n) {
        frames += n;
        if (s[0] != 0) loud += n;
        // No block before the clock has reached its last frame.
        if (frames.load() * 1000 > clockMs.load() * 16000) ahead = true;
    }, 800));
    // Small steps, some within a block, then the long gaps of a busy machine: every block whose time
    // has come arrives, the late ones at once, and after the file's 0.1 s the silence goes on.
    for (const qint64 step : {20, 30, 49, 1, 100, 1000, 3000}) {
        clockMs += step;
        in.clockMoved();
        const qsizetype due = clockMs.load() * 16 / 800 * 800;
        ASSERT_TRUE(QTest::qWaitFor([&] { return frames.load() >= due; }, 10000))
            << "at " << clockMs.load() << " ms only " << frames.load() << " frames";
    }
    in.stop();
    EXPECT_FALSE(ahead.load());
    EXPECT_EQ(frames.load(), 4200 * 16);
    EXPECT_EQ(loud.load(), 1600);
}

TEST(WavAudioInput, RealTimePaceRunsOnTheSteadyClockUnlessGivenAnother) {
    QTemporaryDir dir;
    WavAudioInput in(writeWav(dir.path() + "/d.wav", 16000, 1, 1600), WavAudioInput::Pace::realtime);
    std::atomic<qsizetype> frames{0};
    std::atomic<bool> ahead{false};
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(in.start([&](const float*, qsizetype n) {
        frames += n;
        if (frames.load() * 1000 > clock.elapsed() * 16000) ahead = true;
    }, 800));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.load() >= 4800; }, 30000));
    in.stop();
    EXPECT_FALSE(ahead.load());
}

TEST(WavAudioInput, AMissingFileIsNoUsableInput) {
    WavAudioInput in("/nonexistent/x.wav", WavAudioInput::Pace::fast);
    EXPECT_FALSE(in.format().usable());
    EXPECT_FALSE(in.start([](const float*, qsizetype) {}, 2048));
}

// The capture stops the recorder between key up and the figure's paste.
TEST(WavAudioInput, StopReturnsWithoutWaitingForTheNextBlock) {
    QTemporaryDir dir;
    WavAudioInput in(writeWav(dir.path() + "/c.wav", 16000, 1, 1600), WavAudioInput::Pace::realtime);
    ASSERT_TRUE(in.start([](const float*, qsizetype) {}, 16000 * 60));
    QElapsedTimer clock;
    clock.start();
    in.stop();
    EXPECT_LT(clock.elapsed(), 30000);
}
