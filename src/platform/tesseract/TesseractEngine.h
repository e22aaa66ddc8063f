#pragma once
#include <QImage>
#include <QStringList>

#include <memory>
#include <optional>

namespace tesseract {
class TessBaseAPI;
}

// One Tesseract engine (chi_sim + eng, LSTM). Not thread-safe: one per thread. Made in the recognition
// module (RecognitionModule.h): the program calls it only through virtual methods.
class TesseractEngine {
public:
    TesseractEngine();
    virtual ~TesseractEngine();
    TesseractEngine(const TesseractEngine&) = delete;
    TesseractEngine& operator=(const TesseractEngine&) = delete;

    bool ready() const { return ready_; }
    // Lines in reading order, trimmed, low-confidence noise and empty lines left out.
    virtual std::optional<QStringList> lines(const QImage& image);

    // Removes the blanks the engine puts between CJK characters.
    static QString joinCjk(const QString& line);
    // Every engine sends the library's messages to /dev/null. The library opens that file on its
    // first message and keeps it, unguarded between threads; this opens it once, as the first engine
    // is built, rather than at whichever later image first draws a warning. The image library's own
    // messages are turned off with it.
    static void openMessageFile();

private:
    std::unique_ptr<tesseract::TessBaseAPI> api_;
    bool ready_ = false;
};
