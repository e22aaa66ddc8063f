// The Qt Multimedia input against a real sound server: a private PulseAudio whose default source is a
// 440 Hz sine, standing in for a microphone.
#include "platform/audio/QtAudioInput.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <atomic>
#include <cmath>

namespace {
struct SoundServer {
    QTemporaryDir dir;
    QProcess server;
    bool up = false;

    SoundServer() {
        if (QStandardPaths::findExecutable("pulseaudio").isEmpty()) return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", dir.path());
        env.insert("HOME", dir.path());
        server.setProcessEnvironment(env);
        server.setProcessChannelMode(QProcess::MergedChannels);
        const QString socket = dir.path() + "/native";
        server.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                                    "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket,
                                    "-L", "module-sine-source rate=48000 frequency=440 source_name=testmic",
                                    "-L", "module-null-sink"});
        if (!server.waitForStarted(5000)) return;
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
        up = QTest::qWaitFor([&] { return QFile::exists(socket); }, 5000);
        QProcess::execute("pactl", {"--server", "unix:" + socket, "set-default-source", "testmic"});
    }
    ~SoundServer() {
        server.terminate();
        server.waitForFinished(3000);
    }
};
}

TEST(QtAudioInputLive, RecordsTheDefaultSourceOnItsOwnThreadWithoutLosingFrames) {
    SoundServer pulse;
    if (!pulse.up) GTEST_SKIP() << "no PulseAudio to stand in for a microphone";
    QtAudioInput in;
    const auto f = in.format();
    ASSERT_TRUE(f.usable());
    EXPECT_FALSE(in.deviceName().isEmpty());
    std::atomic<qint64> frames{0};
    std::atomic<double> peak{0};
    std::atomic<bool> offGui{true};
    const auto gui = QThread::currentThread();
    ASSERT_TRUE(in.start([&](const float* s, qsizetype n) {
        offGui = offGui && QThread::currentThread() != gui;
        for (qsizetype i = 0; i < n * f.channels; ++i) peak = std::max<double>(peak, std::fabs(s[i]));
        frames += n;
    }, 2048));
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(900);
    in.stop();
    const double seconds = clock.elapsed() / 1000.0;
    const qint64 after = frames;
    QTest::qWait(100);
    EXPECT_EQ(frames.load(), after) << "no block after stop";
    EXPECT_TRUE(offGui.load());
    EXPECT_GT(peak.load(), 0.05) << "the sine reached us";
    // The test source hands over what it had buffered at the start (1.1 s here, every run); after that,
    // the clock's pace. Frames delivered twice would be twice as many.
    EXPECT_GT(double(after), (seconds - 0.5) * f.rate);
    EXPECT_LE(double(after), (seconds + 1.5) * f.rate);
}
