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
    Attempt(QString scheme, WebAuth::Belongs belongs) : scheme(std::move(scheme)), belongs(std::move(belongs)) {}
    const QString scheme;
    const WebAuth::Belongs belongs;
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

QCoro::Task<std::optional<QUrl>> authenticate(QUrl url, QString scheme, Belongs belongs,
                                              std::chrono::milliseconds limit) {
    assertMainThread();
    cancel();
    auto* attempt = new Attempt(scheme.toLower(), std::move(belongs));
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
    if (current->belongs && !current->belongs(url)) return false;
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
