#include "app/HistoryWiring.h"

#include "app/AppIcons.h"
#include "base/L.h"
#include "base/Prefs.h"
#include "delivery/Paster.h"
#include "history/RecordPorts.h"
#include "platform/Pasteboard.h"

#include <QStringList>

namespace HistoryWiring {
void install() {
    RecordPorts& ports = RecordPorts::shared();
    ports.hold = [](const std::optional<QByteArray>& png, const QString& text) {
        Paster::hold(png, text, Pasteboard::general());
    };
    ports.appIcon = [](const QString& app) { return AppIcons::icon(app); };
    ports.triggerKeys = [] { return triggerKeys(); };
}

QString triggerKeys() {
    QStringList labels;
    for (PointKey key : Prefs::pointKeys()) {
        QString label;
        if (key == PointKey::fn) label = QStringLiteral("🌐");
        if (key == PointKey::leftOption) label = QStringLiteral("⌥");
        if (key == PointKey::custom)
            if (const auto custom = Prefs::customKey()) label = custom->title();
        if (!label.isEmpty() && !labels.contains(label)) labels << label;
    }
    return labels.join(L(" 或 "));
}
}
