#include "platform/tesseract/MaskingEngine.h"

#include "platform/Cjk.h"
#include "platform/tesseract/Coverage.h"
#include "platform/tesseract/InkOnWhite.h"
#include "platform/tesseract/ModelProbe.h"
#include "platform/tesseract/TesseractEngine.h"

#include <QMap>

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <mutex>

#include <vector>

using TextRecognizer::BoxedLine;
using TextRecognizer::ReadStop;

namespace {
QList<QRect> boxesOf(const QList<LineFinder::Line>& lines) {
    QList<QRect> out;
    for (const LineFinder::Line& line : lines) out.append(line.box);
    return out;
}

// A Latin word read below this is likely another script (or noise the other model reads better).
constexpr float sureConfidence = 40.0f;
// Room to either side of a stretch read again, so its edge characters are whole. Above and below it gets
// a quarter of the line's height: more takes in pieces of the lines next to it, which the engine then
// reads as lines of their own, slowly and badly.
constexpr int linePad = 12;
// An unsure word is read again with the two words after it, no further than this many line heights: a
// label's value follows the label, with a colon or equals sign between them at most.
constexpr int wordsAfter = 2, reachAfter = 16;
// A word this close to a cut edge of its band is taken to be cut.
constexpr int cutSlack = 2;
// Grey levels a "uniform" band may still span.
constexpr int flatSpread = 24;
// A line whose words average less than this is read again, closer; a reading of the Korean and Cyrillic
// models below it is Latin taken for their letters (its digits made of О, З and б), and dropped.
constexpr float sureLine = 60.0f;
// A Chinese reading this sure is Chinese or Latin; less sure, it may be Korean or Cyrillic, which the
// Chinese model reads as garbage of its own letters or of Latin ones.
constexpr float sureChinese = 80.0f;
// Text whose inked rows run lower than this (an x-height under about 8 px) is read enlarged twice over,
// and under `tinyText` three times: the engine misreads small letters and misses whole lines of them.
constexpr int smallText = 13, tinyText = 8;
// Lines of a band read with the model of South and West Asia's scripts before the rest of its unsure lines
// are: where none holds those scripts, the band holds none (its unsure lines are Latin read poorly), and
// that model, slow with nine languages in it, reads nothing more there.
constexpr qsizetype probes = 2;
// A line read in those scripts holds this many letters of one at least (with their vowel signs, "কোড"). A
// line is probed no further than this many times its height from its start.
constexpr int minLetters = 3, probeWidth = 8;
// How sure of a probe's line the model is on average: less, and it is garbage it made of Latin (below 57
// on random screens, above 65 on labels in Bengali, Tamil, Georgian, Armenian and Persian).
constexpr float sureProbe = 62.0f;

// What the engine can read text in: a picture this many pixels high at least, and no more than `widest`
// times as wide as high. The engine scales a line to a fixed height, so a strip of two pixels as wide as
// the screen becomes a line of tens of thousands of steps, and takes many seconds to read as nothing.
constexpr int fewestRows = 8, widest = 512;
bool legible(QSize size) {
    return size.height() >= fewestRows && size.width() >= fewestRows / 2 && size.width() <= widest * size.height();
}

// The middle one of `values`, or 0 when there are none.
int median(QList<int> values) {
    if (values.isEmpty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// How much to enlarge a band before reading it: from the median height of the runs of inked rows, in
// strips narrow enough that side-by-side windows do not merge their lines.
int scaleFor(const QImage& gray) {
    constexpr int strip = 512, ink = 160;
    QList<int> runs;
    for (int x0 = 0; x0 < gray.width(); x0 += strip) {
        const int x1 = std::min(gray.width(), x0 + strip);
        int run = 0;
        for (int y = 0; y <= gray.height(); ++y) {
            bool inked = false;
            if (y < gray.height()) {
                const uchar* row = gray.constScanLine(y);
                for (int x = x0; x < x1 && !inked; ++x) inked = row[x] < ink;
            }
            if (inked) ++run;
            else if (run) {
                if (run >= 3) runs.append(run);
                run = 0;
            }
        }
    }
    if (runs.isEmpty()) return 1;
    const int height = median(std::move(runs));
    return height < tinyText ? 3 : height < smallText ? 2 : 1;
}

// A box read on an image enlarged `scale` times, in the image's own pixels, moved by `offset`.
QRect down(const QRect& box, double scale, QPoint offset = QPoint()) {
    if (box.isNull()) return box;
    return QRectF(box.x() / scale, box.y() / scale, box.width() / scale, box.height() / scale).toAlignedRect().translated(offset);
}

BoxedLine down(BoxedLine line, double scale, QPoint offset = QPoint(), bool again = false) {
    for (QRect& box : line.boxes) box = down(box, scale, offset);
    line.again = again;
    return line;
}

BoxedLine moved(BoxedLine line, QPoint by) {
    for (QRect& box : line.boxes)
        if (!box.isNull()) box.translate(by);
    return line;
}

std::mutex unloadedLock;
QStringList unloaded;

// The engine takes the first model it can load as its main one and drops the others with a warning, so
// a missing or damaged Chinese model would leave a Latin-only engine that reads Chinese as noise. Every
// model asked for must be loaded, or there is no engine.
std::unique_ptr<tesseract::TessBaseAPI> start(const char* languages) {
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    // Dictionary correction would turn a key into the nearest word; it is a load-time setting.
    std::vector<std::string> names{"load_system_dawg", "load_freq_dawg", "debug_file"};
    std::vector<std::string> values{"0", "0", "/dev/null"};
    const QStringList wanted = QString::fromLatin1(languages).split('+');
    // A model that failed its trial is never loaded here: it would abort or crash the application.
    QStringList missing = ModelProbe::failing(wanted);
    if (missing.isEmpty()) {
        missing = wanted;
        if (api->Init(nullptr, languages, tesseract::OEM_LSTM_ONLY, nullptr, 0, &names, &values, false) == 0) {
            std::vector<std::string> loaded;
            api->GetLoadedLanguagesAsVector(&loaded);
            for (const std::string& l : loaded) missing.removeAll(QString::fromStdString(l));
        }
    }
    std::lock_guard hold(unloadedLock);
    for (const QString& model : wanted) unloaded.removeAll(model);
    unloaded += missing;
    if (!missing.isEmpty()) {
        api->End();
        return nullptr;
    }
    TesseractEngine::openMessageFile();
    // Every band is made ink on white before it is read: the library's second reading of a doubtful
    // line in inverted colours finds nothing more and costs a tenth of the time.
    api->SetVariable("tessedit_do_invert", "0");
    api->SetPageSegMode(tesseract::PSM_AUTO);
    return api;
}

bool stopRequested(void* stop, int) { return stop && static_cast<const ReadStop*>(stop)->stopped(); }

// Whether `c` is of Armenian, Hebrew, Arabic (with its extensions and presentation forms), Devanagari,
// Bengali, Tamil, Thai or Georgian: what the South and West Asian model reads.
bool inSouthWestScript(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0530 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0x0900 && u <= 0x09FF) || (u >= 0x0B80 && u <= 0x0BFF) ||
           (u >= 0x0E00 && u <= 0x0E7F) || (u >= 0x10A0 && u <= 0x10FF) || (u >= 0xFB50 && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF);
}

// Which of Armenian, Hebrew, Arabic, Devanagari, Bengali, Tamil, Thai and Georgian `c` is in (1 to 8;
// 0 before them, and past them those scripts' neighbours, told apart by the caller).
int southWestScript(QChar c) {
    static const char16_t starts[] = {0x0530, 0x0590, 0x0600, 0x0900, 0x0980, 0x0B80, 0x0E00, 0x10A0};
    const char16_t u = c.unicode() >= 0xFB50 ? 0x0600 : c.unicode();  // Arabic's presentation forms
    return int(std::upper_bound(std::begin(starts), std::end(starts), u) - std::begin(starts));
}
}

MaskingEngine::MaskingEngine() = default;

MaskingEngine::~MaskingEngine() {
    for (auto& engine : engines_)
        if (engine) engine->End();
}

QStringList MaskingEngine::unloadedModels() {
    std::lock_guard hold(unloadedLock);
    QStringList out = unloaded;
    out.sort();
    return out;
}

tesseract::TessBaseAPI* MaskingEngine::engine(Model model) {
    // Korean, Cyrillic and Greek share an engine: each reads the others' scripts as garbage the engine
    // sets aside. Chinese keeps its own, as one engine of all of them would now and then give a Chinese
    // word to another; Japanese too, read only where Chinese seems to have met kana, as its model in a
    // shared engine slows every reading of the others.
    // The scripts of South and West Asia share one more: few screens hold them, and then seldom more than one.
    static const char* const languages[] = {"eng", "chi_sim", "kor+rus+ell", "jpn", "ara+fas+heb+hin+ben+tam+tha+kat+hye"};
    const auto i = size_t(model);
    if (!engines_[i] && !failed_[i]) failed_[i] = !(engines_[i] = start(languages[i]));
    return engines_[i].get();
}

bool MaskingEngine::uniform(const QImage& gray) {
    int lo = 255, hi = 0;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            lo = std::min<int>(lo, row[x]);
            hi = std::max<int>(hi, row[x]);
        }
        if (hi - lo > flatSpread) return false;
    }
    return true;
}

