#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class QTextStream;

// `--cloud-test FILE...`: each file streamed through the cloud path exactly as a capture would, in
// real time with sample marks at their moments, then ended as a key release would end it; prints the
// release-to-text time and the stream's and the service's own figures, then a summary with medians.
// Judges nothing; the process ends with status 0.
namespace CloudTest {
// What one file gave: milliseconds from release to outcome (−1: did not start), why there is no
// text, and the stream's connect-to-ready time.
struct Outcome {
    qint64 ms = -1;
    std::optional<QString> fallback;
    std::optional<qint64> ready;
};

QCoro::Task<int> run(QStringList paths);
QCoro::Task<Outcome> one(QString path, QTextStream& out);

// "HH:mm:ss.SSS" in Asia/Shanghai.
QString clock(const QDateTime& at);
// Letters and digits, counted as user-perceived characters.
int chars(const QString& text);
// Integer median: the middle one, or the mean of the two middle ones truncated toward zero.
qint64 median(QList<qint64> values);
// The summary lines printed after the last file.
QStringList summary(const QList<Outcome>& outcomes, const QList<qint64>& ups, const QList<qint64>& downs);
// Whether the cancel-before-end mode was asked for: an isolated account folder, a stream at exactly
// 127.0.0.1, DUZIVO_STREAM_MOCK=1 and DUZIVO_CANCEL_BEFORE_END=1.
bool cancelBeforeEnd();
}
