// A sign-in callback URL as another launch hands it over: checked against an attempt's state.
#include "FuzzInput.h"
#include "account/WebLogin.h"
#include "platform/WebAuth.h"

#include <QUrl>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QUrl url(FuzzInput::text(data, size));
    const QString state = QStringLiteral("q9Zt3xVbN2kLm8wR");
    const auto code = WebLogin::callbackCode(url, state);
    // A code only ever comes with the attempt's own state.
    if (code && !WebLogin::carriesState(url, state)) std::abort();
    if (code && code->isEmpty()) std::abort();
    (void)WebAuth::handleCallback(url);  // nothing waits: must refuse quietly
    return 0;
}
