#include "platform/audio/WavAudioInput.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <atomic>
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
    QTRY_VERIFY_WITH_TIMEOUT(in.done(), 5000);
    in.stop();
    EXPECT_EQ(frames.load(), 10000);
    EXPECT_TRUE(offThread.load());
}

TEST(WavAudioInput, RealTimePaceFollowsTheClockAndGoesOnWithSilence) {
    QTemporaryDir dir;
    WavAudioInput in(writeWav(dir.path() + "/b.wav", 16000, 1, 1600), WavAudioInput::Pace::realtime);
    std::atomic<qsizetype> frames{0}, loud{0};
    std::atomic<bool> ahead{false};
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(in.start([&](const float* s, qsizetype n) {
        frames += n;
        if (s[0] != 0) loud += n;
        // No block before the clock has reached its last frame.
        if (frames.load() * 1000 > clock.elapsed() * 16000) ahead = true;
    }, 800));
    // Four seconds of audio: a busy machine delays single blocks, but the pace catches up, so a late
    // stream of that length means a wrong pace, not a slow machine.
    constexpr qsizetype target = 4 * 16000;
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.load() >= target; }, 30000));
    const qint64 took = clock.elapsed();
    in.stop();
    EXPECT_FALSE(ahead.load());
    EXPECT_LT(took, 7000);
    EXPECT_EQ(loud.load(), 1600);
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
