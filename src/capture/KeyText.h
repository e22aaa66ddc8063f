#pragma once
#include <QString>

// Interface texts of the trigger keys, looked up in the interface language by their source text.
namespace KeyText {
QString tr(const QString& source);
// Source text with "%@" or "%ld" replaced by the argument, after translation.
QString tr(const QString& source, const QString& arg);
}
