#pragma once
#include <QString>
#include <QStringList>

// A damaged model aborts or crashes the recognition library while it loads or reads, taking the process
// with it; a missing one only fails to load. So each model is first loaded and tried on a small picture
// in a child process (vorntide-model-probe, beside the running program), once per change of its file:
// the verdict is kept by the file's path, size, modification time and inode, in memory and, when a file
// is set, on disk.
namespace ModelProbe {
// Of `models` ("eng", "chi_sim"), the ones missing or failing their trial, in the given order.
QStringList failing(const QStringList& models);
// Keeps verdicts in this file across runs, and forgets those of the file before; unset, for this process
// only.
void keepVerdictsIn(const QString& file);
// Child processes started so far (tests).
int trialsStarted();
}
