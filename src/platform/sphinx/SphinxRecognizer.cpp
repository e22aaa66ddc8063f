#include "platform/sphinx/SphinxRecognizer.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>
#include <mutex>
#include <pocketsphinx.h>
#include <vector>

namespace {
QString modelDir() { return QStringLiteral(VORNTIDE_SPHINX_MODELDIR "/en-us"); }

// Never destroyed: recognition threads may still hand a decoder back while the process exits.
std::mutex& poolLock() {
    static auto* m = new std::mutex;
    return *m;
}
std::vector<ps_decoder_t*>& idle() {
    static auto* decoders = new std::vector<ps_decoder_t*>;
    return *decoders;
}
constexpr size_t maxIdle = 2;

ps_decoder_t* load() {
    const QByteArray hmm = QFile::encodeName(modelDir() + "/en-us");
    const QByteArray lm = QFile::encodeName(modelDir() + "/en-us.lm.bin");
    const QByteArray dict = QFile::encodeName(modelDir() + "/cmudict-en-us.dict");
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict",
                                   dict.constData(), "-logfn", "/dev/null", nullptr);
    if (!config) return nullptr;
    ps_decoder_t* decoder = ps_init(config);
    cmd_ln_free_r(config);
    return decoder;
}

ps_decoder_t* take() {
    {
        std::lock_guard lock(poolLock());
        if (!idle().empty()) {
            ps_decoder_t* d = idle().back();
            idle().pop_back();
            return d;
        }
    }
    return load();
}

void giveBack(ps_decoder_t* decoder) {
    std::lock_guard lock(poolLock());
    if (idle().size() < maxIdle) idle().push_back(decoder);
    else ps_free(decoder);
}

// A dictionary word as text: fillers and sentence marks are dropped, "word(2)" becomes "word".
std::optional<QString> wordText(const char* raw) {
    QString w = QString::fromUtf8(raw);
    if (w.isEmpty() || w.startsWith('<') || w.startsWith('[') || w.startsWith(QLatin1String("++"))) return std::nullopt;
    const qsizetype paren = w.indexOf('(');
    if (paren > 0) w.truncate(paren);
    return w;
}
}

bool SphinxRecognizer::hasModel(const QString& locale) {
    if (!locale.startsWith(QLatin1String("en"))) return false;
    return QFileInfo::exists(modelDir() + "/en-us.lm.bin") && QFileInfo::exists(modelDir() + "/cmudict-en-us.dict") &&
           QFileInfo(modelDir() + "/en-us").isDir();
}

std::unique_ptr<SpeechRecognizer> SphinxRecognizer::make(const QString& locale, QString* error) {
    if (!hasModel(locale)) {
        if (error) *error = QStringLiteral("no speech model for %1").arg(locale);
        return nullptr;
    }
    ps_decoder_t* decoder = take();
    if (!decoder) {
        if (error) *error = QStringLiteral("the speech model at %1 did not load").arg(modelDir());
        return nullptr;
    }
    return std::unique_ptr<SpeechRecognizer>(new SphinxRecognizer(decoder));
}

void SphinxRecognizer::prepare() {
    QThreadPool::globalInstance()->start([] {
        {
            std::lock_guard lock(poolLock());
            if (!idle().empty()) return;
        }
        if (ps_decoder_t* d = load()) giveBack(d);
    });
}

SphinxRecognizer::~SphinxRecognizer() {
    if (open_) ps_end_utt(decoder_);
    giveBack(decoder_);
}

bool SphinxRecognizer::process(const qint16* samples, qsizetype count, QString* error) {
    if (!open_) {
        if (ps_start_utt(decoder_) < 0) {
            if (error) *error = QStringLiteral("the decoder would not start an utterance");
            return false;
        }
        open_ = true;
        uttStart_ = samples_;
    }
    if (ps_process_raw(decoder_, samples, size_t(count), FALSE, FALSE) < 0) {
        if (error) *error = QStringLiteral("the decoder rejected audio");
        return false;
    }
    samples_ += count;
    return true;
}

SpeechRecognizer::Result SphinxRecognizer::partial() {
    Result r{{}, seconds(uttStart_), seconds(samples_)};
    if (!open_) return r;
    int32 score = 0;
    const char* hyp = ps_get_hyp(decoder_, &score);
    if (!hyp) return r;
    for (const QString& w : QString::fromUtf8(hyp).split(' ', Qt::SkipEmptyParts))
        if (auto text = wordText(w.toUtf8().constData())) r.runs.append({QLatin1Char(' ') + *text, std::nullopt});
    return r;
}

std::optional<SpeechRecognizer::Result> SphinxRecognizer::finish(QString* error) {
    Result r{{}, seconds(uttStart_), seconds(samples_)};
    if (!open_) return r;
    open_ = false;
    if (ps_end_utt(decoder_) < 0) {
        if (error) *error = QStringLiteral("the decoder could not close the utterance");
        return std::nullopt;
    }
    for (ps_seg_t* seg = ps_seg_iter(decoder_); seg; seg = ps_seg_next(seg)) {
        const auto text = wordText(ps_seg_word(seg));
        if (!text) continue;
        int first = 0, last = 0;
        ps_seg_frames(seg, &first, &last);
        r.runs.append({QLatin1Char(' ') + *text, r.start + first / 100.0});
    }
    return r;
}
