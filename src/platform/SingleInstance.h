#pragma once
#include "platform/DurableFile.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLocalSocket;

// One running application per user and data folder. The first launch listens on a local socket in a
// private folder (0700, the socket 0600); a later launch hands its arguments to it and ends. Either
// side talks only to a peer of its own user.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        primary,     // we listen: this process is the application
        handedOver,  // the running application took our arguments
        refused,     // another application holds the socket but did not take them
        alone,       // no private folder: runs without the hand-over
    };

    SingleInstance(QString folder, QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // A socket name tied to the data folder in use.
    static QString nameFor(const QString& dataFolder);

    // Becomes the listener or hands `args` over (waiting up to `timeoutMs` for the answer).
    Role claim(const QStringList& args, int timeoutMs = 3000);
    QString socketPath() const { return folder_ + "/" + name_; }

signals:
    // A later launch's arguments (without the executable), on the GUI thread.
    void received(const QStringList& args);

private:
    Role handOver(QLocalSocket& socket, const QStringList& args, int timeoutMs);
    bool listen();
    void accept();
    void read(QLocalSocket* socket);

    QString folder_, name_;
    QLocalServer* server_ = nullptr;
    std::unique_ptr<DurableFile::Lock> lock_;
};
