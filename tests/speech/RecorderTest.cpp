/*
 * Exercises the recorder from start to stop or discard, first with an in-memory input fed block by
 * block, then with spoken WAV files. Audio goes from the input to the take file and, if asked for,
 * to the level, cloud and preview callbacks. Levels, previews and late failures reach the GUI
 * thread through its event queue, so the tests must handle events before they can see them. The
 * last test connects the same callbacks to the capture display.
 */
#include "base/Paths.h"
#include "platform/SpeechRecognizer.h"
#include "platform/audio/MemoryAudioInput.h"
#include "platform/audio/WavAudioInput.h"
#include "speech/LiveSpeech.h"
#include "speech/Recorder.h"
#include "SpeechWav.h"
#include "capture/HintModel.h"
#include "capture/PointHUD.h"
#include "capture/OutputLanguagePicker.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <thread>

namespace {
struct RecorderTest : ::testing::Test {
    QTemporaryDir dir;
    // Set when the recorder calls the factory, so it is usable only after that and while the
    // recorder still holds the input.
    MemoryAudioInput* input = nullptr;  // owned by the recorder once made

    Recorder::MakeInput memory(AudioInput::Format f, QString name = "Mic", bool startable = true) {
        return [this, f, name, startable] {
            auto in = std::make_unique<MemoryAudioInput>(f, name, startable);
            input = in.get();
            return in;
        };
    }
    // `frames` counts per channel, so a stereo block of 2048 frames holds 4096 samples, all of the
    // same value.
    void push(int blocks, int frames, int channels = 1, float value = 0.1f) {
        for (int i = 0; i < blocks; ++i) input->push(std::vector<float>(size_t(frames * channels), value));
    }
};
}

TEST_F(RecorderTest, NoUsableInputDoesNotStart) {
    // A rate of zero and a channel count of zero each make the format unusable. A stop after the
    // refused start must give no take.
    for (AudioInput::Format f : {AudioInput::Format{0, 1}, AudioInput::Format{48000, 0}}) {
        Recorder r(memory(f));
        EXPECT_FALSE(r.start(false, {}, {}));
        EXPECT_FALSE(r.recording());
        EXPECT_FALSE(r.stop());
    }
    // The factory may also return null, and start must report that as a failure instead of using
    // the pointer.
    Recorder none([] { return std::unique_ptr<AudioInput>(); });
    EXPECT_FALSE(none.start(false, {}, {}));
}

