#pragma once
#include <QString>

// Where the program keeps its files. Every path is rebased on CFFIXED_USER_HOME when it is set,
// so checks can run against an isolated home.
namespace Paths {
QString home();
QString dataHome();        // $XDG_DATA_HOME or ~/.local/share
QString stateHome();       // $XDG_STATE_HOME or ~/.local/state
QString configHome();      // $XDG_CONFIG_HOME or ~/.config
QString support();         // <data>/Dovrin: history, journal, corrections, vocabulary, agent socket, token
QString logs();            // <state>/Dovrin: point.log
QString config();          // <config>/Dovrin: prefs.json
QString pictures();
QString desktop();
QString cacheHome();       // $XDG_CACHE_HOME or ~/.cache
QString modelVerdicts();   // <cache>/Dovrin/recognition-models.json: the recognition models' trials
// The per-user private scratch folder ($XDG_RUNTIME_DIR/dovrin, else /tmp/dovrin-<uid>),
// created 0700 and checked to be a real directory we own. When that name cannot be made safe, the
// folder <cache>/Dovrin/tmp instead (the user is told once). Empty when neither can.
QString privateTemp();
// Shipped data (translation tables, fonts, artwork), found relative to the executable.
QString dataDir();
// PrivateFile::ensureDir: a folder (and parents) with mode 0700; false when it cannot or is not ours.
bool ensurePrivateDir(const QString& path);
}
