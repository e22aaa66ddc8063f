#pragma once
// --credit-native-check DIR OUTPUT: the durable cloud operation's client, journal and recovery driven
// against an isolated test server on loopback, which must declare itself one. Refuses to run outside
// an account test folder, with a session file that is not private, or against any other server.
#include "app/CreditNativeOptions.h"

#include <qcoro/qcorotask.h>

#include <exception>

namespace CreditNativeCheck {
// The check's own refusals and expectations.
struct Problem : std::exception {
    enum class Kind { invalidTest, deadline, failedResult } kind;
    explicit Problem(Kind k) : kind(k) {}
    const char* what() const noexcept override;
};

// The process status: 0 passed, 1 a failure line or a failed case; the claim-crash run ends the
// process itself with 87.
QCoro::Task<int> run(CreditNativeOptions options);
}