bool MaskingEngine::blank(const QImage& gray) {
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            if (row[x] < 255 - flatSpread) return false;
    }
    return true;
}

void MaskingEngine::joinCjk(BoxedLine& line) {
    for (qsizetype i = line.text.size() - 2; i >= 1; --i) {
        if (line.text[i].isSpace() && Cjk::is(line.text[i - 1]) && Cjk::is(line.text[i + 1])) {
            line.text.remove(i, 1);
            line.boxes.removeAt(i);
        }
    }
}

void MaskingEngine::logicalOrder(BoxedLine& line) {
    const auto rtl = [](QChar c) { return c.direction() == QChar::DirR || c.direction() == QChar::DirAL; };
    if (std::none_of(line.text.begin(), line.text.end(), rtl)) return;
    struct Word {
        QString text;
        QList<QRect> boxes;
        bool rtl = false;
    };
    QList<Word> words;
    for (qsizetype i = 0; i < line.text.size(); ++i) {
        if (line.text[i] == ' ') continue;
        if (i == 0 || line.text[i - 1] == ' ') words.append(Word());
        words.last().text += line.text[i];
        words.last().boxes.append(line.boxes[i]);
        words.last().rtl = words.last().rtl || rtl(line.text[i]);
    }
    // Right to left on the whole: the words in the opposite order, but a run of left-to-right ones
    // (numbers, Latin) keeps its own; the letters of each right-to-left word turned round.
    QList<Word> ordered;
    for (qsizetype end = words.size(); end > 0;) {
        qsizetype start = end - 1;
        if (!words[start].rtl)
            while (start > 0 && !words[start - 1].rtl) --start;
        for (qsizetype k = start; k < end; ++k) {
            Word w = words[k];
            if (w.rtl) {
                std::reverse(w.text.begin(), w.text.end());
                std::reverse(w.boxes.begin(), w.boxes.end());
            }
            ordered.append(w);
        }
        end = start;
    }
    line.text.clear();
    line.boxes.clear();
    for (const Word& w : ordered) {
        if (!line.text.isEmpty()) {
            line.text += ' ';
            line.boxes.append(QRect());
        }
        line.text += w.text;
        line.boxes += w.boxes;
    }
}

