/*
 * Maps pages to fixed identifiers and to translated titles; the identifiers do not vary with the
 * interface language.
 */
#include "window/MainPage.h"

#include "base/L.h"

namespace MainPages {
QString rawValue(MainPage page) {
    switch (page) {
    case MainPage::home: return QStringLiteral("home");
    case MainPage::records: return QStringLiteral("records");
    case MainPage::shots: return QStringLiteral("shots");
    case MainPage::vocab: return QStringLiteral("vocab");
    case MainPage::settings: return QStringLiteral("settings");
    }
    // Reached just for a value outside the enum.
    return {};
}

QString title(MainPage page) {
    switch (page) {
    case MainPage::home: return L("首页");
    case MainPage::records: return L("记录");
    case MainPage::shots: return L("截图");
    case MainPage::vocab: return L("词本");
    case MainPage::settings: return L("设置");
    }
    return {};
}

// Searches through rawValue(), so both directions share one table: "shots" gives MainPage::shots,
// an unknown string gives nullopt.
std::optional<MainPage> fromRaw(const QString& raw) {
    for (MainPage page : allCases)
        if (rawValue(page) == raw) return page;
    return std::nullopt;
}
}
