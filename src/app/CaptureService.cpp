#include "app/CaptureService.h"

#include "app/SessionWiring.h"
#include "platform/TextRecognizer.h"

#include <QPointer>

CaptureService::CaptureService(QObject* parent)
    : QObject(parent), session_(std::make_unique<PointSession>(SessionWiring::live(key_, recorder_), this)) {}

CaptureService::~CaptureService() = default;

void CaptureService::start() {
    QPointer<PointSession> session(session_.get());
    key_.onBegin = [session] { if (session) session->begin(); };
    key_.onEnd = [session] { if (session) session->finish(); };
    key_.onCancel = [session] { if (session) session->cancel(); };
    session_->start();
    // The first mark's text should not wait for the recognition engines to load.
    TextRecognizer::warm();
}

void CaptureService::tick() {
    if (!key_.tapsHealthy()) key_.restartTaps();
    session_->keepWarm();
}
