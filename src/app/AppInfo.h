#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The application about itself: its version, a relaunch, and the About panel.
namespace AppInfo {
// The version and build number of share/vorntide/Info.json; "dev" when it names none.
QString version();
QString build();

// The child that reopens `program` once process `pid` is gone (at most 10 s later): /bin/sh with the
// path as an argument, never inside the script text. Starting sooner would hand the new launch over to
// the instance still quitting, and no application would be left.
struct Command {
    QString program;
    QStringList arguments;
};
Command relaunchCommand(const QString& program, qint64 pid);
// The program a relaunch starts: the install's launcher, which follows an update, else this executable.
QString launcher();
// Starts that child for this process (a failure to start is ignored) and asks to quit.
void relaunch();

// The credits of the About panel: tagline, one line break, first paragraph, two, second paragraph.
QString credits();
// Brings up the About panel (one at a time) and raises it.
void showAbout();
// The panel's window while it is open (tests).
QWidget* aboutPanel();
}
