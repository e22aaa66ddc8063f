#pragma once
// The stand-in cloud service: the web host and the API host on loopback, the request log and the
// scripted scenario, shared by every route group.

#include "HostServer.h"
#include "Scenario.h"

#include <QJsonObject>
#include <QObject>

class RequestLog;

class CloudServer : public QObject {
    Q_OBJECT
public:
    CloudServer(RequestLog &log, Scenario scenario, QObject *parent = nullptr);

    HostServer &web() { return web_; }
    HostServer &api() { return api_; }
    RequestLog &log() { return log_; }

    Scenario scenario() const { return scenario_; }
    // The folder served under /updates/ on the web host (--updates), or empty.
    QString updatesDir() const { return updatesDir_; }
    void setUpdatesDir(const QString &dir) { updatesDir_ = dir; }
    void setScenario(Scenario scenario) { scenario_ = scenario; }
    // --isolated: /health declares a test server that charges nothing and runs its real models.
    bool isolated() const { return isolated_; }
    void setIsolated(bool on) { isolated_ = on; }
    // How long the "slow-result" scenario holds a durable result (--slow-result-seconds, default 10).
    int slowResultMs() const { return slowResultMs_; }
    void setSlowResultMs(int ms) { slowResultMs_ = ms; }
    // How long it holds a stream's result (--slow-stream-ms, default 3000).
    int slowStreamMs() const { return slowStreamMs_; }
    void setSlowStreamMs(int ms) { slowStreamMs_ = ms; }

    // Both hosts on 127.0.0.1; 0 picks a free port.
    bool listen(quint16 webPort, quint16 apiPort);

    // Helpers for route groups.
    static void replyJson(QHttpServerResponder &responder, const QJsonObject &body,
                          QHttpServerResponder::StatusCode status = QHttpServerResponder::StatusCode::Ok);
    // The token after "Bearer ", or empty.
    static QString bearer(const QHttpServerRequest &request);
    // Sends a text frame and logs it.
    void sendJson(QWebSocket *socket, const QString &host, const QJsonObject &message);

private:
    RequestLog &log_;
    Scenario scenario_;
    QString updatesDir_;
    bool isolated_ = false;
    int slowResultMs_ = 10000;
    int slowStreamMs_ = 3000;
    HostServer web_;
    HostServer api_;
};
