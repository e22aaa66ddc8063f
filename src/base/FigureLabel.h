#pragma once
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

// The figure label that heads a capture's text ("图3", "Image 3"), in every language we ship.
namespace FigureLabel {
// One pattern per distinct label form, the number as the one capturing group "(\d+)".
const QStringList& patterns();
// Any label form anywhere in a text; nothing when the forms do not compile.
const std::optional<QRegularExpression>& anywhere();
// A text that is exactly one label.
const std::optional<QRegularExpression>& whole();
bool isWhole(const QString& line);
// The label of a figure number in the interface language: L("图%ld", n).
QString text(qint64 figure);
}