std::optional<QList<MaskingEngine::Line>> MaskingEngine::recognise(tesseract::TessBaseAPI& api, const QImage& gray,
                                                                   const QRect& within, const WordJudge& judge,
                                                                   const ReadStop* stop, bool oneLine) {
    // Nothing legible is nothing read, not a failure.
    if (!legible(within.isEmpty() ? gray.size() : within.size())) return QList<Line>();
    api.SetPageSegMode(oneLine ? tesseract::PSM_SINGLE_LINE : tesseract::PSM_AUTO);
    api.SetImage(gray.constBits(), gray.width(), gray.height(), 1, int(gray.bytesPerLine()));
    api.SetSourceResolution(144);
    if (!within.isEmpty()) api.SetRectangle(within.x(), within.y(), within.width(), within.height());
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = &stopRequested;
    monitor.cancel_this = const_cast<ReadStop*>(stop);
    const bool done = api.Recognize(&monitor) == 0 && !(stop && stop->stopped());
    QList<Line> lines;
    std::unique_ptr<tesseract::ResultIterator> it(done ? api.GetIterator() : nullptr);
    // The iterator starts at the first letter in reading order, which on a right-to-left line is the
    // last one on the page: the walk below goes in page order, from its start.
    if (it) it->tesseract::PageIterator::Begin();
    float wordConfidence = 100;
    bool wordInked = false;
    QRect word;
    QString wordText, previous, twoBack;
    const auto endWord = [&] {
        Line& line = lines.last();
        if (wordInked && !word.isEmpty()) {
            const int back = judge.labelBefore(twoBack, previous, wordText);
            const int label = int(line.inked.size()) - back;
            if (back > 0 && label >= 0 && !line.unsure.contains(label))
                line.unsure.insert(std::lower_bound(line.unsure.begin(), line.unsure.end(), label), label);
            if ((wordConfidence < sureConfidence && judge.mayBeOtherScript(wordText)) || judge.readValueAgain(twoBack, previous, wordText))
                line.unsure.append(int(line.inked.size()));
            line.inked.append(word);
            if (wordText.trimmed().isEmpty()) line.blankInk.append(word);
            twoBack = std::exchange(previous, wordText);
        }
        if (wordInked && !line.suspect && !word.isEmpty() && judge.mayBeginSecret(wordText)) line.suspect = word;
        if (wordInked && judge.weighsOnLine(wordText)) {
            line.confidence += wordConfidence;
            ++line.words;
        }
        wordInked = false;
        wordText.clear();
    };
    const auto endLine = [&] {
        Line& line = lines.last();
        if (line.inked.size() == 1 && line.unsure.isEmpty() && judge.mayBeOtherScriptAlone(previous)) line.unsure.append(0);
    };
    // Both scripts run left to right, so the letters are walked in the order they lie on the page (the
    // base iterator's own steps): the reading-order walk starts the page over at every word, which on a
    // dense screen costs a band more than a second.
    using Layout = tesseract::PageIterator;
    if (it && !it->Empty(tesseract::RIL_SYMBOL)) {
        do {
            const bool newLine = it->Layout::IsAtBeginningOf(tesseract::RIL_TEXTLINE) || lines.isEmpty();
            const bool newWord = newLine || it->Layout::IsAtBeginningOf(tesseract::RIL_WORD);
            if (newWord && !lines.isEmpty()) endWord();
            if (newLine && !lines.isEmpty()) endLine();
            if (newLine) {
                Line line;
                int l = 0, t = 0, r = 0, b = 0;
                if (it->BoundingBox(tesseract::RIL_TEXTLINE, &l, &t, &r, &b)) line.bounds = QRect(QPoint(l, t), QPoint(r - 1, b - 1));
                lines.append(line);
                previous.clear();
                twoBack.clear();
            } else if (newWord) {
                lines.last().boxed.text += ' ';
                lines.last().boxed.boxes.append(QRect());
            }
            if (newWord) {
                wordConfidence = it->Confidence(tesseract::RIL_WORD);
                int l = 0, t = 0, r = 0, b = 0;
                word = it->BoundingBox(tesseract::RIL_WORD, &l, &t, &r, &b) ? QRect(QPoint(l, t), QPoint(r - 1, b - 1)) : QRect();
            }
            std::unique_ptr<char[]> text(it->LTRResultIterator::GetUTF8Text(tesseract::RIL_SYMBOL));
            int l = 0, t = 0, r = 0, b = 0;
            if (!text || !it->BoundingBox(tesseract::RIL_SYMBOL, &l, &t, &r, &b)) continue;
            const QRect box(QPoint(l, t), QPoint(r - 1, b - 1));
            // Where there is no ink there is no letter: most often a box painted by an earlier pass,
            // which turned white with the rest of the ground. A thin stroke (l, _, -, .) may fill its
            // box with one flat colour, but that colour is ink.
            if (blank(gray.copy(box))) continue;
            wordInked = true;
            wordText += QString::fromUtf8(text.get());
            for (QChar c : QString::fromUtf8(text.get())) {
                lines.last().boxed.text += c;
                lines.last().boxed.boxes.append(box);
            }
        } while (it->Layout::Next(tesseract::RIL_SYMBOL));
        endWord();
        endLine();
    }
    for (Line& line : lines) logicalOrder(line.boxed);
    api.Clear();
    if (!done) return std::nullopt;
    return lines;
}

