#pragma once
#include "capture/Mark.h"

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

// Where a capture's figure was cut, for agents that re-capture the same area later: the keys
// "screen_pt", "crop", "scale", "pts", "display" and "raw_image" of the history entry.
namespace CaptureGeometry {

// Keeps a clean crop's PNG and answers its path relative to the history folder, or none.
using SaveRaw = std::function<std::optional<QString>(const QByteArray& png)>;

// `display` is the monitor index of the captured screen, when known. The clean crop has the
// figure's cut and size but neither marks nor label.
QJsonObject spot(const QImage& full, QSizeF points, std::optional<quint32> display, const QList<Mark>& marks,
                 const SaveRaw& saveRaw);
// The same, keeping the clean crop in the capture history.
QJsonObject spot(const QImage& full, QSizeF points, std::optional<quint32> display, const QList<Mark>& marks);
}
