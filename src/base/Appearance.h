#pragma once
#include <QString>

#include <array>
#include <optional>

// Whether windows are drawn light, dark, or following the desktop. Stored under "appearance".
enum class Appearance { dark, light, system };

namespace Appearances {
inline constexpr std::array<Appearance, 3> allCases{Appearance::dark, Appearance::light, Appearance::system};

inline QString rawValue(Appearance a) {
    switch (a) {
    case Appearance::dark: return QStringLiteral("dark");
    case Appearance::light: return QStringLiteral("light");
    case Appearance::system: return QStringLiteral("system");
    }
    return {};
}

// The label of the settings picker.
QString title(Appearance a);

// Imposes the choice on the whole application: the widget palette and the side every Palette and Tok
// colour resolves to. `system` follows the desktop, also when it changes while we run. Needs the
// application object; open windows repaint at once.
void apply(Appearance a);
// The appearance in effect on this thread: a Scope's forced value, else the applied one.
bool dark();

// Forces one appearance for drawing code on this thread while it lives (a view that is always dark,
// a render of both looks): Appearances::Scope dark(true);
class Scope {
public:
    explicit Scope(bool dark);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    int previous_;
};

// Case-sensitive: "Dark" is no appearance.
inline std::optional<Appearance> fromRaw(const QString& raw) {
    for (Appearance a : allCases)
        if (rawValue(a) == raw) return a;
    return std::nullopt;
}
}
