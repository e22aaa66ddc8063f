#include "platform/tesseract/TesseractEngine.h"

#include "platform/tesseract/ModelProbe.h"

#include "platform/Cjk.h"

#include <QRegularExpression>
#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/export.h>
#include <tesseract/resultiterator.h>

#include <mutex>

namespace tesseract {
// The library's message printer: exported, declared only in its internal headers.
TESS_API void tprintf(const char* format, ...);
}

namespace {
// Lines the engine is less sure of are mostly icons and borders read as letters.
constexpr float minimumConfidence = 45.0f;
}

TesseractEngine::TesseractEngine() : api_(std::make_unique<tesseract::TessBaseAPI>()) {
    // A model that failed its trial would abort or crash the application as it loads or reads.
    ready_ = ModelProbe::failing({QStringLiteral("chi_sim"), QStringLiteral("eng")}).isEmpty() &&
             api_->Init(nullptr, "chi_sim+eng", tesseract::OEM_LSTM_ONLY) == 0;
    if (!ready_) return;
    api_->SetPageSegMode(tesseract::PSM_AUTO);
    api_->SetVariable("preserve_interword_spaces", "1");
    api_->SetVariable("debug_file", "/dev/null");
    openMessageFile();
}

void TesseractEngine::openMessageFile() {
    static std::once_flag opened;
    std::call_once(opened, [] {
        tesseract::tprintf("%s", "");
        // The image library prints its own complaints about boxes the engine hands it while laying out a
        // page ("box outside rectangle"); the reading goes on and its result says whether it failed.
        setMsgSeverity(L_SEVERITY_NONE);
    });
}

TesseractEngine::~TesseractEngine() {
    if (api_) api_->End();
}

QString TesseractEngine::joinCjk(const QString& line) {
    static const QRegularExpression gap(QStringLiteral("(?<=[%1])\\s+(?=[%1])").arg(Cjk::range()));
    return QString(line).replace(gap, QString());
}

std::optional<QStringList> TesseractEngine::lines(const QImage& image) {
    if (!ready_ || image.isNull()) return std::nullopt;
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    api_->SetImage(gray.constBits(), gray.width(), gray.height(), 1, int(gray.bytesPerLine()));
    api_->SetSourceResolution(144);
    if (api_->Recognize(nullptr) != 0) {
        api_->Clear();
        return std::nullopt;
    }
    QStringList out;
    std::unique_ptr<tesseract::ResultIterator> it(api_->GetIterator());
    if (it) {
        do {
            if (it->Confidence(tesseract::RIL_TEXTLINE) < minimumConfidence) continue;
            std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
            if (!text) continue;
            const QString line = joinCjk(QString::fromUtf8(text.get()).simplified());
            if (!line.isEmpty()) out.append(line);
        } while (it->Next(tesseract::RIL_TEXTLINE));
    }
    api_->Clear();
    return out;
}
