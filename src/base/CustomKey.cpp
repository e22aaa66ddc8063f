#include "base/CustomKey.h"

#include "base/L.h"
#include "platform/InputEvent.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

// A JSON number that is a whole number within range; 3.5 or 1e300 is not an integer field.
std::optional<double> wholeNumber(const QJsonValue& v, double lo, double hi) {
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::floor(d) != d || d < lo || d > hi) return std::nullopt;
    return d;
}

QString quoted(const QString& text) {
    // QJsonDocument escapes a string only inside a container: take it back out of a one-item array.
    const QByteArray arr = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(arr.mid(1, arr.size() - 2));
}

}  // namespace

QString CustomKey::kindRaw(Kind kind) {
    switch (kind) {
    case Kind::mouse: return QStringLiteral("mouse");
    case Kind::modifier: return QStringLiteral("modifier");
    case Kind::combo: return QStringLiteral("combo");
    }
    return {};
}

std::optional<CustomKey::Kind> CustomKey::kindFromRaw(const QString& raw) {
    for (Kind k : {Kind::mouse, Kind::modifier, Kind::combo})
        if (kindRaw(k) == raw) return k;
    return std::nullopt;
}

QString CustomKey::toJson() const {
    return QStringLiteral("{\"kind\":%1,\"code\":%2,\"flags\":%3,\"key\":%4}")
        .arg(quoted(kindRaw(kind)), QString::number(code), QString::number(flags), quoted(key));
}

std::optional<CustomKey> CustomKey::fromJson(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue kind = o.value("kind"), key = o.value("key");
    // Integers beyond 2^53 cannot round-trip through a double; no real key code or flag set is that large.
    constexpr double limit = 9007199254740992.0;
    const auto code = wholeNumber(o.value("code"), -limit, limit);
    const auto flags = wholeNumber(o.value("flags"), 0, limit);
    if (!kind.isString() || !key.isString() || !code || !flags) return std::nullopt;
    const auto k = kindFromRaw(kind.toString());
    if (!k) return std::nullopt;
    if (*k == Kind::mouse && (*code < firstMouseButton || *code > lastMouseButton)) return std::nullopt;
    return CustomKey{*k, static_cast<std::int64_t>(*code), static_cast<std::uint64_t>(*flags), key.toString()};
}

std::optional<CustomKey> CustomKey::legacy(const QString& name) {
    if (name == QLatin1String("mouseTop") || name == QLatin1String("f18"))
        return CustomKey{Kind::combo, 35, 0x1E0000, QStringLiteral("P")};
    if (name == QLatin1String("mouseMiddle")) return CustomKey{Kind::mouse, 2, 0, {}};
    if (name == QLatin1String("mouseBack")) return CustomKey{Kind::mouse, 3, 0, {}};
    if (name == QLatin1String("mouseForward")) return CustomKey{Kind::mouse, 4, 0, {}};
    if (name == QLatin1String("rightOption")) return CustomKey{Kind::modifier, 61, 0, {}};
    return std::nullopt;
}

size_t qHash(const CustomKey& key, size_t seed) noexcept {
    return qHashMulti(seed, static_cast<int>(key.kind), static_cast<qint64>(key.code),
                      static_cast<quint64>(key.flags), key.key);
}

const QHash<int, CustomKey::Modifier>& CustomKey::modifiers() {
    static const QHash<int, Modifier> table{
        {55, {ModifierFlag::command, QStringLiteral("Super"), false}},
        {54, {ModifierFlag::command, QStringLiteral("Super"), true}},
        {56, {ModifierFlag::shift, QStringLiteral("Shift"), false}},
        {60, {ModifierFlag::shift, QStringLiteral("Shift"), true}},
        {58, {ModifierFlag::option, QStringLiteral("Alt"), false}},
        {61, {ModifierFlag::option, QStringLiteral("Alt"), true}},
        {59, {ModifierFlag::control, QStringLiteral("Ctrl"), false}},
        {62, {ModifierFlag::control, QStringLiteral("Ctrl"), true}},
    };
    return table;
}

const QHash<int, QString>& CustomKey::functionKeys() {
    static const QHash<int, QString> table{
        {122, "F1"},  {120, "F2"},  {99, "F3"},   {118, "F4"},  {96, "F5"},  {97, "F6"},  {98, "F7"},
        {100, "F8"},  {101, "F9"},  {109, "F10"}, {103, "F11"}, {111, "F12"}, {105, "F13"}, {107, "F14"},
        {113, "F15"}, {106, "F16"}, {64, "F17"},  {79, "F18"},  {80, "F19"},  {90, "F20"},
    };
    return table;
}

QString CustomKey::modifierNames(uint64_t flags) {
    QString out;
    if (flags & ModifierFlag::control) out += QStringLiteral("Ctrl+");
    if (flags & ModifierFlag::option) out += QStringLiteral("Alt+");
    if (flags & ModifierFlag::shift) out += QStringLiteral("Shift+");
    if (flags & ModifierFlag::command) out += QStringLiteral("Super+");
    return out;
}

QString CustomKey::keyName(const QString& key) {
    // Keys recorded by earlier versions were stored under their glyphs.
    static const QHash<QString, QString> glyphs{
        {"↩", "Enter"}, {"⇥", "Tab"},    {"⌫", "Backspace"}, {"⌦", "Delete"}, {"←", "Left"},
        {"→", "Right"}, {"↓", "Down"},   {"↑", "Up"},        {"↖", "Home"},   {"↘", "End"},
        {"⇞", "Page Up"}, {"⇟", "Page Down"},
    };
    return glyphs.value(key, key);
}

QString CustomKey::title() const {
    switch (kind) {
    case Kind::mouse:
        if (code == MouseButton::forward) return L("鼠标前进键");
        if (code == MouseButton::back) return L("鼠标后退键");
        if (code == MouseButton::middle) return L("鼠标中键");
        return L("鼠标键 %ld", code + 1);
    case Kind::modifier: {
        const auto row = modifiers().constFind(int(code));
        if (row == modifiers().constEnd() || code != int(code)) return QStringLiteral("?");
        return row->right ? L("右 %@", row->name) : L("左 %@", row->name);
    }
    case Kind::combo: return modifierNames(flags) + keyName(key);
    }
    return {};
}

QString CustomKey::shortTitle() const {
    switch (kind) {
    case Kind::mouse: return L("鼠标键");
    case Kind::modifier: {
        const auto row = modifiers().constFind(int(code));
        return row == modifiers().constEnd() || code != int(code) ? QStringLiteral("?") : row->name;
    }
    case Kind::combo: return title();
    }
    return {};
}
