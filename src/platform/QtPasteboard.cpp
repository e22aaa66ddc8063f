#include "platform/QtPasteboard.h"

#include "platform/FileListMime.h"
#include "platform/MainThread.h"
#include "platform/x11/X11SelectionRequests.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <chrono>

qint64 Pasteboard::nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {
// Notes what the target asks of the item: X asks for the list of formats, then for the one it wants.
// The data is ready bytes, so the answer goes out as soon as this returns.
class WatchedMime : public QMimeData {
public:
    WatchedMime(std::shared_ptr<PasteAsked> asked, std::optional<quint64> target)
        : asked_(std::move(asked)), target_(target) {}
    QStringList formats() const override {
        if (fromTarget()) {
            asked_->lastAtMs = Pasteboard::nowMs();
            if (asked_->formatsAtMs < 0) asked_->formatsAtMs = asked_->lastAtMs;
        }
        return QMimeData::formats();
    }

protected:
    QVariant retrieveData(const QString& type, QMetaType as) const override {
        const bool image = type.startsWith(QLatin1String("image/"));
        if ((image || type.startsWith(QLatin1String("text/"))) && fromTarget()) {
            asked_->image = asked_->image || image;
            asked_->lastAtMs = Pasteboard::nowMs();
            if (asked_->takenAtMs < 0) asked_->takenAtMs = asked_->lastAtMs;
        }
        return QMimeData::retrieveData(type, as);
    }

private:
    bool fromTarget() const {
        const auto from = X11SelectionRequests::requestor();
        return !target_ || !from || X11SelectionRequests::sameProgram(*from, *target_);
    }
    std::shared_ptr<PasteAsked> asked_;
    std::optional<quint64> target_;
};
}  // namespace

QtPasteboard::QtPasteboard() {
    connectClipboard();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) X11SelectionRequests::watch();
}

void QtPasteboard::connectClipboard() {
    if (connected || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    connected = true;
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        if (!writing) ++count;
    });
}

void QtPasteboard::write(const PasteItem& item) {
    assertMainThread();
    connectClipboard();
    asked_ = std::make_shared<PasteAsked>();
    QMimeData* data = item.files.isEmpty() ? static_cast<QMimeData*>(new WatchedMime(asked_, target_)) : new FileListMime(item.files);
    if (item.png) data->setData(QStringLiteral("image/png"), *item.png);
    if (item.text) data->setText(*item.text);
    writing = true;
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    writing = false;
    ++count;
    written_ = data;
}

bool QtPasteboard::amend(const QString& text) {
    assertMainThread();
    if (!written_ || !QGuiApplication::clipboard()->ownsClipboard()) return false;
    written_->setText(text);  // asked for afresh by each request, from the same item
    return true;
}

PasteItem QtPasteboard::read() const {
    PasteItem item;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return item;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data) return item;
    // Looking at our own item is not a program asking for it.
    const PasteAsked before = asked();
    struct Restore {
        std::shared_ptr<PasteAsked> to;
        PasteAsked value;
        ~Restore() { if (to) *to = value; }
    } restore{asked_, before};
    if (data->hasFormat(QStringLiteral("image/png"))) item.png = data->data(QStringLiteral("image/png"));
    if (data->hasText()) item.text = data->text();
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) item.files << url.toLocalFile();
    return item;
}

void QtPasteboard::writeSelection(const QString& text) {
    assertMainThread();
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
}
