#pragma once
#include <QString>

// On-device speech recognition of a whole recording.
namespace LocalSpeech {
// One recognised run of text and when it starts, in seconds from the start of the audio.
struct Piece {
    QString text;
    double at = 0;
};
}
