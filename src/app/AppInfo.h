#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The application about itself: its version, a relaunch, and the About panel.
namespace AppInfo {
// The version and build number of share/vorntide/Info.json; "dev" when it names none.
QString version();
QString build();

// The child that reopens `program` a second after we are gone: /bin/sh with the path as an argument,
// never inside the script text.
struct Command {
    QString program;
    QStringList arguments;
};
Command relaunchCommand(const QString& program);
// Starts that child for the running executable (a failure to start is ignored) and asks to quit.
void relaunch();

// The credits of the About panel: tagline, one line break, first paragraph, two, second paragraph.
QString credits();
// Brings up the About panel (one at a time) and raises it.
void showAbout();
// The panel's window while it is open (tests).
QWidget* aboutPanel();
}
