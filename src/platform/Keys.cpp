#include "platform/Keys.h"

#include "platform/x11/X11Keys.h"

namespace {
Keys* installed = nullptr;
}

Keys& Keys::shared() {
    if (installed) return *installed;
    static X11Keys real;
    return real;
}

void Keys::install(Keys* keys) { installed = keys; }
