#include "platform/TextRecognizer.h"

#include "platform/WorkerPool.h"
#include "platform/tesseract/TesseractEngine.h"

#include <QThreadPool>
#include <QtConcurrent>

#include <dlfcn.h>

namespace TextRecognizer {
namespace {

// Two engines at most: each holds both language models in memory and lives as long as its thread.
QThreadPool& pool() {
    static QThreadPool* p = WorkerPool::make("text-recognition", 2);
    return *p;
}

// The engine's network layers open OpenMP teams of their own; several engines doing so at once
// oversubscribe the cores many times over (seconds instead of milliseconds per read). With no
// active levels allowed every such team runs on its calling thread alone. Set per thread, as the
// runtime may keep it per thread; looked up at run time since the engine brings the runtime in.
void oneThreadPerEngine() {
    using SetLevels = void (*)(int);
    if (auto set = reinterpret_cast<SetLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"))) set(0);
}

TesseractEngine& engine() {
    thread_local TesseractEngine e = [] {
        oneThreadPerEngine();
        return TesseractEngine();
    }();
    return e;
}

}  // namespace

std::optional<QStringList> lines(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    return QtConcurrent::run(&pool(), [image] { return engine().lines(image); }).result();
}

void warm() {
    for (int i = 0; i < pool().maxThreadCount(); ++i)
        pool().start([] { (void)engine().ready(); });
}

}  // namespace TextRecognizer
