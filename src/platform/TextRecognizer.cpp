#include "platform/TextRecognizer.h"

#include "platform/WorkerPool.h"
#include "platform/tesseract/RecognitionModule.h"
#include "platform/tesseract/TesseractEngine.h"

#include <QThread>

#include <atomic>
#include <future>

#include <malloc.h>

namespace TextRecognizer {
namespace {

std::atomic<int> live{0};
std::atomic<bool> warming{false};

// Two engines at most: each holds both language models in memory and lives as long as its thread,
// which ends after an idle spell.
QThreadPool& pool() {
    static QThreadPool* p = [] {
        QThreadPool* made = WorkerPool::named("text-recognition", 2);
        made->setExpiryTimeout(idleLimitMs);
        return made;
    }();
    return *p;
}

// A recognition thread's engine, built on first use (none while the recognition module cannot be
// loaded); when the thread ends, its models go and the freed memory is handed back to the system.
struct Slot {
    std::unique_ptr<TesseractEngine> engine;
    ~Slot() {
        if (!engine) return;
        engine.reset();
        --live;
        malloc_trim(0);
    }
    TesseractEngine* get() {
        if (!engine) {
            const RecognitionModule::Engines* module = RecognitionModule::engines();
            if (!module) return nullptr;
            engine = module->lineEngine();
            ++live;
        }
        return engine.get();
    }
};

TesseractEngine* engine() {
    thread_local Slot slot;
    return slot.get();
}

std::optional<QStringList> read(const QImage& image) {
    TesseractEngine* reader = engine();
    return reader ? reader->lines(image) : std::nullopt;
}

}  // namespace

QThreadPool* threads() { return &pool(); }

std::optional<QStringList> lines(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    if (pool().contains(QThread::currentThread())) return read(image);
    // Not a QFuture: waiting on one runs a job that has not started yet on the waiting thread,
    // which would build an engine there.
    auto promise = std::make_shared<std::promise<std::optional<QStringList>>>();
    auto answer = promise->get_future();
    pool().start([promise, image] { promise->set_value(read(image)); });
    return answer.get();
}

void warm() {
    if (live.load() > 0 || warming.exchange(true)) return;
    pool().start([] {
        (void)engine();
        warming = false;
    });
}

int liveEngines() { return live.load(); }

void setIdleLimit(int ms) { pool().setExpiryTimeout(ms); }

}  // namespace TextRecognizer
