/*
 * Keeps the one shared set of ports, built on first use.
 */
#include "window/WindowPorts.h"

WindowPorts& WindowPorts::shared() {
    static WindowPorts ports;
    return ports;
}
