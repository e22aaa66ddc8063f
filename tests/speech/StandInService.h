#pragma once
// Starts the real stand-in cloud service (vorntide-cloud, built beside the test) on free loopback
// ports with a request log, for tests that talk to it over the network.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

class StandInService {
public:
    explicit StandInService(const QString& scenario = QStringLiteral("normal"), const QStringList& flags = {}) {
        const QString ports = dir_.filePath("ports");
        process_.start(QCoreApplication::applicationDirPath() + "/vorntide-cloud",
                       QStringList{"--port-file", ports, "--log", logPath(), "--scenario", scenario} + flags);
        QDeadlineTimer deadline(10000);
        while (!QFile::exists(ports) && !deadline.hasExpired()) QThread::msleep(20);
        QFile file(ports);
        if (!file.open(QIODevice::ReadOnly)) return;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("web=")) web_ = line.mid(4).toUShort();
            if (line.startsWith("api=")) api_ = line.mid(4).toUShort();
        }
    }
    ~StandInService() {
        process_.terminate();
        process_.waitForFinished(3000);
    }
    bool running() const { return api_ != 0; }
    quint16 webPort() const { return web_; }
    quint16 apiPort() const { return api_; }
    QString logPath() const { return dir_.filePath("cloud.log"); }

    // Every line of the request log so far.
    QList<QJsonObject> log() const {
        QList<QJsonObject> out;
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly)) return out;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty()) out.append(QJsonDocument::fromJson(line).object());
        return out;
    }

private:
    QTemporaryDir dir_;
    QProcess process_;
    quint16 web_ = 0, api_ = 0;
};
