#pragma once
#include <QString>
#include <QStringList>

// Capture images in the screenshot folder are named prefix() + Fmt::fileStamp(saved) + ".png".
namespace PointImageName {
// The feature's name in the interface language and one blank: "圈来讲 ".
QString prefix();
// prefix() and the Simplified-Chinese source form, without repeats.
const QStringList& prefixes();
}
