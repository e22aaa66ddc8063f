#include "platform/TextRecognizer.h"

#include "platform/tesseract/TesseractEngine.h"

#include <QThreadPool>
#include <QtConcurrent>

#include <unistd.h>

namespace TextRecognizer {
namespace {

// Two engines at most: each holds both language models in memory.
QThreadPool& pool() {
    static QThreadPool* p = [] {
        auto* made = new QThreadPool;
        made->setObjectName("text-recognition");
        made->setMaxThreadCount(2);
        made->setExpiryTimeout(-1);  // an engine lives as long as its thread
        return made;
    }();
    return *p;
}

TesseractEngine& engine() {
    thread_local TesseractEngine e;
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

void pinThreadLimit(char** argv) {
    const QByteArray limit = qgetenv("OMP_THREAD_LIMIT");
    if (limit == "1") return;
    qputenv("OMP_THREAD_LIMIT", "1");
    execv("/proc/self/exe", argv);  // returns only on failure: then run on as we are
}

}  // namespace TextRecognizer
