/*
 * Drives the sentence-by-sentence recorder in two ways: by handing finished WAV files straight to
 * save(), and by running begin(), end() and cancel() on a simulated microphone. Results are judged
 * from outside, through the numbered WAV files, the JSON results and the files left in the
 * temporary folder, as well as through phase, index and note. The fixture redirects the runtime
 * folder before a ReadTest is made, so takes land in a scratch directory that goes away with the
 * test.
 */
#include "speech/ReadTest.h"

#include "platform/audio/MemoryAudioInput.h"
#include "platform/audio/WavAudioInput.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <atomic>
#include <vector>

namespace {

// Writes 16 kHz mono at a constant sample value, so 0.6 seconds becomes 9600 frames. Closing the
// file completes it before the path is returned for use.
QString writeWav(const QString& path, double seconds) {
    SF_INFO info{};
    info.samplerate = 16000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    const sf_count_t frames = sf_count_t(seconds * 16000);
    std::vector<short> samples(size_t(frames), 1000);
    sf_writef_short(f, samples.data(), frames);
    sf_close(f);
    return path;
}

// A missing results file gives an empty object, so a lookup in it reads as "no entry" instead of
// failing.
QJsonObject results(const QString& folder) {
    QFile f(folder + "/mac_real.json");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// A scratch home for the takes (private temporary folder) and the evaluation folder.
class ReadTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir().mkdir(dir.path() + "/run");
        // Owner-only access is what the XDG specification demands of a runtime directory.
        QFile::setPermissions(dir.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path() + "/run"));
        qputenv("CFFIXED_USER_HOME", QFile::encodeName(dir.path()));  // the log line lands here
        folder = dir.path() + "/real";
    }
    void TearDown() override {
        qputenv("XDG_RUNTIME_DIR", runtime);
        qunsetenv("CFFIXED_USER_HOME");
    }

    // A finished take waiting in the temporary folder.
    QString take(const QString& name = "take.wav") { return writeWav(dir.path() + "/" + name, 0.6); }
    // Lists plain files only, and a folder that does not exist gives an empty list as well.
    QStringList tempFiles() const { return QDir(dir.path() + "/run/dovrin").entryList(QDir::Files); }

    QTemporaryDir dir;
    QByteArray runtime;
    // SetUp only builds this path and does not create the folder, so the tests see ReadTest create
    // it.
    QString folder;
};

// Indexes start at 0, while file names and notes start at 1: saving index 2 writes 03.wav and
// reports sentence 3. Since 3 and 4 are already saved by then, the next open index is 5. Each
// take() can reuse the same file name because save() moves the file away.
TEST_F(ReadTestTest, SavingMovesToTheNextOpenSentenceAndTenSavedAreDone) {
    ReadTest t(folder);
    for (int i : {0, 1, 3, 4}) t.save(i, take(), "x", 10);
    t.save(2, take(), "x", 10);
    EXPECT_EQ(t.index(), 5);  // the next take becomes 06.wav
    EXPECT_EQ(t.phase(), ReadTest::Phase::ready);
    EXPECT_EQ(t.note(), QStringLiteral("第 3 句已存"));
    EXPECT_TRUE(QFile::exists(folder + "/03.wav"));

    for (int i : {5, 6, 7, 8}) t.save(i, take(), "x", 10);
    // Nine sentences are saved here, so the marker file must not exist yet; the tenth save creates
    // it.
    EXPECT_FALSE(QFile::exists(folder + "/done"));
    t.save(9, take(), "last", 42);
    EXPECT_EQ(t.phase(), ReadTest::Phase::done);
    // There is no eleventh sentence to move to, so the index stays on the last one.
    EXPECT_EQ(t.index(), 9);
    EXPECT_TRUE(QFile::exists(folder + "/done"));
    EXPECT_EQ(results(folder).value("10").toObject(), (QJsonObject{{"text", "last"}, {"ms", 42}}));
}

TEST_F(ReadTestTest, MissingFolderIsCreatedPrivate) {
    ASSERT_FALSE(QDir(folder).exists());
    ReadTest t(folder);
    t.save(0, take(), "hello", 7);
    EXPECT_TRUE(QFile::exists(folder + "/01.wav"));
    // Qt keeps the group permissions in the bits 0x0070 and those for others in 0x0007, so this
    // mask covers both.
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0);  // nothing for group or others
    EXPECT_EQ(t.recorded(), QSet<int>{0});
}

TEST_F(ReadTestTest, FailedMoveIsNotCountedAndKeepsTheEarlierTake) {
    ReadTest t(folder);
    // A destination that cannot be replaced by a file: a folder with something in it.
    QDir().mkpath(folder + "/04.wav/x");
    t.save(3, take(), "lost", 1);
    EXPECT_EQ(t.note(), QStringLiteral("第 4 句没存上"));
    EXPECT_FALSE(t.recorded().contains(3));
    EXPECT_FALSE(results(folder).contains("04"));

    // A take that cannot be moved leaves the sentence's earlier take in place.
    t.save(2, take(), "first", 1);
    const qint64 earlier = QFileInfo(folder + "/03.wav").size();
    ASSERT_GT(earlier, 0);
    // This source file was never written, so the move has nothing to take. The size check then
    // shows that 03.wav is still there, and the text "first" shows that the results entry was not
    // replaced either.
    t.save(2, dir.path() + "/gone.wav", "second", 1);
    EXPECT_EQ(t.note(), QStringLiteral("第 3 句没存上"));
    EXPECT_EQ(QFileInfo(folder + "/03.wav").size(), earlier);
    EXPECT_EQ(results(folder).value("03").toObject().value("text").toString(), "first");
}

