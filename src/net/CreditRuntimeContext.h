#pragma once
// The fixed values one durable cloud operation (a capture's or the recovery sheet's) runs against,
// taken once when it starts, so a later sign-out or account switch cannot change it half-way.
#include <QString>
#include <QStringList>
#include <QUrl>

struct CreditRuntimeContext {
    static constexpr qint64 kMaxSamples = 7200000;  // 300 s at 24 kHz

    QUrl baseURL;         // the web host
    QString token;        // the bearer token as stored when the context was made
    QString accountID;    // scopes the result journal; 1 to 200 characters
    QString journalRoot;  // "credit-results" in the history folder
    qint64 maxSamples = kMaxSamples;
    QStringList languages;  // offered output-language codes, in the language list's order
};
