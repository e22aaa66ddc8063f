/*
 * Translates between scenario values and their text names through one fixed table, which parse and
 * name search from the top and names lists in order. A new scenario needs an entry here: without
 * one, parse cannot select it and name reports it as "normal".
 */
#include "Scenario.h"

#include <array>
#include <utility>

namespace {
// The size must follow the number of entries: too many do not compile, and too few leave entries
// with a null name. Some names use hyphens and others underscores, and callers must spell them
// exactly so.
const std::array<std::pair<Scenario, const char *>, 22> kNames{{
    {Scenario::Normal, "normal"},
    {Scenario::NoResult, "no-result"},
    {Scenario::Error401, "error-401"},
    {Scenario::BlankText, "blank-text"},
    {Scenario::SlowResult, "slow-result"},
    {Scenario::Health500, "health-500"},
    {Scenario::HealthNotOk, "health-not-ok"},
    {Scenario::UpdateTruncated, "update-truncated"},
    {Scenario::Analytics302, "analytics-302"},
    {Scenario::Analytics500, "analytics-500"},
    {Scenario::Legacy, "legacy"},
    {Scenario::WrongTarget, "wrong_target"},
    {Scenario::MissingStatus, "missing_status"},
    {Scenario::Unusable, "unusable"},
    {Scenario::Degraded, "degraded"},
    {Scenario::ExplicitFailure, "explicit_failure"},
    {Scenario::StreamingOnly, "streaming-only"},
    {Scenario::DropMidStream, "drop-mid-stream"},
    {Scenario::DuplicateResult, "duplicate-result"},
    {Scenario::LostClaimReply, "lost-claim-reply"},
    {Scenario::AckFails, "ack-fails"},
    {Scenario::OperationFails, "operation-fails"},
}};
}

bool Scenarios::parse(const QString &name, Scenario &out)
{
    for (const auto &[value, text] : kNames) {
        // The comparison is exact and case-sensitive: "no-result" is found, "No-Result" is not.
        if (name == QLatin1String(text)) {
            out = value;
            return true;
        }
    }
    return false;
}

QString Scenarios::name(Scenario scenario)
{
    for (const auto &[value, text] : kNames)
        if (value == scenario)
            return QString::fromLatin1(text);
    return QStringLiteral("normal");
}

QStringList Scenarios::names()
{
    QStringList out;
    for (const auto &entry : kNames)
        out << QString::fromLatin1(entry.second);
    return out;
}
