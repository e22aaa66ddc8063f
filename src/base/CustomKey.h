#pragma once
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

// The one user-recorded trigger behind `PointKey::custom`: an extra mouse button, a lone modifier key
// or a key combination. Stored in the preferences as its JSON text (`Prefs::customKey`).
struct CustomKey {
    enum class Kind { mouse, modifier, combo };

    Kind kind = Kind::mouse;
    // combo, modifier: the virtual key code; mouse: the button number (0 left, 1 right, 2 middle,
    // 3 back, 4 forward, higher for further buttons).
    std::int64_t code = 0;
    // combo: required modifier bits (control 0x40000, option 0x80000, shift 0x20000,
    // command 0x100000); 0 for the other kinds.
    std::uint64_t flags = 0;
    // combo: label of the main key ("F5", "P", "Space", "Enter", "#<code>"); empty otherwise.
    QString key;

    bool operator==(const CustomKey&) const = default;

    static QString kindRaw(Kind kind);
    static std::optional<Kind> kindFromRaw(const QString& raw);

    // Compact JSON with the fields in the order kind, code, flags, key:
    // {"kind":"mouse","code":3,"flags":0,"key":""}.
    QString toJson() const;
    // Needs all four fields with the right types and a known kind; anything else is no key.
    static std::optional<CustomKey> fromJson(const QString& text);
    // The mouse buttons a trigger may be: middle and the extra ones up to the last the display
    // numbers in eight bits (a larger number would wrap round to the left button).
    static constexpr std::int64_t firstMouseButton = 2;
    static constexpr std::int64_t lastMouseButton = 250;

    // Maps a single trigger name stored by earlier versions ("mouseTop", "f18", "mouseMiddle",
    // "mouseBack", "mouseForward", "rightOption") to its custom trigger; other names give none.
    static std::optional<CustomKey> legacy(const QString& name);

    // A modifier key that can trigger on its own, by key code, and its name ("Alt", "Ctrl").
    struct Modifier {
        std::uint64_t flag;
        QString name;
        bool right;
    };
    static const QHash<int, Modifier>& modifiers();
    // Function keys by key code ("F1" ... "F20").
    static const QHash<int, QString>& functionKeys();
    // The modifier names of a combination, each followed by "+", in the order Ctrl, Alt, Shift, Super.
    static QString modifierNames(std::uint64_t flags);
    // The name shown for a combination's main key: its label, or the name of a key stored as a glyph.
    static QString keyName(const QString& key);

    // The long label (settings row, setup strip) and the short one (capture caption, agent texts).
    QString title() const;
    QString shortTitle() const;
};

size_t qHash(const CustomKey& key, size_t seed = 0) noexcept;
