#pragma once
#include <QString>

// The account pane and the messages around it as pictures, and a manual sign-in on a throw-away
// account folder.
namespace AccountDemo {
// "--snapshot-account OUT STATE": one real view in a named state at its natural size, scale 2.
// 0 written; 1 and one stderr line when it cannot be written; 2 for an unknown state (no file).
int run(const QString& output, const QString& state);
// "--account-ui": the account window on its sign-in page against DADIDU_DADUZED_ODO; ends once the
// user has signed in ("已登录: …", 0) or closed the window (0, silent). Without the folder: 1.
int live();
// The states run() knows, in the order they are listed to the user.
const QStringList& states();
}
