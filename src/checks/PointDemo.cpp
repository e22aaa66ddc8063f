/*
 * Runs the annotated-screenshot path on one image: sets marks on it, reads the text near them,
 * renders the figure and prints the message built from speech and marks. Speech and marks are
 * built-in samples unless an audio file is given; then the file is transcribed and, if asked for,
 * also sent to the clean-up service. Each stage prints its time and flushes, so progress shows
 * while later stages run.
 */
#include "checks/PointDemo.h"

#include "app/RenderOutput.h"
#include "capture/FigureLang.h"
#include "capture/MarkReader.h"
#include "capture/PointCanvas.h"
#include "capture/PointImage.h"
#include "capture/PointText.h"
#include "speech/LocalSpeech.h"
#include "speech/PointAPI.h"
#include "base/Whereabouts.h"

#include <QElapsedTimer>
#include <QUuid>
#include <qcoro/qcorotask.h>
#include <QFile>
#include <QImageReader>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <optional>

namespace PointDemo {
namespace {

constexpr double pixelsPerPoint = 2;

Whereabouts sampleContext() {
    return {QStringLiteral("Chrome"), QStringLiteral("Kestu AI"), QStringLiteral("https://example.com/kestu/panel")};
}

qint64 elapsedMs(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1'000'000; }

// The audio file recognised on this device, off the GUI thread while its loop keeps running.
QList<LocalSpeech::Piece> transcribe(const QString& path, QTextStream& out) {
    QElapsedTimer timer;
    timer.start();
    // waitFor spins a nested event loop until the transcript is there, which makes this call
    // synchronous for the caller.
    const QList<LocalSpeech::Piece> pieces = QCoro::waitFor(LocalSpeech::transcribe(path));
    out << "识别 " << pieces.size() << " 个字, 用时 " << QString::number(timer.elapsed() / 1000.0, 'f', 2) << " 秒\n";
    out.flush();
    return pieces;
}

// The marks as the clean-up request carries them: number, time and box in pixels of the crop.
QJsonArray marksPayload(QSizeF points, double pxPerPt, const QList<Mark>& marks) {
    // The boxes are relative to the crop around the marks, not to the whole image, so crop and
    // scale have to be worked out before any box.
    const QRectF crop = PointImage::cropRect(points, marks);
    const PointImage::Layout layout{crop, PointImage::scaleFor(crop, pxPerPt, 2000)};
    QJsonArray payload;
    for (const Mark& mark : marks) {
        const auto box = layout.box(mark);
        payload.append(QJsonObject{{"n", mark.number}, {"t", mark.at}, {"box", QJsonArray{box[0], box[1], box[2], box[3]}}});
    }
    return payload;
}

QString attemptText(const PointAPI::Result& result) {
    QString text = "原话: " + result.raw + "\n整理: " + result.text + "\n服务器 " + QString::number(result.ms.value_or(0)) + "ms";
    if (result.degraded.value_or(false)) text += " (没整理)";
    return text;
}

// One clean-up request as the attempt's text. Failures become text here, inside the coroutine:
// an exception must not cross the nested loop that waits for it.
QCoro::Task<QString> composeText(QList<LocalSpeech::Piece> pieces, double duration, QJsonArray payload) {
    try {
        // Each call gets a fresh UUID, so the two attempts are separate requests.
        co_return attemptText(co_await PointAPI::compose(pieces, duration, payload, sampleContext(), std::nullopt,
                                                         QUuid::createUuid()));
    } catch (const PointAPI::Failure& failure) {
        co_return "失败: " + failure.reason;
    } catch (const PointAPI::TransportError& error) {
        co_return "失败: " + error.message;
    } catch (const std::exception& error) {
        co_return "失败: " + QString::fromUtf8(error.what());
    }
}

// Sends the speech and marks to the clean-up service twice and prints what each attempt took.
void askServer(const QString& audio, const QList<LocalSpeech::Piece>& pieces, QSizeF points,
               const QList<Mark>& marks, QTextStream& out) {
    const QJsonArray payload = marksPayload(points, pixelsPerPoint, marks);
    const double duration = LocalSpeech::duration(audio);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QElapsedTimer timer;
        timer.start();
        const QString text = QCoro::waitFor(composeText(pieces, duration, payload));
        out << "第 " << attempt << " 次整理, 本机计时 " << QString::number(timer.elapsed() / 1000.0, 'f', 2) << " 秒\n"
            << text << "\n";
        out.flush();
    }
}

// A mark without readable text is reported as such and does not stop the others.
void readMarks(const QImage& image, const QList<Mark>& marks, QTextStream& out) {
    for (const Mark& mark : marks) {
        QElapsedTimer timer;
        timer.start();
        const auto text = MarkReader::read(image, pixelsPerPoint, mark);
        out << "读 " << PointText::markLabel(mark.number) << " " << elapsedMs(timer)
            << "ms: " << text.value_or(QStringLiteral("(没字)")) << "\n";
        out.flush();
    }
}

bool renderFigure(const QImage& image, QSizeF points, const QList<Mark>& marks, const QString& output,
                  QTextStream& out) {
    QElapsedTimer timer;
    timer.start();
    PointImage::Options options;
    options.figure = 2;
    options.language = FigureLang::current();
    const auto png = PointImage::make(image, points, marks, options);
    if (!png) return false;
    out << "出图 " << elapsedMs(timer) << "ms, " << fileSize(png->size()) << "\n";
    out.flush();
    return RenderOutput::write(output, *png);
}

}  // namespace

