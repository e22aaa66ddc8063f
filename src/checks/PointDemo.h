#pragma once
#include "capture/Mark.h"
#include "speech/LocalSpeech.h"

#include <QList>
#include <QString>

class QTextStream;

// `--point-demo INPUT OUTPUT`: the capture pipeline on a still image taken as a 2x screenshot.
// Places three sample marks, reads the text under each, renders the figure to OUTPUT and prints
// the text the local assembly makes of sample speech. Asserts nothing. The process status: 0, also for an
// input that is not an image (nothing written); 1 with one line on stderr when OUTPUT was not written.
namespace PointDemo {
int run(const QString& input, const QString& output);
int run(const QString& input, const QString& output, QTextStream& out);

// A freehand ring: a slightly uneven ellipse that runs a little past its start.
Mark circled(qint64 number, QPointF center, double rx, double ry, double at);
// The sample marks and speech for a screen of W x H points.
QList<Mark> sampleMarks(double W, double H);
// The two marks used with a recording (DOVR_AUDIO): the box, and the ring's bounding box as a box.
QList<Mark> audioMarks(double W, double H);
QList<LocalSpeech::Piece> samplePieces();
// A byte count as a file size: "812 bytes", "345 KB", "1.2 MB".
QString fileSize(qint64 bytes);
}
