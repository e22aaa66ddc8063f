// The microphone against a real sound server: a private PulseAudio whose default source is a 440 Hz
// sine, standing in for a microphone; stopped, killed and started again as a desktop's server can be.
#include "platform/audio/PulseAudioInput.h"
#include "platform/audio/SoundServer.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <atomic>
#include <cmath>
#include <csignal>
#include <sys/prctl.h>

namespace {
// One socket path for the whole process: the app's watch reads PULSE_SERVER once per connection, and
// the server must come back where it was.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}
QString socket() { return folder().path() + "/native"; }

struct PrivateServer {
    QProcess server;
    bool up = false;

    PrivateServer() {
        if (QStandardPaths::findExecutable("pulseaudio").isEmpty()) return;
        QFile::remove(socket());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", folder().path());
        env.insert("HOME", folder().path());
        server.setProcessEnvironment(env);
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                                    "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket(),
                                    "-L", "module-sine-source rate=48000 frequency=440 source_name=testmic",
                                    "-L", "module-null-sink"});
        if (!server.waitForStarted(5000)) return;
        up = QTest::qWaitFor([&] { return QFile::exists(socket()); }, 5000);
        QProcess::execute("pactl", {"--server", "unix:" + socket(), "set-default-source", "testmic"});
    }
    // As a crash: no goodbye to the clients.
    void kill() {
        server.kill();
        server.waitForFinished(3000);
        up = false;
    }
    // Alive, its socket open, but answering nothing (SIGSTOP), and then going on.
    void pause(bool paused) { ::kill(pid_t(server.processId()), paused ? SIGSTOP : SIGCONT); }
    ~PrivateServer() {
        if (server.state() == QProcess::NotRunning) return;
        pause(false);
        server.terminate();
        server.waitForFinished(3000);
    }
};

bool pulseInstalled() { return !QStandardPaths::findExecutable("pulseaudio").isEmpty(); }

class PulseAudioInputLive : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qputenv("PULSE_SERVER", ("unix:" + socket()).toUtf8()); }
    void SetUp() override {
        if (!pulseInstalled()) GTEST_SKIP() << "no PulseAudio to stand in for a microphone";
    }
};

bool heard() { return QTest::qWaitFor([] { return SoundServer::defaultInput().has_value(); }, 4000); }
bool lost() { return QTest::qWaitFor([] { return !SoundServer::defaultInput().has_value(); }, 4000); }

struct Recording {
    qint64 frames = 0;
    double peak = 0;
    double seconds = 0;
    bool offGui = true;
    bool quietAfterStop = true;
};

// The calling thread's name as the system shows it (top, perf).
QByteArray threadName() {
    char name[17] = {};
    prctl(PR_GET_NAME, name);
    return QByteArray(name);
}

// Records a new input for `ms` and says what came.
std::optional<Recording> record(int ms) {
    PulseAudioInput in;
    const auto f = in.format();
    if (!f.usable() || in.deviceName().isEmpty()) return std::nullopt;
    std::atomic<qint64> frames{0};
    std::atomic<double> peak{0};
    std::atomic<bool> offGui{true};
    const auto gui = QThread::currentThread();
    const bool started = in.start([&](const float* s, qsizetype n) {
        offGui = offGui && QThread::currentThread() != gui;
        for (qsizetype i = 0; i < n * f.channels; ++i) peak = std::max<double>(peak, std::fabs(s[i]));
        frames += n;
    }, 2048);
    if (!started) return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(ms);
    in.stop();
    Recording r;
    r.seconds = clock.elapsed() / 1000.0;
    r.frames = frames;
    QTest::qWait(100);
    r.quietAfterStop = frames.load() == r.frames;
    r.peak = peak;
    r.offGui = offGui;
    return r;
}
}  // namespace

TEST_F(PulseAudioInputLive, RecordsTheDefaultSourceOnItsOwnThreadWithoutLosingFrames) {
    PrivateServer pulse;
    ASSERT_TRUE(pulse.up);
    ASSERT_TRUE(heard());
    const auto rate = SoundServer::defaultInput()->rate;
    const QByteArray name = threadName();
    const auto r = record(900);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(threadName(), name) << "the recording renamed its caller's thread";
    EXPECT_TRUE(r->quietAfterStop) << "no block after stop";
    EXPECT_TRUE(r->offGui);
    EXPECT_GT(r->peak, 0.05) << "the sine reached us";
    // The source may hand over what it had buffered at the start; after that, the clock's pace. Frames
    // delivered twice would be twice as many.
    EXPECT_GT(double(r->frames), (r->seconds - 0.5) * rate);
    EXPECT_LE(double(r->frames), (r->seconds + 1.5) * rate);
}

// Started after the app, or back after a crash: the next recording hears it, no restart needed.
TEST_F(PulseAudioInputLive, AServerThatComesBackIsHeardByTheNextRecording) {
    ASSERT_TRUE(lost()) << "no server, yet an input is seen";
    EXPECT_FALSE(PulseAudioInput().format().usable());
    EXPECT_FALSE(record(200).has_value());

    PrivateServer late;
    ASSERT_TRUE(late.up);
    ASSERT_TRUE(heard()) << "the server started after us was not found";
    auto r = record(500);
    ASSERT_TRUE(r.has_value());
    EXPECT_GT(r->peak, 0.05);

    late.kill();
    ASSERT_TRUE(lost()) << "the crashed server is still taken for an input";
    EXPECT_FALSE(record(200).has_value());

    PrivateServer again;
    ASSERT_TRUE(again.up);
    ASSERT_TRUE(heard()) << "the restarted server was not found";
    r = record(500);
    ASSERT_TRUE(r.has_value());
    EXPECT_GT(r->peak, 0.05);
}

// A server that is alive but does not answer: the start returns before anything is known, the input
// gives up on its own thread within its limit and delivers nothing, and the watch, told to look again,
// gives the server up; once the server goes on, the next recording hears it.
TEST_F(PulseAudioInputLive, AStoppedServerFailsTheStartLaterAndIsHeardWhenItGoesOn) {
    PrivateServer pulse;
    ASSERT_TRUE(pulse.up);
    ASSERT_TRUE(heard());
    pulse.pause(true);
    PulseAudioInput in;
    ASSERT_TRUE(in.format().usable()) << "the input last seen";
    std::atomic<bool> failed{false};
    std::atomic<qint64> blocks{0};
    in.setOnFailed([&] { failed = true; });
    ASSERT_TRUE(in.start([&](const float*, qsizetype) { ++blocks; }, 2048));
    EXPECT_FALSE(failed.load()) << "the start waited for the server's answer";
    EXPECT_FALSE(in.live());
    EXPECT_TRUE(QTest::qWaitFor([&] { return failed.load(); }, 5000)) << "no failure reported";
    in.stop();
    EXPECT_EQ(blocks.load(), 0);
    ASSERT_TRUE(lost()) << "the stopped server is still taken for an input";

    pulse.pause(false);
    ASSERT_TRUE(heard()) << "the server that went on was not found again";
    const auto r = record(500);
    ASSERT_TRUE(r.has_value());
    EXPECT_GT(r->peak, 0.05);
}
