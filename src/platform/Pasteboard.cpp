#include "platform/Pasteboard.h"

#include "platform/QtPasteboard.h"

namespace {
Pasteboard* installed = nullptr;
}

Pasteboard& Pasteboard::general() {
    if (installed) return *installed;
    static QtPasteboard real;
    return real;
}

void Pasteboard::install(Pasteboard* board) { installed = board; }