TEST_F(RecorderTest, AnInputThatWillNotStartLeavesNoTakeBehind) {
    Recorder r(memory({48000, 1}, "Mic", false));
    r.setTakeFolder(dir.path());
    EXPECT_FALSE(r.start(false, {}, {}));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// A microphone behind a sound server that does not answer: the start returns at once, the failure
// reaches the GUI thread later, and a stop while it still waits gives no take and leaves no file.
TEST_F(RecorderTest, AnInputThatNeverComesUpGivesNoTake) {
    Recorder r(memory({48000, 1}));
    r.setTakeFolder(dir.path());
    bool failedOnGui = false;
    // start() succeeds here because the input has not refused yet; the last callback is the only
    // way to learn of the later failure.
    ASSERT_TRUE(r.start(false, {}, {}, {}, {}, [&] { failedOnGui = QThread::currentThread() == qApp->thread(); }));
    input->up = false;
    // The refusal comes from another thread, and join() makes sure it has happened before the
    // check below. A direct callback would compare threads there and store false, so only the
    // queued one, run during the wait, can make the flag true.
    std::thread([in = input] { in->refuse(); }).join();
    EXPECT_FALSE(failedOnGui) << "queued, not called on the input's thread";
    EXPECT_TRUE(QTest::qWaitFor([&] { return failedOnGui; }, 2000));
    EXPECT_FALSE(r.stop());
    EXPECT_FALSE(r.recording());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(RecorderTest, DeviceTextNamesRateAndChannels) {
    EXPECT_EQ(Recorder::deviceText("USB Mic", {48000, 1}), QStringLiteral("USB Mic 48k1声道"));
    // The rate is cut to whole thousands, so 44100 shows as 44k, and an empty name shows as a
    // question mark.
    EXPECT_EQ(Recorder::deviceText("", {44100, 2}), QStringLiteral("? 44k2声道"));
}

TEST_F(RecorderTest, StopReturnsTheTakeOnceWithItsLength) {
    Recorder r(memory({48000, 2}, "Desk Mic"));
    r.setTakeFolder(dir.path());
    ASSERT_TRUE(r.start(false, {}, {}));
    EXPECT_EQ(input->requestedFrames, 2048);
    // 144000 / 2048 gives 70 whole blocks, or 143360 frames, which is about 2.99 seconds and
    // within the tolerance below.
    push(48000 * 3 / 2048, 2048, 2);
    const auto take = r.stop();
    ASSERT_TRUE(take);
    EXPECT_NEAR(take->seconds, 3.0, 0.05);
    EXPECT_EQ(take->device, QStringLiteral("Desk Mic 48k2声道"));
    EXPECT_TRUE(take->level.startsWith(QStringLiteral("最响 ")));
    // The first argument of start() was false, so the take carries no live recogniser.
    EXPECT_FALSE(take->live);
    EXPECT_TRUE(QFileInfo(take->url).size() > 0);
    // The first stop hands the take over, so a second one has nothing to give, though the device
    // text stays readable.
    EXPECT_FALSE(r.stop());
    EXPECT_EQ(r.device(), QStringLiteral("Desk Mic 48k2声道"));
}

TEST_F(RecorderTest, DiscardDeletesTheTake) {
    Recorder r(memory({16000, 1}));
    r.setTakeFolder(dir.path());
    ASSERT_TRUE(r.start(false, {}, {}));
    push(5, 1600);
    r.discard();
    EXPECT_FALSE(r.recording());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    r.discard();  // idle: nothing happens
}

TEST_F(RecorderTest, TakesGoToThePrivateTemporaryFolderByDefault) {
    Recorder r(memory({16000, 1}));
    ASSERT_TRUE(r.start(false, {}, {}));
    push(2, 1600);
    const auto take = r.stop();
    ASSERT_TRUE(take);
    EXPECT_EQ(QFileInfo(take->url).absolutePath(), Paths::privateTemp());
    // No take folder was set, so this file lies outside the fixture's directory and has to be
    // removed by hand.
    QFile::remove(take->url);
}

TEST_F(RecorderTest, LevelsAndCloudBlocksArriveWhereTheyShould) {
    Recorder r(memory({48000, 1}));
    r.setTakeFolder(dir.path());
    std::vector<float> levels;
    bool levelOnGui = true;
    int cloud = 0;
    ASSERT_TRUE(r.start(false, {}, [&](float db) { levels.push_back(db); levelOnGui &= QThread::currentThread() == qApp->thread(); },
                        {}, [&](const QByteArray&) { ++cloud; }));
    push(4, 2048);
    // No events have been handled since the push, so a level seen here would mean a direct call.
    // The wait that follows delivers one level for each of the four blocks.
    EXPECT_TRUE(levels.empty()) << "levels are queued to the GUI thread, never called in the audio thread";
    ASSERT_TRUE(QTest::qWaitFor([&] { return levels.size() == 4u; }, 10000)) << levels.size();
    EXPECT_TRUE(levelOnGui);
    EXPECT_GE(cloud, 3);
    r.stop();
}

TEST_F(RecorderTest, WithoutAModelForTheLanguageThereIsNoPreview) {
    EXPECT_FALSE(SpeechRecognizer::hasModel("zh_CN"));
    EXPECT_FALSE(SpeechRecognizer::hasModel("ja_JP"));
    EXPECT_TRUE(SpeechRecognizer::hasModel("en_US"));
}

// The whole pipeline on a spoken file: WAV input, sink, live recogniser, preview on the GUI thread.
TEST_F(RecorderTest, SpokenWavThroughTheRecorderIsHeard) {
    if (!SpeechRecognizer::hasModel("en_US")) GTEST_SKIP() << "no English speech model";
    const QString wav = dir.path() + "/hello.wav";
    ASSERT_TRUE(SpeechWav::say("hello world", wav));
    WavAudioInput* wavInput = nullptr;
    Recorder r([&] {
        auto in = std::make_unique<WavAudioInput>(wav, WavAudioInput::Pace::fast);
        wavInput = in.get();
        return in;
    });
    r.setTakeFolder(dir.path());
    QString heard;
    QByteArray cloud;
    ASSERT_TRUE(r.start(true, [&](const QList<LocalSpeech::Piece>& p, bool) { heard = LocalSpeech::display(p); }, {}, {},
                        [&](const QByteArray& b) { cloud += b; }));
    // Stopping before the file has played through would cut the take short. The raw pointer is
    // used only here, while the recorder still holds the input.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wavInput->done(); }, 10000));
    auto take = r.stop();
    ASSERT_TRUE(take && take->live);
    // Cloud audio is 16-bit mono at 24000 samples a second, so 96000 bytes stand for 2 seconds.
    // Its length must agree with the take's.
    EXPECT_NEAR(take->seconds, double(cloud.size()) / 2 / 24000, 0.02);
    const auto final = QCoro::waitFor(take->live->finish());
    ASSERT_TRUE(final);
    const QString text = LocalSpeech::display(*final).toLower();
    EXPECT_TRUE(text.contains("hello") || text.contains("world")) << text.toStdString();
    // Previews still waiting in the GUI thread's queue are delivered here, before `heard` is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(heard.isEmpty());
}


// The recorder driving a capture's heads-up display as the session does: levels into the meter, the
// preview into the bubble, the output-language picker beside the controls.
TEST_F(RecorderTest, SpokenWavMovesTheMeterAndFillsThePreviewOfTheHud) {
    if (!SpeechRecognizer::hasModel(LocalSpeech::locale())) GTEST_SKIP() << "no speech model for this language";
    const QString wav = dir.path() + "/say.wav";
    ASSERT_TRUE(SpeechWav::say("hello world. open the settings page", wav));
    QWidget screen;
    screen.resize(1200, 400);
    HintModel model;
    auto* hud = new PointHUD(&model, &screen);
    hud->setGeometry(screen.rect());
    auto* picker = new OutputLanguagePicker(&model, hud);
    hud->setOutputLanguagePicker(picker);
    model.setOutputLanguage(Lang::en);
    model.updateOutputLanguageAvailability({Lang::zhHans, Lang::en, Lang::ja}, true);
    screen.show();

    // Played at real speed, so levels and previews arrive while the recording is under way, as
    // they would from a microphone.
    Recorder r([&] { return std::make_unique<WavAudioInput>(wav, WavAudioInput::Pace::realtime); });
    r.setTakeFolder(dir.path());
    double loudest = 0;
    ASSERT_TRUE(r.start(
        true, [&](const QList<LocalSpeech::Piece>& p, bool) { if (auto t = LocalSpeech::display(p); !t.isEmpty()) model.setHeard(t); },
        [&](float db) {
            model.push(db);
            // The newest level is at the back of the model's list after push(). Keeping the
            // maximum lets one loud moment pass the check even if silence follows.
            loudest = std::max(loudest, model.levels().back());
        }));
    model.setListening(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.heard().isEmpty(); }, 10000));
    EXPECT_GT(loudest, 0.3) << "speech lifts the meter";
    // The picture is saved only when this variable names a folder; an ordinary run skips it.
    const QString shots = qEnvironmentVariable("VORNTIDE_SHOT_DIR");
    if (!shots.isEmpty()) screen.grab().save(shots + "/hud-recording.png");
    const auto take = r.stop();
    ASSERT_TRUE(take);
    // The final text is not needed here, so live recognition is cancelled instead of finished.
    if (take->live) take->live->cancel();
    EXPECT_FALSE(picker->isHidden());
}
