#include "app/L.h"

QString L(const QString& source) { return Lang::current().templateFor(source); }
