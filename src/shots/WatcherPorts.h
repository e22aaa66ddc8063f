#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the screenshot watcher uses of the delivery and account subsystems, wired by the application.
// Each starts as the safe answer: nothing pasted, nobody signed in.
struct WatcherPorts {
    // A snapshot of where a paste would land now; calling the result later names what moved, or none.
    std::function<std::function<std::optional<QString>()>()> destination = [] {
        return std::function<std::optional<QString>()>([] { return std::optional<QString>(QStringLiteral("?")); });
    };
    // Whether the focused element takes typing; none when it cannot be told.
    std::function<std::optional<bool>()> canType = [] { return std::nullopt; };
    std::function<bool()> terminalFront = [] { return false; };
    // The image on the clipboard as one PNG item.
    std::function<void(const QByteArray&)> putImage = [](const QByteArray&) {};
    std::function<void(const QByteArray&, const QString& ext)> pastePath = [](const QByteArray&, const QString&) {};
    std::function<void()> pressPaste = [] {};
    std::function<bool()> signedIn = [] { return false; };
    std::function<bool()> offlineConfirmed = [] { return false; };
    std::function<void()> gate = [] {};
    // Name prefixes of our own capture figures, which are never screenshots to deliver.
    std::function<QStringList()> figurePrefixes = [] { return QStringList(); };
};
