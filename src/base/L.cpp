/*
 * Serves texts without arguments; the header's template formats the others.
 */
#include "base/L.h"

QString L(const QString& source) { return Lang::current().templateFor(source); }
