#include "platform/tesseract/RecognitionModule.h"

#include "platform/tesseract/ModelProbe.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>

#include <dlfcn.h>

namespace RecognitionModule {
namespace {
std::mutex lock;
QString chosen;  // empty: beside the program
const Engines* loaded = nullptr;
QString why;

QString besideProgram() {
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath() + '/' +
           QString::fromLatin1(fileName);
}

QString refused(const QString& path, const QString& reason) {
    return QStringLiteral("recognition module %1 cannot be loaded: %2").arg(path, reason);
}
}  // namespace

const Engines* engines() {
    std::lock_guard hold(lock);
    if (loaded) return loaded;
    const QString path = chosen.isEmpty() ? besideProgram() : chosen;
    // Every symbol bound now, so a module that does not fit this system fails here rather than in a
    // read. The program's own OpenMP entry points (SerialOpenMp.h) come first for it all the same.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        why = refused(path, QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    static const Host host{version, &ModelProbe::failing};
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, entryName));
    const Engines* given = entry ? entry(&host) : nullptr;
    if (!given || given->version != version) {
        why = refused(path, entry ? QStringLiteral("it was built for another version") : QStringLiteral("it has no engines"));
        dlclose(handle);
        return nullptr;
    }
    why.clear();
    loaded = given;
    return loaded;
}

const Engines* loadedEngines() {
    std::lock_guard hold(lock);
    return loaded;
}

QString problem() {
    std::lock_guard hold(lock);
    return why;
}

void useFile(const QString& file) {
    std::lock_guard hold(lock);
    chosen = file;
    loaded = nullptr;
    why.clear();
}

}  // namespace RecognitionModule
