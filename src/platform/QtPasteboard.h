#pragma once
#include "platform/Pasteboard.h"

#include <QMimeData>
#include <QObject>
#include <QPointer>

#include <memory>

// The system clipboard through QClipboard: one QMimeData with image/png and text/plain. The
// change counter follows the clipboard's change signal; our own write counts exactly once.
class QtPasteboard : public QObject, public Pasteboard {
    Q_OBJECT
public:
    QtPasteboard();
    qint64 changeCount() const override { return count; }
    void write(const PasteItem& item) override;
    bool amend(const QString& text) override;
    PasteItem read() const override;
    void writeSelection(const QString& text) override;
    PasteAsked asked() const override { return asked_ ? *asked_ : PasteAsked{}; }
    void setTarget(std::optional<quint64> window) override { target_ = window; }

private:
    void connectClipboard();
    qint64 count = 0;
    bool writing = false;
    bool connected = false;
    std::shared_ptr<PasteAsked> asked_;
    std::optional<quint64> target_;
    QPointer<QMimeData> written_;  // owned by the clipboard, which deletes it when replaced
};