bool MaskingEngine::atCut(const QRect& word, const QRect& area, Qt::Edges cut) {
    return ((cut & Qt::TopEdge) && word.top() <= area.top() + cutSlack) ||
           ((cut & Qt::BottomEdge) && word.bottom() >= area.bottom() - cutSlack) ||
           ((cut & Qt::LeftEdge) && word.left() <= area.left() + cutSlack) ||
           ((cut & Qt::RightEdge) && word.right() >= area.right() - cutSlack);
}

QList<QRect> MaskingEngine::unsureSpans(const Line& line, const QRect& within, Qt::Edges cut) {
    const int h = std::max(1, line.bounds.height());
    QList<QRect> spans;
    for (int i : line.unsure) {
        const QRect& word = line.inked[i];
        // A word the band's edge cuts through is garbage in either model; whole, it lies in the next
        // band (bands overlap), or beyond the reach of a later pass.
        if (atCut(word, within, cut)) continue;
        const QRect& last = line.inked[std::min<qsizetype>(i + wordsAfter, line.inked.size() - 1)];
        const int right = std::min(last.right(), word.right() + reachAfter * h);
        const QRect reach(QPoint(word.left() - h / 2, line.bounds.top()), QPoint(right + h / 2, line.bounds.bottom()));
        const QRect span = (reach & line.bounds).adjusted(-linePad, -h / 4, linePad, h / 4) & within;
        // Words come left to right: a span meets only the one before it.
        if (!spans.isEmpty() && spans.last().right() + 1 >= span.left()) spans.last() |= span;
        else if (!span.isEmpty()) spans.append(span);
    }
    return spans;
}

