#pragma once
#include <QStringList>

// The folders the app keeps its files in, and the clean-up of what a crash left there.
namespace StoredFolders {
// Settings, data, history (figures, recordings, results), log, caches and the screenshot folder.
QStringList all();
// GUI thread. In the background: removes the temporary files of writes a crash cut short, once they are a minute
// old (a write in progress elsewhere is younger), and logs how many went.
void clearLeftovers();
}  // namespace StoredFolders
