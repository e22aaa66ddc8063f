#pragma once
#include "app/Mode.h"

#include <QByteArray>
#include <QString>

// What the check modes demand of their environment before they may run. Each check returns what its
// handler needs (in Mode::Call::prepared) or nothing, which ends the process with status 2.
namespace ModePreconditions {

// A path made standard with its symbolic links resolved; the part that does not exist yet is kept as
// written (cleaned).
QString resolve(const QString& path);

// "--output-language-check DIR SCENARIO": gives the resolved DIR (QString).
std::optional<std::any> outputLanguageFolder(const Mode::Call& call);
// "--isolated-privacy-preparation-check": gives the resolved isolated home (QString).
std::optional<std::any> privacyHome(const Mode::Call& call);
// "--isolated-live-path-check PORT": gives the port (int).
std::optional<std::any> livePathPort(const Mode::Call& call);
// "--isolated-service-probe-check PORT": gives the health address (QUrl).
std::optional<std::any> serviceProbeUrl(const Mode::Call& call);
// "--isolated-offline-account-check KIND": gives the kind (QString).
std::optional<std::any> offlineAccountKind(const Mode::Call& call);

// The synthetic paste checks' folder with its one image.
struct SyntheticPaste {
    QString folder;  // resolved
    QByteArray image;
};
std::optional<std::any> syntheticPasteFolder(const Mode::Call& call);

// A whole decimal number with an optional sign and nothing else; none when it does not fit 64 bits.
std::optional<qint64> integer(const QString& text);
// A decimal port number from 1 to 65535 (an optional sign is accepted, as for any integer).
std::optional<int> port(const QString& text);

}
