#pragma once

// Joins the updates subsystem to the rest of the application: what its diagnostics read, where its
// feed and launch event go, what counts as work in flight and how it relaunches.
namespace UpdatesWiring {
void install();
// Launch analytics' decision, before any window exists.
void prepare();
// At the start of launching: launch analytics, then the updater.
void launch();
}