TEST_F(ReadTestTest, AnotherRecordersEntriesAreKept) {
    {
        // The inner scope ends this recorder before the second one is built, so entry "01" can
        // survive only if the second save merges with what is already in the results file.
        ReadTest first(folder);
        first.save(0, take(), "from the first", 5);
    }
    ReadTest second(folder);
    second.save(1, take(), "from the second", 6);
    const QJsonObject all = results(folder);
    EXPECT_EQ(all.keys(), (QStringList{"01", "02"}));
    EXPECT_EQ(all.value("01").toObject(), (QJsonObject{{"text", "from the first"}, {"ms", 5}}));
    EXPECT_EQ(all.value("02").toObject(), (QJsonObject{{"text", "from the second"}, {"ms", 6}}));
}

// Takes recorded from a WAV file played as the microphone, as fast as it can.
struct WavMicrophone {
    QString path;
    // Shared between this struct and the factory it hands out, so the test can find the input that
    // the recorder creates later. It holds null until the factory has run.
    std::shared_ptr<std::atomic<WavAudioInput*>> live = std::make_shared<std::atomic<WavAudioInput*>>(nullptr);
    Recorder::MakeInput make() const {
        return [path = path, live = live]() -> std::unique_ptr<AudioInput> {
            auto input = std::make_unique<WavAudioInput>(path, WavAudioInput::Pace::fast);
            live->store(input.get());
            return input;
        };
    }
    // The stored pointer does not own the input, so the tests ask this only while the take is
    // running, before they call end().
    bool played() const { return live->load() && live->load()->done(); }
};

TEST_F(ReadTestTest, ShortTakeLeavesNothingAndAsksForTheWholeSentence) {
    // 0.4 seconds is below the length a take needs; the 1.0 second file in the next test is
    // accepted.
    WavMicrophone mic{writeWav(dir.path() + "/short.wav", 0.4)};
    ReadTest t(folder, mic.make());
    t.begin();
    ASSERT_EQ(t.phase(), ReadTest::Phase::recording);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mic.played(); }, 5000));
    t.end();
    EXPECT_EQ(t.phase(), ReadTest::Phase::ready);
    EXPECT_EQ(t.note(), QStringLiteral("太短了，按住读完整句再松开"));
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(", ").toStdString();
    EXPECT_FALSE(QFile::exists(folder + "/01.wav"));
}

TEST_F(ReadTestTest, WholeTakeIsHeardAndSaved) {
    WavMicrophone mic{writeWav(dir.path() + "/long.wav", 1.0)};
    ReadTest t(folder, mic.make());
    t.begin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mic.played(); }, 5000));
    t.end();
    EXPECT_EQ(t.phase(), ReadTest::Phase::hearing);
    t.begin();  // ignored while hearing
    // Hearing finishes while this wait handles events. The begin() above must not have started a
    // second recording, or the phase would not settle on ready with sentence 1 saved.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.phase() == ReadTest::Phase::ready; }, 20000));
    EXPECT_EQ(t.note(), QStringLiteral("第 1 句已存"));
    EXPECT_EQ(t.index(), 1);
    EXPECT_TRUE(QFile::exists(folder + "/01.wav"));
    EXPECT_TRUE(results(folder).value("01").toObject().value("ms").isDouble());
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(", ").toStdString();
}

// The source WAV lies outside the folder that tempFiles() lists, so a file found there could only
// be the cancelled take.
TEST_F(ReadTestTest, CancelDropsTheTake) {
    WavMicrophone mic{writeWav(dir.path() + "/c.wav", 1.0)};
    ReadTest t(folder, mic.make());
    t.begin();
    t.cancel();
    EXPECT_EQ(t.phase(), ReadTest::Phase::ready);
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(", ").toStdString();
    t.end();  // nothing to end
    EXPECT_EQ(t.phase(), ReadTest::Phase::ready);
}

}  // namespace

namespace {
TEST_F(ReadTestTest, RecorderThatDoesNotStartExplainsItself) {
    // The final false makes an input that exists but refuses to start, which is a different case
    // from having no input at all. begin() has to fall back to ready and leave no file behind.
    ReadTest t(folder, [] { return std::make_unique<MemoryAudioInput>(AudioInput::Format{16000, 1}, "Mic", false); });
    t.begin();
    EXPECT_EQ(t.phase(), ReadTest::Phase::ready);
    EXPECT_EQ(t.note(), QStringLiteral("麦克风没开：接上麦克风，或在系统声音设置里打开输入设备"));
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(", ").toStdString();
}
}  // namespace
