#pragma once
#include "capture/Mark.h"
#include "speech/LocalSpeech.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

class QTextStream;

// `--live-test FILE...`: each file played in real time into the on-device live recogniser while sample
// marks appear at the moments the speaker points with "这个", "这里", "这块" or "这边"; the speculative
// early clean-up fires on each settled segment. At the end of a file (the key release) it prints how
// long the final text took and whether an early clean-up matched, or how long an ordinary one took.
// Judges nothing; the process ends with status 0.
namespace LiveTest {
QCoro::Task<int> run(QStringList paths);
QCoro::Task<void> one(QString path, QTextStream& out);

// The sample marks of a recording: 1 to 3 boxes at its pointing moments (one at 0.3 s when none).
QCoro::Task<QList<Mark>> pointedMarks(QString path);
// The pointing moments among transcribed pieces, in seconds.
QList<double> pointingMoments(const QList<LocalSpeech::Piece>& pieces);
// Marks for the first three moments; one at 0.3 s when there are none.
QList<Mark> marksAt(const QList<double>& moments);
// {"n", "t", "box", and "ocr" with the sample text when `withText`} per mark.
QJsonArray payload(const QList<Mark>& marks, bool withText);
// "标记: ① 1.24秒 ② 3.80秒".
QString markLine(const QList<Mark>& marks);
}
