#include "platform/QtPasteboard.h"

#include "platform/FileListMime.h"
#include "platform/MainThread.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

QtPasteboard::QtPasteboard() { connectClipboard(); }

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
    QMimeData* data = item.files.isEmpty() ? new QMimeData : new FileListMime(item.files);
    if (item.png) data->setData(QStringLiteral("image/png"), *item.png);
    if (item.text) data->setText(*item.text);
    writing = true;
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    writing = false;
    ++count;
}

PasteItem QtPasteboard::read() const {
    PasteItem item;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return item;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data) return item;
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
