/*
 * Turns streamed 24 kHz PCM into timed English words. feed() pairs bytes into samples,
 * resampleAndDecode() brings them to 16 kHz and hands them to pocketsphinx, and partial() and
 * finish() read back what it recognised. One recording runs begin(), feed() as often as needed,
 * then finish(), with the leftover byte, the resampler state and the started flag kept in Impl
 * between calls. take() and give() move whole decoders through a pool shared by the process, so
 * words added by addNames() stay in a decoder that is used again.
 */
#include "SpeechDecoder.h"

#include "NameSounds.h"

#include <pocketsphinx.h>
#include <samplerate.h>
#include <sphinxbase/ckd_alloc.h>

#include <QMutex>
#include <QMutexLocker>

#include <vector>

namespace {

constexpr double kFramesPerSecond = 100.0; // the acoustic model's frame rate
constexpr double kInRate = 24000.0;
constexpr double kOutRate = 16000.0;

QMutex poolMutex;
// Callers must hold poolMutex while they use the returned reference. The vector is created on the
// first call.
std::vector<std::unique_ptr<SpeechDecoder>> &pool()
{
    static std::vector<std::unique_ptr<SpeechDecoder>> decoders;
    return decoders;
}

QString modelPath(const char *leaf)
{
    return QStringLiteral(VORNTIDE_SPHINX_MODELDIR "/en-us/") + QString::fromLatin1(leaf);
}

// Filler and noise tokens ("<s>", "[NOISE]", "<sil>") are not words.
bool isWord(const char *text)
{
    return text && *text && text[0] != '<' && text[0] != '[' && text[0] != '+';
}

// "read(2)" is the dictionary's second pronunciation of "read".
QString bareWord(const char *text)
{
    QString word = QString::fromUtf8(text);
    const qsizetype paren = word.indexOf('(');
    // For "read(2)" the bracket is at index 4, which leaves "read". A bracket at index 0 does not
    // count, since cutting there would leave nothing.
    return paren > 0 ? word.left(paren) : word;
}

} // namespace

struct SpeechDecoder::Impl {
    cmd_ln_t *config = nullptr;
    ps_decoder_t *decoder = nullptr;
    SRC_STATE *resampler = nullptr;
    QByteArray carry; // an odd trailing byte
    bool started = false;

    // Each handle is tested because take() drops a partly filled Impl when a loading step fails.
    ~Impl()
    {
        if (resampler)
            src_delete(resampler);
        if (decoder)
            ps_free(decoder);
        if (config)
            cmd_ln_free_r(config);
    }
};

SpeechDecoder::SpeechDecoder(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

SpeechDecoder::~SpeechDecoder() = default;

std::unique_ptr<SpeechDecoder> SpeechDecoder::take()
{
    {
        // The lock covers only the look into the pool. Loading a model happens after it is
        // released, so other sessions can take or give decoders meanwhile.
        QMutexLocker lock(&poolMutex);
        if (!pool().empty()) {
            auto decoder = std::move(pool().back());
            pool().pop_back();
            return decoder;
        }
    }
    auto impl = std::make_unique<Impl>();
    const QByteArray hmm = modelPath("en-us").toLocal8Bit();
    const QByteArray lm = modelPath("en-us.lm.bin").toLocal8Bit();
    const QByteArray dict = modelPath("cmudict-en-us.dict").toLocal8Bit();
    // The options are read as name and value pairs up to the closing nullptr, so a new option goes
    // in as a pair before it.
    impl->config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict",
                               dict.constData(), "-logfn", "/dev/null",
                               // No second full pass at the end: a five-minute recording would wait
                               // for it, and the lattice pass keeps the words as good.
                               "-fwdflat", "no", nullptr);
    if (!impl->config)
        return nullptr;
    impl->decoder = ps_init(impl->config);
    if (!impl->decoder)
        return nullptr;
    int error = 0;
    impl->resampler = src_new(SRC_SINC_FASTEST, 1, &error);
    if (!impl->resampler)
        return nullptr;
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<SpeechDecoder>(new SpeechDecoder(std::move(impl)));
}

void SpeechDecoder::give(std::unique_ptr<SpeechDecoder> decoder)
{
    if (!decoder)
        return;
    QMutexLocker lock(&poolMutex);
    // At most four idle decoders are kept. A surplus one is destroyed with the parameter, which
    // frees its model.
    if (pool().size() < 4)
        pool().push_back(std::move(decoder));
}

