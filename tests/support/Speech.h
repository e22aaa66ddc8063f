#pragma once
// Spoken test audio: espeak-ng renders text into a WAV file (22050 Hz mono). The voice and speed are the
// ones the US English recognition model hears best.
#include <QProcess>
#include <QString>
#include <QStringList>

inline QString speakToWav(const QString& text, const QString& path) {
    const int rc = QProcess::execute(QStringLiteral("espeak-ng"),
                                     {QStringLiteral("-v"), QStringLiteral("en-us+m3"), QStringLiteral("-s"),
                                      QStringLiteral("160"), QStringLiteral("-w"), path, text});
    return rc == 0 ? path : QString();
}
