// The entry of libvorntide-recognition.so (platform/tesseract/RecognitionModule.h): the only code that
// links the recognition library.
#include "platform/tesseract/MaskingEngine.h"
#include "platform/tesseract/ModelProbe.h"
#include "platform/tesseract/RecognitionModule.h"
#include "platform/tesseract/TesseractEngine.h"

#include <tesseract/baseapi.h>

namespace {
const RecognitionModule::Host* host = nullptr;

// Asking for a model that does not exist settles the folder and loads nothing.
QString modelFolder() {
    tesseract::TessBaseAPI api;
    api.SetVariable("debug_file", "/dev/null");
    (void)api.Init(nullptr, "vorntide-no-model", tesseract::OEM_LSTM_ONLY);
    return QString::fromUtf8(api.GetDatapath());
}

const RecognitionModule::Engines engines{
    RecognitionModule::version,
    [] { return std::make_unique<TesseractEngine>(); },
    [] { return std::make_unique<MaskingEngine>(); },
    &MaskingEngine::unloadedModels,
    &modelFolder,
};
}  // namespace

// The engines' trials are kept by the program, across its engines and runs.
QStringList ModelProbe::failing(const QStringList& models) { return host->failing(models); }

extern "C" __attribute__((visibility("default"))) const RecognitionModule::Engines* vorntide_recognition_engines(
    const RecognitionModule::Host* given) {
    if (!given || given->version != RecognitionModule::version) return nullptr;
    host = given;
    return &engines;
}