bool MaskingEngine::load() {
    // Every one, so that every model that cannot be loaded is named.
    bool started = true;
    for (Model model : {Model::latin, Model::chinese, Model::koreanCyrillic, Model::japanese, Model::southWestAsian})
        started = engine(model) && started;
    return started;
}

std::optional<MaskingEngine::Reading> MaskingEngine::read(const QImage& band, QPoint at, Qt::Edges cut,
                                                          const QList<QRect>& blank, const WordJudge& judge,
                                                          const ReadStop* stop, bool everyLine) {
    QImage ungated;
    QImage gray = InkOnWhite::ofColours(band, blank, &ungated);
    if (gray.isNull()) return std::nullopt;
    if (InkOnWhite::scanLined(gray)) {
        InkOnWhite::fillScanLines(gray);
        InkOnWhite::fillScanLines(ungated);
    }
    const QList<QRect> underlines = InkOnWhite::dropUnderlines(gray);
    if (!load()) return std::nullopt;
    Reading out;
    if (uniform(gray)) return out;
    QList<LineFinder::Line> found = LineFinder::lines(gray);
    const QImage lifted = InkOnWhite::lifted(ungated, band);
    const QList<LineFinder::Line> faint = LineFinder::faintLines(lifted, found);
    InkOnWhite::stretch(gray, boxesOf(found));
    found += faint;
    InkOnWhite::stretchFaint(gray, lifted, boxesOf(found));
    // Read once, at the size the text needs.
    const int scale = scaleFor(gray);
    const QImage seen = scale == 1 ? gray : gray.scaled(gray.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const auto first = recognise(*engine(Model::latin), seen, QRect(), judge, stop);
    if (!first) return std::nullopt;
    QList<std::pair<int, QRect>> wholes;  // unsure lines, by index, and what of them to read
    for (int i = 0; i < first->size(); ++i)
        if (const auto whole = unsureWhole((*first)[i], seen.rect(), cut)) wholes.append({i, *whole});
    const auto probed = probeSouthWest(*first, wholes, seen, cut, judge, stop);
    if (!probed) return std::nullopt;
    const bool southWest = *probed;
    if (everyLine) {
        const auto leftOut = readLeftOut(gray, found, *first, scale, at, cut, southWest, judge, stop);
        if (!leftOut) return std::nullopt;
        out.lines += *leftOut;
    }
    QList<int> heights;
    for (const Line& line : *first)
        if (!line.boxed.text.trimmed().isEmpty()) heights.append(line.bounds.height());
    const int lineHeight = median(std::move(heights));
    for (int i = 0; i < first->size(); ++i) {
        Line line = (*first)[i];
        if (!line.suspect) line.suspect = unreadText(line, lineHeight);
        if (!line.suspect) line.suspect = underlined(line, underlines, scale);
        out.lines.append(down(line.boxed, scale, at));
        out.lines.last().unsure = unsureLine(line);
        // An unsure word and the two after it are read again with the models of other scripts (Chinese,
        // and Korean with Cyrillic), and every reading is kept: they read Latin worse (Chinese drops dots
        // in addresses) than the Latin model, and cost several times as much per line. The span is cut out
        // first (the engine handed the whole band with a rectangle still spends time on all of it) and
        // read as one line.
        for (const QRect& span : unsureSpans(line, seen.rect(), cut))
            out.again.append(Again{seen.copy(span), Model::chinese, span.topLeft(), double(scale), at, southWest});
        // A line the Latin model was unsure of on the whole may be in a script it does not know, which it
        // reads as Latin words it is sure enough of one by one: where the band holds one, such lines are
        // read with that model too.
        const auto whole = std::find_if(wholes.begin(), wholes.end(), [i](const auto& w) { return w.first == i; });
        if (southWest && whole != wholes.end())
            out.again.append(Again{seen.copy(whole->second), Model::southWestAsian, whole->second.topLeft(), double(scale), at});
        // Where a secret may begin, and on a line the engine was unsure of, the rest of the line is read
        // again enlarged, as one line: a misread letter or an imagined blank there would let the key's
        // tail, or all of it, through.
        const auto closer = closerSpan(line, seen.rect(), cut, scale);
        if (!closer) continue;
        const QRect span = *closer;
        const int again = scale == 1 ? 2 : 3;
        out.again.append(Again{gray.copy(span).scaled(span.size() * again, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                               Model::latin, QPoint(), double(again), span.topLeft() + at});
    }
    for (BoxedLine& line : out.lines) joinCjk(line);
    return out;
}

bool MaskingEngine::southWestText(const QString& text) {
    QMap<int, int> own;  // letters and their marks, by script
    int all = 0, words = 0;
    bool inWord = false;
    for (QChar c : text) {
        const bool script = inSouthWestScript(c) && (c.isLetter() || c.isMark());
        // Latin digits and marks are a value's, read as they are.
        all += c.isLetter() || c.isMark() || (c.isDigit() && c.unicode() >= 0x80);
        if (script) ++own[southWestScript(c)];
        words += script && c.isLetter() && !inWord;
        inWord = script;
    }
    if (own.isEmpty()) return false;
    const int main = *std::max_element(own.begin(), own.end());
    // Garbage the model makes of Latin read poorly: a few letters of its scripts, one or two at a time,
    // among digits and marks of every kind.
    return main >= minLetters && main >= 2 * words && 3 * main >= 2 * all;
}

std::optional<bool> MaskingEngine::probeSouthWest(const QList<Line>& first, const QList<std::pair<int, QRect>>& wholes,
                                                  const QImage& seen, Qt::Edges cut, const WordJudge& judge, const ReadStop* stop) {
    // The least sure first, of those the Latin model read letters in: the likeliest to be another script
    // than Latin's poorly read. Only the start of a long line: a script's letters run through it. Then
    // the words it was unsure of, where it read no such line (a table's heading over cells of digits).
    const auto mean = [&](int i) { return first[i].confidence / std::max(1, first[i].words); };
    QList<std::pair<int, QRect>> order, words;
    for (const auto& w : wholes) {
        const QString& text = first[w.first].boxed.text;
        if (std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }) > minLetters) order.append(w);
    }
    for (int i = 0; i < first.size(); ++i)
        for (const QRect& span : unsureSpans(first[i], seen.rect(), cut)) words.append({i, span});
    // Words on lines of letters alone first: a line of digits the reader was unsure of is a number.
    const auto letterShare = [&](int i) {
        const QString& text = first[i].boxed.text;
        const auto letters = std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
        const auto others = std::count_if(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
        return double(letters) / std::max<qsizetype>(1, others);
    };
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) { return mean(a.first) < mean(b.first); });
    std::stable_sort(words.begin(), words.end(), [&](const auto& a, const auto& b) { return letterShare(a.first) > letterShare(b.first); });
    order += words;
    for (qsizetype k = 0; k < std::min<qsizetype>(order.size(), probes); ++k) {
        QRect span = order[k].second;
        span.setWidth(std::min(span.width(), probeWidth * span.height()));
        const auto lines = recognise(*engine(Model::southWestAsian), seen.copy(span), QRect(), judge, stop, true);
        if (!lines) return std::nullopt;
        if (std::any_of(lines->begin(), lines->end(), [](const Line& l) { return l.confidence >= sureProbe * l.words && southWestText(l.boxed.text); }))
            return true;
    }
    return false;
}

