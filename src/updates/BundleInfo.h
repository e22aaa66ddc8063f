#pragma once
#include <QByteArray>
#include <QString>

// What the build says about this copy of the application: share/vorntide/Info.json, written from the
// build's options. Release builds carry the release identifier, the update switch and the public key
// that verifies update archives; every other build runs under a development identifier.
struct BundleInfo {
    QString identifier;
    QString version = QStringLiteral("dev");
    QString build = QStringLiteral("dev");
    bool updates = false;     // only a JSON true switches the updater on
    QString updatePublicKey;  // base64 of the 32-byte Ed25519 public key

    static inline const QString releaseIdentifier = QStringLiteral("app.vorntide.VornTide");

    // The running copy's keys, read once from <data>/Info.json.
    static const BundleInfo& main();
    // Any Info.json; a missing, unreadable or malformed file gives the defaults.
    static BundleInfo read(const QString& path);
    static BundleInfo parse(const QByteArray& json);

    bool isRelease() const { return identifier == releaseIdentifier; }
    // The decoded public key when it is base64 of exactly 32 bytes, else empty.
    QByteArray publicKey() const;
};
