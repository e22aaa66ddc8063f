#include "speech/AudioSink.h"
#include "speech/Resampler.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <cmath>
#include <vector>
#include <algorithm>
#include <thread>

namespace {
struct Fixture : ::testing::Test {
    QTemporaryDir dir;
    std::vector<float> levels;
    qsizetype cloudBytes = 0;
    int cloudCalls = 0;

    std::unique_ptr<AudioSink> make(AudioInput::Format f, bool cloud = true, QString wav = {}) {
        AudioSink::Options o;
        o.input = f;
        o.onLevel = [this](float db) { levels.push_back(db); };
        if (cloud) o.cloud = [this](const QByteArray& b) { cloudBytes += b.size(); ++cloudCalls; };
        o.wav = wav;
        o.folder = dir.path();
        return AudioSink::make(std::move(o));
    }
};

std::vector<float> tone(qsizetype frames, int rate, int channels = 1, float amp = 0.3f) {
    std::vector<float> s(size_t(frames * channels));
    for (qsizetype i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) s[size_t(i * channels + c)] = amp * std::sin(2 * M_PI * 440 * i / rate);
    return s;
}
}

TEST(Resampler, CapacityLeavesThirtyTwoFramesOfHeadroom) {
    EXPECT_EQ(Resampler::make(48000, 24000)->capacityFor(2048), 1056);
    EXPECT_EQ(Resampler::make(48000, 16000)->capacityFor(2048), 714);
    EXPECT_EQ(Resampler::make(0, 16000), nullptr);
}

TEST_F(Fixture, FortyEightKilohertzBlocksBecomeHalfForCloudAndAThirdForTheTake) {
    auto sink = make({48000, 1});
    ASSERT_TRUE(sink);
    const auto block = tone(2048, 48000);
    for (int i = 0; i < 20; ++i) sink->write(block.data(), 2048);
    sink->close();
    // The filter holds back a few frames at the start; over 20 blocks the totals match the rates.
    EXPECT_NEAR(double(cloudBytes) / 2, 20 * 1024, 64);
    EXPECT_NEAR(double(sink->frames()), 20 * 2048 / 3.0, 64);
    EXPECT_EQ(int(levels.size()), 20);
    SF_INFO info{};
    SNDFILE* f = sf_open(QFile::encodeName(sink->url()).constData(), SFM_READ, &info);
    ASSERT_TRUE(f);
    EXPECT_EQ(info.samplerate, 16000);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.format, SF_FORMAT_CAF | SF_FORMAT_PCM_16);
    EXPECT_EQ(info.frames, sink->frames());
    sf_close(f);
}

TEST_F(Fixture, TakeFileIsPrivateAndNamedFreshly) {
    auto a = make({16000, 1}), b = make({16000, 1});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->url(), b->url());
    const QFileInfo info(a->url());
    EXPECT_EQ(info.absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_TRUE(QRegularExpression("^dovrin-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.caf$")
                    .match(info.fileName()).hasMatch()) << info.fileName().toStdString();
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
}

TEST_F(Fixture, NoTakeFolderOrNoInputMakesNoSink) {
    AudioSink::Options o;
    o.input = {48000, 1};
    o.folder = dir.path() + "/missing";
    EXPECT_EQ(AudioSink::make(o), nullptr);
    o.folder = {};
    EXPECT_EQ(AudioSink::make(o), nullptr);
    o.folder = dir.path();
    o.input = {0, 1};
    EXPECT_EQ(AudioSink::make(o), nullptr);
}

TEST_F(Fixture, SilenceReportsMinus99AndNothingVoiced) {
    auto sink = make({16000, 2});
    const std::vector<float> quiet(2 * 1600, 0.0f);
    for (int i = 0; i < 5; ++i) sink->write(quiet.data(), 1600);
    sink->close();
    EXPECT_EQ(levels, std::vector<float>(5, -99.0f));
    EXPECT_EQ(sink->levelSummary(), QStringLiteral("最响 -99dB, 有声 0%"));
}

