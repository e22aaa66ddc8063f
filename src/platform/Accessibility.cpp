#include "platform/Accessibility.h"

#include "platform/atspi/AtspiAccessibility.h"

namespace {
Accessibility* installed = nullptr;
}

Accessibility& Accessibility::shared() {
    if (installed) return *installed;
    static AtspiAccessibility* real = new AtspiAccessibility;  // its thread may outlive static teardown
    return *real;
}

void Accessibility::install(Accessibility* backend) { installed = backend; }
