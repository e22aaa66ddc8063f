#pragma once
// Plugs the account into the running application: the delegate's sign-in questions and callback
// hand-over, and what the account model asks of the application (require a login, show a toast).
class AppDelegate;

namespace AccountWiring {
void install(AppDelegate& delegate);
// Launch task: refresh the account, then run the sign-in gate.
void launch();
}
