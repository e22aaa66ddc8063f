#pragma once
// What the record views need of the rest of the program. The application wires the real services
// (HistoryWiring); tests wire fakes. GUI thread only.
#include <QByteArray>
#include <QIcon>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

class QWidget;

struct RecordPorts {
    // The folder every record image must lie in; nothing outside it is read, opened or handed out.
    QString shots;
    // Puts image (PNG) and text on the clipboard as one item; image and text together are also kept for
    // the user's next paste, anything less clears what was kept.
    std::function<void(const std::optional<QByteArray>& png, const QString& text)> hold =
        [](const std::optional<QByteArray>&, const QString&) {};
    // The icon of an application by the name a record gives it.
    std::function<std::optional<QIcon>(const QString& app)> appIcon = [](const QString&) {
        return std::optional<QIcon>();
    };
    // The content of the recovery sheet for every unfinished result (no operation) or for one; null
    // when no account can recover anything, and the sheet stays empty.
    std::function<QWidget*(const std::optional<QUuid>& operation)> recovery = [](const std::optional<QUuid>&) {
        return static_cast<QWidget*>(nullptr);
    };
    // The label of the chosen trigger keys; empty when none is chosen.
    std::function<QString()> triggerKeys = [] { return QString(); };

    static RecordPorts& shared();
};
