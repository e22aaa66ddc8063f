#include "platform/SingleInstance.h"

#include "platform/PrivateFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr qint64 maxMessage = 64 * 1024;
const QByteArray ack = "ok\n";

bool peerIsUs(const QLocalSocket& socket) {
    ucred cred{};
    socklen_t size = sizeof cred;
    const int fd = int(socket.socketDescriptor());
    return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 && cred.uid == geteuid();
}
}  // namespace

SingleInstance::SingleInstance(QString folder, QString name, QObject* parent)
    : QObject(parent), folder_(std::move(folder)), name_(std::move(name)) {}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

QString SingleInstance::nameFor(const QString& dataFolder) {
    const QByteArray key = QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Sha256);
    return "vorntide-" + QString::fromLatin1(key.toHex().left(12)) + ".sock";
}

SingleInstance::Role SingleInstance::claim(const QStringList& args, int timeoutMs) {
    if (folder_.isEmpty() || !PrivateFile::ensureDir(folder_)) return Role::alone;
    // Two launches at once must not both decide that nobody listens. An flock, which goes with a
    // holder that dies: QLockFile also flushed its file to disk, holding the start up to a quarter
    // of a second on a busy disk before the tray icon.
    lock_ = std::make_unique<DurableFile::Lock>(socketPath() + ".lock");
    if (!lock_->acquire(std::chrono::milliseconds(timeoutMs))) return Role::refused;

    QLocalSocket socket;
    socket.connectToServer(socketPath());
    Role role = Role::primary;
    if (socket.waitForConnected(500))
        role = handOver(socket, args, timeoutMs);
    else if (!listen())
        role = Role::alone;
    lock_->release();
    return role;
}

SingleInstance::Role SingleInstance::handOver(QLocalSocket& socket, const QStringList& args, int timeoutMs) {
    if (!peerIsUs(socket)) return Role::refused;
    const QJsonObject message{{"args", QJsonArray::fromStringList(args)}};
    socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + "\n");
    if (!socket.waitForBytesWritten(timeoutMs)) return Role::refused;
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(timeoutMs)) answer += socket.readAll();
    return answer == ack ? Role::handedOver : Role::refused;
}

bool SingleInstance::listen() {
    QLocalServer::removeServer(socketPath());  // a socket left by a process that is gone
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath())) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    chmod(QFile::encodeName(socketPath()).constData(), 0600);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsUs(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        read(socket);
    }
}

void SingleInstance::read(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > maxMessage) socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(maxMessage);
    const QJsonValue list = QJsonDocument::fromJson(line).object().value("args");
    if (!list.isArray()) {
        socket->abort();
        return;
    }
    QStringList args;
    for (const QJsonValue& v : list.toArray()) args << v.toString();
    socket->write(ack);
    socket->flush();
    socket->disconnectFromServer();
    emit received(args);
}
