#pragma once
#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QThreadPool>

class WordJudge;

#include <atomic>
#include <latch>
#include <memory>
#include <optional>

// Text recognition in English and Simplified Chinese; masking reads Korean and Cyrillic too.
namespace TextRecognizer {

// The lines of text in the image, in reading order, trimmed, empty ones left out (an empty list
// when there is no text); nothing when recognition is not available or fails. On one of the
// recognition threads it reads in place; elsewhere it blocks the caller while one of them does the
// work. Work on another pool should hand its reading to `threads()` rather than wait here.
std::optional<QStringList> lines(const QImage& image);

// The recognition threads, two at most, one engine each, built there on first use. A thread idle
// for `idleLimitMs` ends and its engine goes with it.
QThreadPool* threads();
inline constexpr int idleLimitMs = 180000;

// Loads one engine ahead of its first use, off the calling thread, unless one is loaded already.
void warm();

// Engines loaded now, and the idle time after which a thread lets its engine go (tests).
int liveEngines();
void setIdleLimit(int ms);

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
    bool again = false;  // a second reading of text read before: closer, or with the other model
    // Ink no reading covers that the reader's judge would cover as it stands (WordJudge::coverUnread):
    // `text` is empty and `boxes` are the runs of ink to cover.
    bool unread = false;
    // The Latin model read the line with little confidence: a script it does not know may be there.
    bool unsure = false;
    // Whether each character of `text` has its box (null for a blank): what rows and words are made of.
    bool boxedByCharacter() const { return text.size() == boxes.size(); }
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
// Masking cuts its bands for this many engines however many threads read them: the reader's layout
// step sees a line differently in a band cut elsewhere, and the boxes painted over a picture must not
// depend on the machine.
inline constexpr int cutFor = 8;
// As many bands of `image`, cut so that each holds about as much text (rows that differ from the next).
// A cut goes on a clear row between lines near that place, where the bands do not overlap, and `clear`
// gets its row; with none near, the bands overlap there by `bandOverlap`.
QList<QRect> bands(const QImage& image, int engines, QList<int>* clear);

// Where to read again after boxes were painted over an image of `size`: along each box's own line, as
// far as `nearLines` times its height to either side and a quarter of it up and down, so the words it
// touched lie whole inside; overlapping parts joined, then cut into bands. A box keeps to the rows of its
// letters, so the lines above and below, like the pixels further away, read as they did.
inline constexpr int nearLines = 8;
QList<QRect> around(const QList<QRect>& boxes, QSize size, int engines);

// The lines of the image, in band order; only the parts `around` the boxes `near` when given, with the
// boxes `blank` (painted over before) read as empty ground. `judge` says which words are read again,
// closer or with the other model, and which ink left unread is covered. Nothing when the engines cannot
// start (missing models), a band fails, or `stop` was stopped. Blocks the caller while the band engines
// work; never call it from a band engine's own thread.
std::optional<QList<BoxedLine>> boxedLines(const QImage& image, const WordJudge& judge,
                                           const std::optional<QList<QRect>>& near = std::nullopt,
                                           std::shared_ptr<ReadStop> stop = nullptr, const QList<QRect>& blank = {});
// Starts the band engines, loading their models off the calling thread, so that a picture still being
// decoded does not wait for them. Ends only once they have loaded: nothing may be left loading when the
// caller gives up early and the process ends.
class BandWarmUp {
public:
    BandWarmUp();
    ~BandWarmUp();
    BandWarmUp(const BandWarmUp&) = delete;
    BandWarmUp& operator=(const BandWarmUp&) = delete;

private:
    std::shared_ptr<std::latch> loaded_;
};

// The recognition models ("eng", "chi_sim", "kor", "ara"…) that masking engines could not load when they last tried:
// why boxedLines() gives nothing. Empty while every model loads.
QStringList unloadedModels();
// Why no engine can be made at all (their module is missing or cannot be loaded), naming the module;
// empty while it loads, or before anything tried.
QString moduleProblem();
// Keeps the verdicts of the models' trials (a damaged model is tried in a child process before it is
// loaded) in this file across runs; unset, they last as long as the process.
void keepModelVerdictsIn(const QString& file);

// How many band engines read at once: the cores this process may use, at least two, unless capped.
int bandEngines();
// Caps bandEngines() before the first masking read (test programs, which run several at a time).
void capBandEngines(int engines);

}
