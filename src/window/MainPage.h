#pragma once
#include <QString>

#include <array>
#include <optional>

// The five pages of the main window, in the order of the top bar's tabs.
enum class MainPage { home, records, shots, vocab, settings };

namespace MainPages {
inline constexpr std::array<MainPage, 5> allCases{MainPage::home, MainPage::records, MainPage::shots,
                                                   MainPage::vocab, MainPage::settings};
QString rawValue(MainPage page);
// The tab's title in the interface language.
QString title(MainPage page);
// Case-sensitive: "gallery" and "Home" are no page.
std::optional<MainPage> fromRaw(const QString& raw);
}
