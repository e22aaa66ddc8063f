#include "app/UpdatesWiring.h"

#include "net/NetState.h"
#include "updates/SupportDiagnostics.h"

namespace UpdatesWiring {
void install() {
    SupportDiagnostics::sources().online = [] { return NetState::online(); };
}
}
