#include "app/CaptureService.h"

#include "app/SessionWiring.h"
#include "platform/TextRecognizer.h"

#include <QPointer>

CaptureService::CaptureService(QObject* parent)
    : QObject(parent), session_(std::make_unique<PointSession>(SessionWiring::live(key_, recorder_), this)) {}

CaptureService::~CaptureService() = default;

void CaptureService::start() {
    QPointer<PointSession> session(session_.get());
    // The first mark's text should not wait for a recognition engine to load: the arming time
    // leaves room to load one, and nothing is loaded before a capture is wanted.
    key_.onArm = [session] {
        TextRecognizer::warm();
        if (session) session->arm();
    };
    key_.onDisarm = [session] { if (session) session->disarm(); };
    key_.onBegin = [session] {
        TextRecognizer::warm();
        if (session) session->begin();
    };
    key_.onEnd = [session] { if (session) session->finish(); };
    key_.onCancel = [session] { if (session) session->cancel(); };
    session_->start();
}

void CaptureService::tick() {
    if (!key_.tapsHealthy()) key_.restartTaps();
    session_->keepWarm();
}