TEST_F(Fixture, VoicedMeansStrictlyAbove330AndFullScaleIsZeroDecibels) {
    auto sink = make({16000, 1}, false);
    const std::vector<float> at330(1600, 330.0f / 32768);
    std::vector<float> above(1600);
    for (size_t i = 0; i < above.size(); ++i) above[i] = (i % 2 ? 331.0f : 330.0f) / 32768;
    const std::vector<float> full(1600, -1.0f);
    sink->write(at330.data(), 1600);
    sink->write(above.data(), 1600);
    sink->write(full.data(), 1600);
    sink->close();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_NEAR(levels[0], 20 * std::log10(330.0 / 32768), 1e-3);
    EXPECT_FLOAT_EQ(levels[2], 0.0f);
    EXPECT_EQ(sink->levelSummary(), QStringLiteral("最响 0dB, 有声 66%"));
}

TEST(AudioSinkSummary, RoundsThePeakAndTruncatesTheShare) {
    EXPECT_EQ(AudioSink::summary(2300, 41, 100), QStringLiteral("最响 -23dB, 有声 41%"));
    EXPECT_EQ(AudioSink::summary(2300, 3, 7), QStringLiteral("最响 -23dB, 有声 42%"));
    EXPECT_EQ(AudioSink::summary(0, 0, 0), QStringLiteral("最响 -99dB, 有声 0%"));
    EXPECT_EQ(AudioSink::rms(nullptr, 0), 0.0f);
}

TEST_F(Fixture, WithoutCloudOrExtraFileNothingIsConvertedTo24k) {
    auto sink = make({48000, 1}, false);
    EXPECT_FALSE(sink->convertsForCloud());
    const auto block = tone(2048, 48000);
    sink->write(block.data(), 2048);
    sink->close();
    EXPECT_EQ(cloudCalls, 0);
}

TEST_F(Fixture, ExtraFileInAMissingFolderIsSkippedWhileTheTakeIsWritten) {
    auto sink = make({48000, 1}, false, dir.path() + "/nope/extra.wav");
    ASSERT_TRUE(sink);
    EXPECT_TRUE(sink->convertsForCloud());
    const auto block = tone(2048, 48000);
    sink->write(block.data(), 2048);
    sink->close();
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/nope/extra.wav"));
    EXPECT_GT(QFileInfo(sink->url()).size(), 0);
}

TEST_F(Fixture, ExtraFileIsA24kWave) {
    const QString wav = dir.path() + "/copy.wav";
    auto sink = make({44100, 2}, false, wav);
    const auto block = tone(2048, 44100, 2);
    for (int i = 0; i < 10; ++i) sink->write(block.data(), 2048);
    sink->close();
    SF_INFO info{};
    SNDFILE* f = sf_open(QFile::encodeName(wav).constData(), SFM_READ, &info);
    ASSERT_TRUE(f);
    EXPECT_EQ(info.samplerate, 24000);
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
    EXPECT_NEAR(double(info.frames), 10 * 2048 * 24000.0 / 44100, 64);
    sf_close(f);
}

TEST_F(Fixture, AnEmptyBlockChangesNothing) {
    auto sink = make({48000, 1});
    sink->write(nullptr, 0);
    sink->close();
    EXPECT_EQ(sink->frames(), 0);
    EXPECT_TRUE(levels.empty());
    EXPECT_EQ(cloudCalls, 0);
}

TEST_F(Fixture, CallbacksRunOffTheAudioThreadInOrderAndNoneAfterClose) {
    const auto writer = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    std::vector<qsizetype> order;
    AudioSink::Options o;
    o.input = {16000, 1};
    o.folder = dir.path();
    o.cloud = [&](const QByteArray& b) { threads.push_back(std::this_thread::get_id()); order.push_back(b.size()); };
    auto sink = AudioSink::make(o);
    for (int n = 1; n <= 50; ++n) {
        const std::vector<float> b(size_t(n * 10), 0.1f);
        sink->write(b.data(), qsizetype(b.size()));
    }
    sink->close();
    const size_t seen = order.size();
    const std::vector<float> late(160, 0.1f);
    sink->write(late.data(), 160);
    EXPECT_EQ(order.size(), seen);
    ASSERT_FALSE(threads.empty());
    for (auto id : threads) EXPECT_NE(id, writer);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}
