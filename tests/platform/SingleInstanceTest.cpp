#include "platform/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
// A later launch runs in its own thread: it waits for the answer while the first one serves.
QFuture<SingleInstance::Role> launch(const QString& folder, const QStringList& args) {
    return QtConcurrent::run([folder, args] {
        SingleInstance later(folder, "test.sock");
        return later.claim(args, 2000);
    });
}

SingleInstance::Role waitFor(QFuture<SingleInstance::Role> future) {
    while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return future.result();
}
}  // namespace

TEST(SingleInstance, TheSecondLaunchHandsItsArgumentsOver) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("private");
    SingleInstance first(folder, "test.sock");
    ASSERT_EQ(first.claim({}), SingleInstance::Role::primary);
    QSignalSpy received(&first, &SingleInstance::received);

    EXPECT_EQ(waitFor(launch(folder, {"dovrin://callback?code=a b", "--quiet"})), SingleInstance::Role::handedOver);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0][0].toStringList(), (QStringList{"dovrin://callback?code=a b", "--quiet"}));
    EXPECT_EQ(waitFor(launch(folder, {})), SingleInstance::Role::handedOver);
    EXPECT_EQ(received.size(), 2);

    // Private: the folder 0700, the socket 0600.
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(lstat(QFile::encodeName(first.socketPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SingleInstance, AStaleSocketIsTakenOver) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("private");
    {
        SingleInstance gone(folder, "test.sock");
        ASSERT_EQ(gone.claim({}), SingleInstance::Role::primary);
    }
    // The file may stay behind after a crash; a new launch must not hand over to nobody.
    QFile(folder + "/test.sock").open(QIODevice::WriteOnly);
    SingleInstance next(folder, "test.sock");
    EXPECT_EQ(next.claim({}), SingleInstance::Role::primary);
}

// While another launch decides (it holds the lock), a launch waits for it; one that waits too long is
// refused rather than listening beside it.
TEST(SingleInstance, ALaunchWaitsForOneThatIsDeciding) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("private");
    ASSERT_TRUE(QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    DurableFile::Lock deciding(folder + "/test.sock.lock");
    ASSERT_TRUE(deciding.acquire());
    EXPECT_EQ(SingleInstance(folder, "test.sock").claim({}, 100), SingleInstance::Role::refused);

    auto later = launch(folder, {});
    deciding.release();
    EXPECT_EQ(waitFor(later), SingleInstance::Role::primary);
}

TEST(SingleInstance, AFolderThatIsNotOursRunsAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link("/", dir.filePath("link")));
    SingleInstance instance(dir.filePath("link"), "test.sock");
    EXPECT_EQ(instance.claim({}), SingleInstance::Role::alone);
    EXPECT_EQ(SingleInstance(QString(), "x").claim({}), SingleInstance::Role::alone);
}
