#pragma once
#include "platform/TextRecognizer.h"
#include "platform/WordJudge.h"
#include "platform/tesseract/LineFinder.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace tesseract {
class TessBaseAPI;
}

// The engines of one masking thread: Latin alone reads most screens, and the models of other scripts
// (Chinese, which reads Latin too; Korean with Cyrillic; the scripts of South and West Asia) re-read only
// the words and lines Latin was unsure of. No
// dictionary correction, no confidence floor. Not thread-safe: one per thread. Made in the recognition
// module (RecognitionModule.h): the program calls it only through virtual methods.
class MaskingEngine {
public:
    MaskingEngine();
    virtual ~MaskingEngine();
    MaskingEngine(const MaskingEngine&) = delete;
    MaskingEngine& operator=(const MaskingEngine&) = delete;

    // The models an engine reads with. A reading with the Chinese model goes on where Chinese is unsure:
    // with the Japanese one where it seems to have read kana, else with the Korean, Cyrillic and Greek one
    // and the one of Arabic, Persian, Hebrew, Thai, Devanagari, Bengali, Tamil, Georgian and Armenian
    // (`southWestAsian`), which also reads every line the Latin model was unsure of.
    enum class Model { latin, chinese, koreanCyrillic, japanese, southWestAsian };
    // A second reading of part of a band, decided by the first: a cut-out read with another script's
    // model, or the rest of a line read enlarged as one line. Read on whichever masking thread is free.
    struct Again {
        QImage image;
        Model model = Model::latin;
        QPoint before;    // added to the boxes read in `image`, before they are scaled down
        double scale = 1;
        QPoint after;     // added after: where the band lies in the whole image, and more
        bool southWest = false;  // the band holds a script of South or West Asia: read with that model too
    };
    struct Reading {
        QList<TextRecognizer::BoxedLine> lines;
        QList<Again> again;
    };

    // The lines of one band with their character boxes moved by `at` into the whole image, and what to
    // read again; `cut` are the band's edges that run through the image rather than along its border,
    // `blank` the boxes painted over earlier (in band coordinates), read as empty ground. With
    // `everyLine`, every line of ink the reader left out is read again on its own, and what stays
    // unread and that `judge` would cover comes back as an `unread` line; `judge` also says which words
    // are read again. Nothing when an engine cannot start or recognition fails or is stopped.
    virtual std::optional<Reading> read(const QImage& band, QPoint at, Qt::Edges cut, const QList<QRect>& blank,
                                        const WordJudge& judge, const TextRecognizer::ReadStop* stop, bool everyLine);
    virtual std::optional<QList<TextRecognizer::BoxedLine>> read(const Again& again, const WordJudge& judge,
                                                                 const TextRecognizer::ReadStop* stop);
    // Loads every model now rather than at the first read; false when one cannot be loaded.
    virtual bool load();

    // The recognition models ("eng", "chi_sim", "kor", "ara"…) the latest engine start could not load, each until an
    // engine loads it.
    static QStringList unloadedModels();