void SpeechDecoder::addNames(const QStringList &names)
{
    QList<QByteArray> words, phones;
    for (const QString &name : names) {
        const QByteArray word = name.toLower().toUtf8();
        const QString sounds = NameSounds::guess(name);
        // The lookup returns a string the caller has to free, or null for a word the dictionary
        // lacks. Known words keep their existing pronunciation.
        char *known = ps_lookup_word(d_->decoder, word.constData());
        ckd_free(known);
        if (sounds.isEmpty() || known || words.contains(word))
            continue;
        words << word;
        phones << sounds.toLatin1();
    }
    // The search is rebuilt once, with the last word.
    for (qsizetype i = 0; i < words.size(); ++i)
        ps_add_word(d_->decoder, words[i].constData(), phones[i].constData(), i + 1 == words.size());
}

void SpeechDecoder::begin()
{
    // The resampler still holds samples of the previous recording, which would otherwise leak into
    // the start of this one.
    src_reset(d_->resampler);
    d_->carry.clear();
    ps_start_utt(d_->decoder);
    d_->started = true;
}

void SpeechDecoder::feed(const QByteArray &pcm24k)
{
    if (!d_->started)
        begin();
    QByteArray bytes = d_->carry + pcm24k;
    d_->carry.clear();
    // Five bytes give two samples and one carried byte, which becomes the first byte of the next
    // chunk. Without the carry, all later samples would be split in the wrong place.
    if (bytes.size() % 2) {
        d_->carry = bytes.right(1);
        bytes.chop(1);
    }
    const long count = long(bytes.size() / 2);
    if (count == 0)
        return;
    std::vector<float> samples(size_t(count), 0.0f);
    src_short_to_float_array(reinterpret_cast<const short *>(bytes.constData()), samples.data(), int(count));
    resampleAndDecode(samples.data(), count, false);
}

void SpeechDecoder::resampleAndDecode(const float *samples, long count, bool last)
{
    // 2400 input samples need room for 1600, plus 64 spare. The spare room also gives the final
    // flush, which has no input, somewhere to write.
    std::vector<float> out(size_t(count * kOutRate / kInRate) + 64);
    SRC_DATA data{};
    data.src_ratio = kOutRate / kInRate;
    data.end_of_input = last ? 1 : 0;
    while (true) {
        data.data_in = samples;
        data.input_frames = count;
        data.data_out = out.data();
        data.output_frames = long(out.size());
        if (src_process(d_->resampler, &data) != 0)
            return;
        if (data.output_frames_gen > 0) {
            std::vector<short> pcm(size_t(data.output_frames_gen));
            src_float_to_short_array(out.data(), pcm.data(), int(data.output_frames_gen));
            // The first FALSE runs the search at once, which is what lets partial() see words
            // early. The second says that more audio of this utterance may follow.
            ps_process_raw(d_->decoder, pcm.data(), pcm.size(), FALSE, FALSE);
        }
        samples += data.input_frames_used;
        count -= data.input_frames_used;
        // At the end the resampler keeps producing its tail until it has nothing more.
        if (count <= 0 && (!last || data.output_frames_gen == 0))
            return;
    }
}

QString SpeechDecoder::partial()
{
    // Between recordings this returns nothing instead of the words of the last one.
    if (!d_->started)
        return {};
    int32 score = 0;
    const char *hyp = ps_get_hyp(d_->decoder, &score);
    return hyp ? QString::fromUtf8(hyp).trimmed() : QString();
}

QList<SpokenWord> SpeechDecoder::finish()
{
    // With no audio fed, an empty utterance is opened so that ps_end_utt() has one to close.
    if (!d_->started)
        begin();
    float none = 0;
    // The resampler's tail has to reach the decoder before the utterance ends, or the last few
    // samples would be lost. `none` only provides a valid address, as the frame count is 0.
    resampleAndDecode(&none, 0, true);
    ps_end_utt(d_->decoder);
    d_->started = false;
    QList<SpokenWord> words;
    for (ps_seg_t *seg = ps_seg_iter(d_->decoder); seg; seg = ps_seg_next(seg)) {
        const char *text = ps_seg_word(seg);
        if (!isWord(text))
            continue;
        int first = 0, last = 0;
        ps_seg_frames(seg, &first, &last);
        // The last frame is inclusive, hence the added one: frames 100 to 149 become 1.0 to 1.5
        // seconds.
        words.append({bareWord(text), first / kFramesPerSecond, (last + 1) / kFramesPerSecond});
    }
    return words;
}
