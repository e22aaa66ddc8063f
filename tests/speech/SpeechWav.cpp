#include "SpeechWav.h"

#include <QProcess>
#include <samplerate.h>
#include <sndfile.h>

#include <vector>

bool SpeechWav::say(const QString& text, const QString& path) {
    QProcess p;
    // The voice and speed the en-us recognition model hears best ("hello world" comes back as such).
    p.start("espeak-ng", {"-v", "en-us+m3", "-s", "160", "-w", path, text});
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QByteArray SpeechWav::pcm24k(const QString& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    if (!file) return {};
    std::vector<float> interleaved(size_t(info.frames * info.channels));
    sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    std::vector<float> mono(size_t(info.frames));
    for (sf_count_t i = 0; i < info.frames; ++i) mono[size_t(i)] = interleaved[size_t(i * info.channels)];
    const double ratio = 24000.0 / info.samplerate;
    std::vector<float> out(size_t(double(info.frames) * ratio) + 256);
    SRC_DATA data{};
    data.data_in = mono.data();
    data.input_frames = long(mono.size());
    data.data_out = out.data();
    data.output_frames = long(out.size());
    data.src_ratio = ratio;
    if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1) != 0) return {};
    std::vector<short> pcm(size_t(data.output_frames_gen));
    src_float_to_short_array(out.data(), pcm.data(), int(pcm.size()));
    return QByteArray(reinterpret_cast<const char*>(pcm.data()), qsizetype(pcm.size() * 2));
}