std::optional<QList<BoxedLine>> MaskingEngine::read(const Again& again, const WordJudge& judge, const ReadStop* stop) {
    if (!load()) return std::nullopt;
    auto lines = again.model == Model::chinese ? otherScripts(again.image, judge, stop, again.southWest)
                                               : recognise(*engine(again.model), again.image, QRect(), judge, stop, true);
    if (!lines) return std::nullopt;
    if (again.model == Model::southWestAsian) keepOwnScript(*lines, again.model);
    QList<BoxedLine> out;
    for (const Line& l : *lines) {
        out.append(down(moved(l.boxed, again.before), again.scale, again.after, true));
        joinCjk(out.last());
    }
    return out;
}

std::optional<QList<MaskingEngine::Line>> MaskingEngine::otherScripts(const QImage& image, const WordJudge& judge,
                                                                     const ReadStop* stop, bool southWest, qsizetype* chinese) {
    auto lines = recognise(*engine(Model::chinese), image, QRect(), judge, stop, true);
    if (!lines) return std::nullopt;
    if (chinese) *chinese = lines->size();
    float confidence = 0;
    int words = 0;
    for (const Line& line : *lines) {
        confidence += line.confidence;
        words += line.words;
    }
    if (words > 0 && confidence / words >= sureChinese) return lines;
    if (kanaAlike(*lines)) {
        auto japanese = recognise(*engine(Model::japanese), image, QRect(), judge, stop, true);
        if (!japanese) return std::nullopt;
        keepOwnScript(*japanese, Model::japanese);
        if (!japanese->isEmpty()) return *lines + *japanese;
    }
    for (Model model : {Model::koreanCyrillic, Model::southWestAsian}) {
        if (model == Model::southWestAsian && !southWest) continue;
        auto more = recognise(*engine(model), image, QRect(), judge, stop, true);
        if (!more) return std::nullopt;
        keepOwnScript(*more, model);
        *lines += *more;
    }
    return lines;
}

