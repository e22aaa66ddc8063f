#pragma once
#include "capture/HoldKey.h"
#include "capture/PointSession.h"
#include "speech/Recorder.h"

#include <QObject>
#include <memory>

// The capture feature as the application runs it: the trigger key, the microphone and the session,
// wired to the real services. The application delegate makes one at launch, starts it once and ticks
// it from its heartbeat.
class CaptureService : public QObject {
    Q_OBJECT
public:
    explicit CaptureService(QObject* parent = nullptr);
    ~CaptureService() override;

    // Wires the trigger key to the session and starts listening.
    void start();
    // Every heartbeat: re-arms a lost or refused tap and keeps the cloud warm after recent captures.
    void tick();

    PointSession& session() { return *session_; }
    HoldKey& key() { return key_; }

private:
    HoldKey key_;
    std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
    std::unique_ptr<PointSession> session_;
};
