#pragma once
// Browser sign-in with a custom-scheme callback. The login page opens in the system browser; the
// browser hands the "dovrin:" callback to a new launch of the program (a .desktop scheme handler), which
// passes it to the running instance over the single-instance socket, where handleCallback() ends the wait.
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace WebAuth {

// Which callbacks belong to the attempt (its own state, say); others leave it waiting.
using Belongs = std::function<bool(const QUrl&)>;

// Opens `url` and waits for a callback URL of `scheme` that `belongs` accepts. Nothing when the browser
// could not be opened, the attempt was cancelled, a newer attempt replaced it, or no callback came
// within `limit`. Main thread only.
QCoro::Task<std::optional<QUrl>> authenticate(QUrl url, QString scheme, Belongs belongs,
                                              std::chrono::milliseconds limit = std::chrono::minutes(10));

// Delivers a callback URL. True when a waiting attempt took it; false when nothing waits, the scheme
// is not the one the attempt expects or the URL does not belong to it. Main thread only.
bool handleCallback(const QUrl& url);

// Ends the waiting attempt, if any, without a URL (the user closed the sign-in window).
void cancel();

bool waiting();

// How the browser is opened: the system URL handler unless a test replaces it. Answers whether the
// page could be handed over.
using Opener = std::function<bool(const QUrl&)>;
void setOpener(Opener opener);

}  // namespace WebAuth
