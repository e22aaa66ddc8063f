#pragma once
#include <QString>

// Joins the history views to the rest of the application: the clipboard and re-paste bundle, the
// icons of other applications and the label of the chosen trigger keys.
namespace HistoryWiring {
void install();
// The setup strip's label of the chosen trigger keys ("Fn 或 Alt"); empty when none is chosen.
QString triggerKeys();
}
