#pragma once

// Joins the updates subsystem to the rest of the application: what its diagnostics read, where its
// feed and launch event go, and what counts as work in flight.
namespace UpdatesWiring {
void install();
}
