#include "base/PointKey.h"

#include "base/L.h"
#include "platform/InputEvent.h"

namespace PointKeys {

std::optional<Modifier> modifier(PointKey key, const std::optional<CustomKey>& custom) {
    switch (key) {
    case PointKey::fn: return Modifier{{KeyCodes::fn, 179}, ModifierFlag::function};
    case PointKey::leftOption: return Modifier{{KeyCodes::leftOption}, ModifierFlag::option};
    case PointKey::custom: {
        if (!custom || custom->kind != CustomKey::Kind::modifier) return std::nullopt;
        const auto row = CustomKey::modifiers().constFind(int(custom->code));
        if (row == CustomKey::modifiers().constEnd() || custom->code != int(custom->code)) return std::nullopt;
        return Modifier{{int(custom->code)}, row->flag};
    }
    }
    return std::nullopt;
}

bool canToggle(PointKey key, const std::optional<CustomKey>& custom) {
    return key == PointKey::custom && custom && custom->kind == CustomKey::Kind::combo;
}

QString title(PointKey key, const std::optional<CustomKey>& custom) {
    switch (key) {
    case PointKey::fn: return L("按住 Fn 键");
    case PointKey::leftOption: return L("按住左 Alt");
    case PointKey::custom: return custom ? L("自定义：%@", custom->title()) : L("自定义按键");
    }
    return {};
}

QString keyName(PointKey key, const std::optional<CustomKey>& custom) {
    switch (key) {
    case PointKey::fn: return QStringLiteral("Fn");
    case PointKey::leftOption: return defaultKeyName();
    case PointKey::custom: return custom ? custom->shortTitle() : L("自定义键");
    }
    return {};
}

bool fnBusy() { return false; }

}
