#pragma once
#include "platform/TextRecognizer.h"

#include <QImage>
#include <QList>
#include <QPoint>

#include <memory>
#include <optional>

namespace tesseract {
class TessBaseAPI;
}

// The engines of one masking thread: Latin alone reads most screens in half the time, and Chinese and
// English together re-read only the lines Latin was unsure of. No dictionary correction, no confidence
// floor. Not thread-safe: one per thread.
class MaskingEngine {
public:
    MaskingEngine();
    ~MaskingEngine();
    MaskingEngine(const MaskingEngine&) = delete;
    MaskingEngine& operator=(const MaskingEngine&) = delete;

    // The lines of one band with their character boxes moved by `at` into the whole image. Nothing when
    // an engine cannot start or recognition fails or is stopped.
    std::optional<QList<TextRecognizer::BoxedLine>> read(const QImage& band, QPoint at, const TextRecognizer::ReadStop* stop);

    // A band of one colour (give or take anti-aliasing noise) holds no text.
    static bool uniform(const QImage& gray);
    // Drops the blanks between two CJK characters, with their boxes.
    static void joinCjk(TextRecognizer::BoxedLine& line);

private:
    struct Line {
        TextRecognizer::BoxedLine boxed;
        QRect bounds;
        bool unsure = false;
    };
    std::optional<QList<Line>> recognise(tesseract::TessBaseAPI& api, const QImage& gray, const QRect& within,
                                         const TextRecognizer::ReadStop* stop);
    tesseract::TessBaseAPI* latin();
    tesseract::TessBaseAPI* both();

    std::unique_ptr<tesseract::TessBaseAPI> latin_, both_;
    bool latinFailed_ = false, bothFailed_ = false;
};
