#pragma once
#include <QImage>
#include <QStringList>

#include <memory>
#include <optional>

namespace tesseract {
class TessBaseAPI;
}

// One Tesseract engine (chi_sim + eng, LSTM). Not thread-safe: one per thread.
class TesseractEngine {
public:
    TesseractEngine();
    ~TesseractEngine();
    TesseractEngine(const TesseractEngine&) = delete;
    TesseractEngine& operator=(const TesseractEngine&) = delete;

    bool ready() const { return ready_; }
    // Lines in reading order, trimmed, low-confidence noise and empty lines left out.
    std::optional<QStringList> lines(const QImage& image);

    // Removes the blanks the engine puts between CJK characters.
    static QString joinCjk(const QString& line);

private:
    std::unique_ptr<tesseract::TessBaseAPI> api_;
    bool ready_ = false;
};