bool MaskingEngine::kanaAlike(const QList<Line>& lines) {
    static const QString alike = QStringLiteral("力卜刁儿了工夕口八一丁上");
    return std::any_of(lines.begin(), lines.end(), [](const Line& line) {
        return std::any_of(line.boxed.text.begin(), line.boxed.text.end(), [](QChar c) { return alike.contains(c); });
    });
}

void MaskingEngine::keepOwnScript(QList<Line>& lines, Model model) {
    const auto script = [model](QChar c) {
        const char16_t u = c.unicode();
        if (model == Model::southWestAsian) return inSouthWestScript(c);
        return (u >= 0x0370 && u <= 0x03FF) || (u >= 0x0400 && u <= 0x04FF) || (u >= 0x1F00 && u <= 0x1FFF) || (u >= 0x3040 && u <= 0x30FF) ||
               (u >= 0xAC00 && u <= 0xD7A3);
    };
    const auto own = [&](QChar c) { return script(c) && (c.isLetter() || c.isMark()); };
    lines.removeIf([&](const Line& line) {
        return line.words == 0 || unsureLine(line) || std::none_of(line.boxed.text.begin(), line.boxed.text.end(), own);
    });
    if (model != Model::southWestAsian) return;
    // That model gives Latin letters and digits as letters and digits of its scripts ("Wi-Fi" as "۱۷۷-۲۱",
    // "+6475?" as Thai), which the Latin reading has right: only the words in the line's own script are
    // kept (the one most of its letters are in), and numbers written in its scripts' digits.
    for (Line& line : lines) {
        QMap<int, int> letters;
        for (QChar c : line.boxed.text)
            if (own(c)) ++letters[southWestScript(c)];
        const int main = std::max_element(letters.begin(), letters.end()).key();
        BoxedLine kept;
        for (qsizetype i = 0, end = 0; i < line.boxed.text.size(); i = end + 1) {
            end = line.boxed.text.indexOf(' ', i);
            if (end < 0) end = line.boxed.text.size();
            const QStringView word = QStringView(line.boxed.text).mid(i, end - i);
            const bool digits = !word.isEmpty() && std::all_of(word.begin(), word.end(), [&](QChar c) { return script(c) && c.isDigit() && southWestScript(c) == main; });
            if (!digits && std::none_of(word.begin(), word.end(), [&](QChar c) { return own(c) && southWestScript(c) == main; })) continue;
            if (!kept.text.isEmpty()) {
                kept.text += ' ';
                kept.boxes.append(QRect());
            }
            kept.text += word;
            kept.boxes += line.boxed.boxes.mid(i, end - i);
        }
        line.boxed.text = kept.text;
        line.boxed.boxes = kept.boxes;
    }
}

bool MaskingEngine::unsureLine(const Line& line) { return line.words > 0 && line.confidence / line.words < sureLine; }

std::optional<QRect> MaskingEngine::unsureWhole(const Line& line, const QRect& within, Qt::Edges cut) {
    if (!unsureLine(line) || line.bounds.isEmpty() || atCut(line.bounds, within, cut)) return std::nullopt;
    const int h = line.bounds.height();
    const QRect span = line.bounds.adjusted(-linePad, -h / 4, linePad, h / 4) & within;
    if (span.isEmpty()) return std::nullopt;
    return span;
}

std::optional<QRect> MaskingEngine::closerSpan(const Line& line, const QRect& within, Qt::Edges cut, double scale) {
    if (!line.suspect && !unsureLine(line)) return std::nullopt;
    const QRect from = line.suspect ? *line.suspect : line.bounds;
    if (line.bounds.isEmpty() || atCut(line.bounds, within, cut)) return std::nullopt;
    const int h = line.bounds.height();
    const QRect reach(QPoint(from.left() - h, line.bounds.top() - h / 4), QPoint(line.bounds.right() + h, line.bounds.bottom() + h / 4));
    const QRect span = down(reach & within, scale);
    if (span.isEmpty()) return std::nullopt;
    return span;
}

