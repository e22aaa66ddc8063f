/*
 * Gathers build, system and permission facts into a plain value and writes it as JSON. The
 * application replaces the functions in sources() first; collect() then calls each of them once,
 * and json() works only on the copied values.
 */
#include "updates/SupportDiagnostics.h"

#include "updates/BundleInfo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

SupportDiagnostics::Sources& SupportDiagnostics::sources() {
    // One instance lives for the whole process and is handed out by reference, so probes wired at
    // startup are those collect() calls.
    static Sources s;
    return s;
}

SupportDiagnostics SupportDiagnostics::collect() {
    // Each source must hold a callable, since calling an empty std::function throws.
    const Sources& s = sources();
    SupportDiagnostics d;
    d.appVersion = BundleInfo::main().version;
    d.appBuild = BundleInfo::main().build;
    d.macOSVersion = QSysInfo::prettyProductName();
    d.architecture = QSysInfo::currentCpuArchitecture();
    d.networkOnline = s.online();
    d.accessibilityAllowed = s.accessibility();
    d.screenRecordingAllowed = s.screenRecording();
    d.microphoneAllowed = s.microphone();
    return d;
}

QString SupportDiagnostics::json() const {
    const QJsonObject o{
        {"appVersion", appVersion},
        {"appBuild", appBuild},
        {"macOSVersion", macOSVersion},
        {"architecture", architecture},
        {"networkOnline", networkOnline},
        {"accessibilityAllowed", accessibilityAllowed},
        {"screenRecordingAllowed", screenRecordingAllowed},
        {"microphoneAllowed", microphoneAllowed},
    };
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
}
