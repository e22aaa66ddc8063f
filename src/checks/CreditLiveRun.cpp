/*
 * Helpers for a live run: reading the speech off the main thread, printing progress, and proving
 * that a result is inserted once. readSpeech moves both the bytes and an exception across the
 * thread change, so its caller sees the same error types as from a direct read.
 */
#include "checks/CreditLiveRun.h"

#include "checks/CreditCheckError.h"
#include "checks/CreditNativeInputs.h"

#include <QFile>
#include <QTextCursor>
#include <QTextEdit>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <cerrno>
#include <cstdio>

namespace CreditNativeCheck {

namespace {
// What the worker read: the PCM, or what it threw, thrown again on the caller's thread.
struct Speech {
    QByteArray pcm;
    std::exception_ptr error;
};

// Catching here keeps Failure and Problem as they are; QtConcurrent would pass them on as
// QUnhandledException.
Speech readNow(const QString& directory, const QString& name, qint64 bytes) {
    try {
        QFile f(directory + "/" + name);
        if (!f.open(QIODevice::ReadOnly)) throw Failure(QStringLiteral("POSIX"), f.exists() ? EACCES : ENOENT);
        // A little more than the longest recording's file: a bigger one cannot be right.
        if (f.size() > bytes + 1024 * 1024) throw Problem(Problem::Kind::invalidTest);
        const QByteArray pcm = pcmData(f.readAll());
        if (pcm.size() != bytes) throw Problem(Problem::Kind::invalidTest);
        return {pcm, {}};
    } catch (...) {
        return {{}, std::current_exception()};
    }
}
}  // namespace

QCoro::Task<QByteArray> readSpeech(QString directory, QString name, qint64 bytes) {
    // The worker gets its own copies of the arguments.
    QFuture<Speech> reading = QtConcurrent::run([directory, name, bytes] { return readNow(directory, name, bytes); });
    const Speech speech = co_await reading;
    if (speech.error) std::rethrow_exception(speech.error);
    co_return speech.pcm;
}

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QCoro::Task<> deliverOnce(std::function<bool()> begin, std::function<void()> complete,
                          std::shared_ptr<CreditDeliveryRecovery> recovery, QUuid operation, QString text) {
    QTextEdit editor;
    const bool first = begin();
    if (!first) throw Problem(Problem::Kind::failedResult);
    QTextCursor(editor.document()).insertText(text);
    // The paste has to be completed before the second recovery, since the point is that resuming a
    // finished operation does not open the gate again.
    complete();
    co_await recovery->resume(operation);
    const bool second = begin();
    // An opened gate fails the run even though nothing was inserted a second time.
    if (second || editor.toPlainText() != text) throw Problem(Problem::Kind::failedResult);
}
}  // namespace CreditNativeCheck