std::optional<QRect> MaskingEngine::unreadText(const Line& line, int lineHeight) {
    for (const QRect& ink : line.blankInk)
        if (ink.height() * 10 >= lineHeight * 6 && ink.height() * 10 <= lineHeight * 15 && ink.width() >= 6 * ink.height())
            return ink;
    return std::nullopt;
}

std::optional<QRect> MaskingEngine::underlined(const Line& line, const QList<QRect>& underlines, double scale) {
    for (const QRect& under : underlines) {
        const QRect seen(under.topLeft() * scale, under.size() * scale);
        const int slack = std::max(2, line.bounds.height() / 4);
        if (seen.top() >= line.bounds.bottom() - slack && seen.top() <= line.bounds.bottom() + slack &&
            seen.left() < line.bounds.right() && seen.right() > line.bounds.left())
            return QRect(QPoint(std::max(seen.left(), line.bounds.left()), line.bounds.top()),
                         QPoint(std::min(seen.right(), line.bounds.right()), line.bounds.bottom()));
    }
    return std::nullopt;
}

std::optional<QList<BoxedLine>> MaskingEngine::readLeftOut(const QImage& gray, const QList<LineFinder::Line>& found,
                                                           const QList<Line>& read, double scale, QPoint at, Qt::Edges cut,
                                                           bool southWest, const WordJudge& judge, const ReadStop* stop) {
    QList<QRect> letters;
    for (const Line& line : read)
        for (qsizetype i = 0; i < line.boxed.text.size(); ++i)
            if (!line.boxed.text[i].isSpace() && !line.boxed.boxes[i].isNull()) letters.append(down(line.boxed.boxes[i], scale));
    const Coverage::Letters seen(letters);
    QList<BoxedLine> out;
    for (const LineFinder::Line& line : found) {
        // A line the band's edge cuts through lies whole in the next band.
        if (atCut(line.box, gray.rect(), cut)) continue;
        const QList<int> words = Coverage::unread(line, seen);
        if (!Coverage::worthReading(line, words)) continue;
        const QRect span = Coverage::span(line, words, gray.rect());
        const int times = Coverage::enlargement(line);
        const QImage part = gray.copy(span);
        const QImage seen = times == 1 ? part : part.scaled(part.size() * times, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const bool square = Coverage::square(line, words);
        qsizetype firstLines = 0;
        auto again = square ? otherScripts(seen, judge, stop, southWest, &firstLines)
                            : recognise(*engine(Model::latin), seen, QRect(), judge, stop, true);
        if (!again) return std::nullopt;
        // Words the Latin model was unsure of (a Chinese placeholder read "AILS"), or a line it was unsure of
        // on the whole, get the other scripts' readings too, as on a first reading; both are kept, the second
        // as a second reading (as is a Korean or Cyrillic reading of square letters).
        if (!square) firstLines = again->size();
        if (!square && std::any_of(again->begin(), again->end(), [](const Line& l) { return !l.unsure.isEmpty() || unsureLine(l); })) {
            const auto other = otherScripts(seen, judge, stop, southWest);
            if (!other) return std::nullopt;
            *again += *other;
        }
        QList<QRect> now;
        for (qsizetype k = 0; k < again->size(); ++k) {
            const Line& l = (*again)[k];
            out.append(down(l.boxed, times, span.topLeft() + at, k >= firstLines));
            out.last().unsure = k < firstLines && unsureLine(l);
            joinCjk(out.last());
            for (qsizetype i = 0; i < l.boxed.text.size(); ++i)
                if (!l.boxed.text[i].isSpace() && !l.boxed.boxes[i].isNull()) now.append(down(l.boxed.boxes[i], times, span.topLeft()));
        }
        const Coverage::Letters reread(now);
        QList<int> still;
        for (int w : words)
            if (!reread.touch(line.words[w].box, line.box.height())) still.append(w);
        BoxedLine unread;
        unread.unread = true;
        for (const Coverage::Run& run : Coverage::runs(line, still))
            if (judge.coverUnread(run.letters, run.afterSeparator)) unread.boxes.append(run.box.translated(at));
        if (!unread.boxes.isEmpty()) out.append(unread);
    }
    return out;
}
