/*
 * Returns the source text unchanged and a fixed language code, zh-Hans.
 */
#include "account/AccountText.h"

QString AccountText::tr(const char* source) { return QString::fromUtf8(source); }
QString AccountText::language() { return QStringLiteral("zh-Hans"); }
