/*
 * Creates the shared ports on first call; the functions keep their do-nothing defaults until
 * assigned.
 */
#include "history/RecordPorts.h"

#include "base/ShotFolder.h"

RecordPorts& RecordPorts::shared() {
    static RecordPorts ports{ShotFolder::path()};
    return ports;
}
