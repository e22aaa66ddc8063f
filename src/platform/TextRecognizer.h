#pragma once
#include <QImage>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>

// Text recognition in English and Simplified Chinese.
namespace TextRecognizer {

// The lines of text in the image, in reading order, trimmed, empty ones left out (an empty list
// when there is no text); nothing when recognition is not available or fails. Blocks the caller
// while one of the recognition threads (one engine each) does the work; callable from any thread.
std::optional<QStringList> lines(const QImage& image);

// Loads the engines ahead of their first use, off the calling thread.
void warm();

}

// Reading for privacy masking: every line of the image with a box for each of its characters, so that
// a match inside a line can be covered on its own. Read without dictionary correction or a confidence
// floor (a half-legible key must still be found), in full-width bands read in parallel, one engine
// per thread.
namespace TextRecognizer {

// One line; boxes[i] is where text[i] (a UTF-16 unit) lies in the image, empty for a blank that only
// separates words.
struct BoxedLine {
    QString text;
    QList<QRect> boxes;
};

// Stops the reads it is handed to; shared between the thread that reads and one that cancels.
class ReadStop {
public:
    void stop() { stopped_.store(true); }
    bool stopped() const { return stopped_.load(); }

private:
    std::atomic<bool> stopped_{false};
};

// Full-width bands at most `bandHeight` high, each overlapping the next by at least `bandOverlap`, so a
// line up to that high lies whole in some band. Side cuts would leave long lines unread whole.
inline constexpr int bandHeight = 960;
inline constexpr int bandOverlap = 128;
// The bands of an image of `size`, of equal height, as many as it takes to keep `engines` busy without
// a band below 256 px of lines of its own.
QList<QRect> bands(QSize size, int engines);

// The lines of the image, in band order; bands that do not meet `only` (when given) are not read.
// Nothing when the engines cannot start (missing models), a band fails, or `stop` was stopped.
// Blocks the caller while the band engines work; never call it from a band engine's own thread.
std::optional<QList<BoxedLine>> boxedLines(const QImage& image, const std::optional<QRegion>& only = std::nullopt,
                                           std::shared_ptr<ReadStop> stop = nullptr);

// How many band engines read at once: the cores this process may use, at least two.
int bandEngines();

}
