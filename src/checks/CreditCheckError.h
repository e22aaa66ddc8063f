#pragma once
// How the durable-operation check names an error: a domain and a numeric code for a case record, and
// the reason of its failure line. Neither ever carries a response body, a token or a transcript.
#include <QString>

#include <exception>
#include <utility>

namespace CreditNativeCheck {
// A file, decoding or socket error, reported by its domain and code.
struct Failure : std::exception {
    QString domain;
    int code = 0;
    Failure(QString d, int c) : domain(std::move(d)), code(c) {}
    const char* what() const noexcept override { return "check failure"; }
};
// A request that never got an answer.
struct Network : std::exception {
    int code = 0;
    explicit Network(int c) : code(c) {}
};

// The error's domain and code ("VornTide.CreditNativeCheck.Problem", 2 for failedResult).
std::pair<QString, int> identify(std::exception_ptr error);
// The failure line's reason: "network_<code>", "invalidTest", "http_<status>" or "<domain>_<code>".
QString reason(std::exception_ptr error);
}