Mark circled(qint64 number, QPointF center, double rx, double ry, double at) {
    QList<QPointF> stroke;
    // The angle runs to 2.12π ≈ 6.66, a little past a full turn, so the stroke overlaps its own
    // start as a hand-drawn ring does. Steps of 0.12 give k = 0…55, that is 56 points, the last at
    // 6.6. The sine term shifts x by up to 5 % of rx to make the ring uneven.
    const double end = 2.12 * M_PI;
    for (int k = 0; k * 0.12 <= end; ++k) {
        const double t = k * 0.12;
        stroke << QPointF(center.x() + rx * std::cos(t) * (1 + 0.05 * std::sin(3 * t)), center.y() + ry * std::sin(t));
    }
    return Mark{number, PointCanvas::bounds(stroke), at, stroke};
}

// Covers three shapes: a plain box, a drawn ring with its stroke, and a zero-size rectangle that
// marks a single point. Positions scale with the image, while the heights 40 and 26 are fixed in
// points.
QList<Mark> sampleMarks(double W, double H) {
    return {
        Mark{1, QRectF(0.05 * W, 0.04 * H, 0.3 * W, 40), 0.8, {}},
        circled(2, QPointF(0.77 * W, 0.11 * H), 0.16 * W, 26, 3.1),
        Mark{3, QRectF(0.5 * W, 0.55 * H, 0, 0), 5.4, {}},
    };
}

QList<Mark> audioMarks(double W, double H) {
    // The ring is built just for its bounding box; the mark made from it carries no stroke.
    const Mark ring = circled(2, QPointF(0.77 * W, 0.11 * H), 0.16 * W, 26, 3.1);
    return {
        Mark{1, QRectF(0.05 * W, 0.04 * H, 0.3 * W, 40), 2.3, {}},
        Mark{2, ring.rect, 5.1, {}},
    };
}

QList<LocalSpeech::Piece> samplePieces() {
    return {
        {QStringLiteral("帮我看一下这个面板"), 0.0},
        {QStringLiteral("这里标题字太小了"), 1.0},
        {QStringLiteral("右上角这几个按钮间距不一样"), 3.0},
        {QStringLiteral("这块空的时候要有一句提示"), 5.6},
    };
}

// Units are decimal, and the precision grows with the unit: 1,500 gives "2 KB", 2,345,678 gives
// "2.3 MB". Values just under a limit can round up to it, so 999,999 gives "1000 KB".
QString fileSize(qint64 bytes) {
    if (bytes == 0) return QStringLiteral("Zero KB");
    if (bytes == 1) return QStringLiteral("1 byte");
    if (bytes < 1000) return QString::number(bytes) + " bytes";
    if (bytes < 1'000'000) return QString::number(std::lround(bytes / 1e3)) + " KB";
    if (bytes < 1'000'000'000) return QString::number(bytes / 1e6, 'f', 1) + " MB";
    return QString::number(bytes / 1e9, 'f', 2) + " GB";
}

int run(const QString& input, const QString& output, QTextStream& out) {
    QImageReader reader(input);
    const QImage image = reader.read();
    if (image.isNull()) {
        // Not an image is an answer, not a failure: say so and write nothing.
        out << "读不出 " << input << "\n";
        out.flush();
        return 0;
    }
    // The image is taken as a capture at 2 pixels per point: 1600 pixels across are 800 points,
    // the unit in which marks are placed.
    const QSizeF points(image.width() / pixelsPerPoint, image.height() / pixelsPerPoint);
    QList<Mark> marks = sampleMarks(points.width(), points.height());
    QList<LocalSpeech::Piece> pieces = samplePieces();
    // The marks are replaced along with the speech, because their times must fit the recording.
    // DOVR_API has no effect without DOVR_AUDIO.
    if (qEnvironmentVariableIsSet("DOVR_AUDIO")) {
        marks = audioMarks(points.width(), points.height());
        pieces = transcribe(qEnvironmentVariable("DOVR_AUDIO"), out);
        if (qEnvironmentVariableIsSet("DOVR_API"))
            askServer(qEnvironmentVariable("DOVR_AUDIO"), pieces, points, marks, out);
    }

    readMarks(image, marks, out);
    const bool written = renderFigure(image, points, marks, output, out);
    // The message is printed even if the figure could not be made; the status alone carries that
    // failure.
    out << PointText::make(pieces, marks, sampleContext().line()) << "\n";
    out.flush();
    return RenderOutput::status(written, output);
}

int run(const QString& input, const QString& output) {
    QTextStream out(stdout);
    return run(input, output, out);
}
}
