#include "platform/WebAuth.h"

#include "platform/MainThread.h"

#include <QDesktopServices>
#include <QObject>
#include <QPointer>
#include <qcoro/qcorosignal.h>

namespace {

// One attempt in flight; its signal carries the callback, or an empty URL for "cancelled".
class Attempt : public QObject {
    Q_OBJECT
public:
    explicit Attempt(QString scheme) : scheme(std::move(scheme)) {}
    const QString scheme;
signals:
    void ended(const QUrl& callback);
};

QPointer<Attempt> current;

WebAuth::Opener& opener() {
    static WebAuth::Opener open = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return open;
}

}  // namespace

namespace WebAuth {

QCoro::Task<std::optional<QUrl>> authenticate(QUrl url, QString scheme, std::chrono::milliseconds limit) {
    assertMainThread();
    cancel();
    auto* attempt = new Attempt(scheme.toLower());
    current = attempt;
    std::optional<QUrl> callback;
    if (opener()(url)) {
        const auto got = co_await qCoro(attempt, &Attempt::ended, limit);
        if (got && got->isValid()) callback = *got;
    }
    if (current == attempt) current = nullptr;
    attempt->deleteLater();
    co_return callback;
}

bool handleCallback(const QUrl& url) {
    assertMainThread();
    if (!current || url.scheme().toLower() != current->scheme) return false;
    Attempt* attempt = current;
    current = nullptr;
    emit attempt->ended(url);
    return true;
}

void cancel() {
    assertMainThread();
    if (!current) return;
    Attempt* attempt = current;
    current = nullptr;
    emit attempt->ended(QUrl());
}

bool waiting() { return !current.isNull(); }

void setOpener(Opener open) {
    opener() = open ? std::move(open) : [](const QUrl& u) { return QDesktopServices::openUrl(u); };
}

}  // namespace WebAuth

#include "WebAuth.moc"
