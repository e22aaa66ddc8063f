#include "SpeechWav.h"

#include <QProcess>

bool SpeechWav::say(const QString& text, const QString& path) {
    QProcess p;
    // The voice and speed the en-us recognition model hears best ("hello world" comes back as such).
    p.start("espeak-ng", {"-v", "en-us+m3", "-s", "160", "-w", path, text});
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
