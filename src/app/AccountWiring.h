#pragma once
// Plugs the account into the running application: what the account model asks of the application
// (require a login, show a toast), the sign-in panes and the first-run window.
namespace AccountWiring {
void install();
// Launch task: refresh the account, then run the sign-in gate.
void launch();
}