    // A band of one colour (give or take anti-aliasing noise) holds no text.
    static bool uniform(const QImage& gray);
    // Ink-on-white (InkOnWhite) pixels that hold no ink.
    static bool blank(const QImage& gray);
    // Puts a line read in page order that holds right-to-left words (Arabic, Persian, Hebrew) in the order
    // it is read in, with their boxes: a label before its value.
    static void logicalOrder(TextRecognizer::BoxedLine& line);
    // Whether a reading with the model of South and West Asia's scripts holds them, rather than the
    // garbage it makes of Latin read poorly: letters mostly of one script, in words of two or more.
    static bool southWestText(const QString& text);
    // Drops the blanks between two CJK characters, with their boxes.
    static void joinCjk(TextRecognizer::BoxedLine& line);

private:
    struct Line {
        TextRecognizer::BoxedLine boxed;
        QRect bounds;
        QList<QRect> inked;          // its words that hold ink, left to right
        QList<int> unsure;           // of those, the ones read with little confidence
        std::optional<QRect> suspect;  // the first word that may begin a secret
        QList<QRect> blankInk;       // words read as blanks over ink
        float confidence = 0;        // summed over its words, plain ones left out
        int words = 0;
    };
    // Read with little confidence on the whole.
    static bool unsureLine(const Line& line);
    // The whole of a line read with little confidence, with room around it, for the South and West Asian
    // model; nothing for a sure line or one the band's edge cuts.
    static std::optional<QRect> unsureWhole(const Line& line, const QRect& within, Qt::Edges cut);
    // The stretches of the line to read again with the other scripts.
    static QList<QRect> unsureSpans(const Line& line, const QRect& within, Qt::Edges cut);
    // The rest of the line from where a secret may begin (the whole line when the engine was unsure of
    // it), in the pixels of the band, for a closer reading; nothing when there is no need.
    static std::optional<QRect> closerSpan(const Line& line, const QRect& within, Qt::Edges cut, double scale);
    static bool atCut(const QRect& word, const QRect& area, Qt::Edges cut);
    // Of a reading with the Korean, Cyrillic and Greek models, the Japanese one or the South and West Asian
    // one, the lines in those scripts (kana for Japanese, whose other characters the Chinese model reads)
    // read with some confidence.
    static void keepOwnScript(QList<Line>& lines, Model model);
    // Whether a Chinese reading holds Chinese characters of the strokes of katakana ("力" for カ, "卜"
    // for ト, "一" for the long-vowel mark): it may be Japanese.
    static bool kanaAlike(const QList<Line>& lines);
    // A reading of `image` as one line with the Chinese model, and with the Japanese one, or the Korean,
    // Cyrillic and Greek one and the South and West Asian one, where the Chinese reading is unsure, the
    // Chinese lines first (`chinese` is told how many); nothing when recognition fails or is stopped.
    std::optional<QList<Line>> otherScripts(const QImage& image, const WordJudge& judge, const TextRecognizer::ReadStop* stop,
                                            bool southWest, qsizetype* chinese = nullptr);
    // Whether a band holds a script of South or West Asia: up to `probes` of the unsure lines `wholes` of
    // its `first` reading (`seen`, `cut` at those edges), the least sure first, then of its unsure words,
    // read with that model until one holds one; nothing when recognition fails or is stopped.
    std::optional<bool> probeSouthWest(const QList<Line>& first, const QList<std::pair<int, QRect>>& wholes, const QImage& seen,
                                       Qt::Edges cut, const WordJudge& judge, const TextRecognizer::ReadStop* stop);
    // A stretch of ink as high as the band's lines of text and several times wider, that the reader
    // returned as a blank: a line of text it took for a rule or a picture.
    static std::optional<QRect> unreadText(const Line& line, int lineHeight);
    // The words of the line over a link's underline (`underlines` in band pixels, the line read
    // `scale` times larger): a link may be an address.
    static std::optional<QRect> underlined(const Line& line, const QList<QRect>& underlines, double scale);
    // The lines `found` in `gray` that no letter of `read` (read `scale` times larger) covers, read again
    // one by one; what stays unread and `judge` would cover is given as `unread` lines.
    std::optional<QList<TextRecognizer::BoxedLine>> readLeftOut(const QImage& gray, const QList<LineFinder::Line>& found,
                                                                const QList<Line>& read, double scale, QPoint at,
                                                                Qt::Edges cut, bool southWest, const WordJudge& judge,
                                                                const TextRecognizer::ReadStop* stop);
    // One reading of `within` (all of `gray` when empty), as a page or as a single line.
    std::optional<QList<Line>> recognise(tesseract::TessBaseAPI& api, const QImage& gray, const QRect& within,
                                         const WordJudge& judge, const TextRecognizer::ReadStop* stop, bool oneLine = false);
    tesseract::TessBaseAPI* latin();
    // The engine of `model`, started at the first call; null when it cannot start.
    tesseract::TessBaseAPI* engine(Model model);

    static constexpr size_t models = 5;
    std::array<std::unique_ptr<tesseract::TessBaseAPI>, models> engines_;
    std::array<bool, models> failed_{};
};
