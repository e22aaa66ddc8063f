#pragma once
#include <QString>

// One line to the system journal (syslog), under the program's name, at the informational level.
namespace SystemLog {
void info(const QString& line);
}
