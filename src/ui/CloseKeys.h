#pragma once
class QWidget;

// Esc and Ctrl+W close a secondary window (help, version history, an update, the account), as desktop
// users expect of such windows. A control that takes Esc itself (an open drop-down list) keeps it.
namespace CloseKeys {
void install(QWidget* window);
}
