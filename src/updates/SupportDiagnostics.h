#pragma once
#include <QString>

#include <functional>

// The small document a user may attach to a support mail: which build runs on which system, whether
// the network and the three permissions capture needs are in place. Nothing else: no account, no
// history, no file names, no device identity.
struct SupportDiagnostics {
    QString appVersion;
    QString appBuild;
    QString macOSVersion;  // the system's own name for itself (kept under the key support reads)
    QString architecture;  // the running CPU, as the system reports it
    bool networkOnline = false;
    bool accessibilityAllowed = false;
    bool screenRecordingAllowed = false;
    bool microphoneAllowed = false;

    // Where the four flags come from: the network state and the permission model's own probes, wired
    // by the application. Each reads false until wired; none may prompt the user.
    struct Sources {
        std::function<bool()> online = [] { return false; };
        std::function<bool()> accessibility = [] { return false; };
        std::function<bool()> screenRecording = [] { return false; };
        std::function<bool()> microphone = [] { return false; };
    };
    static Sources& sources();

    // The running application's values. Never prompts, never fails.
    static SupportDiagnostics collect();
    // Pretty-printed JSON with sorted keys: the same state gives the same bytes.
    QString json() const;
};
