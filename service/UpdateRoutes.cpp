// The update feed and archives on the web host: GET /updates/<file> serves <--updates DIR>/<file>.
// Scenario update-truncated sends half of an archive under the full length and closes the connection.

#include "CloudServer.h"
#include "RequestLog.h"
#include "RouteRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>

namespace {

// The length is passed in and not taken from a body, which lets serve() announce more bytes than
// it sends.
void writeHead(QTcpSocket *socket, const QByteArray &status, const QByteArray &type, qint64 length)
{
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
                  QByteArray::number(length) + "\r\nConnection: close\r\n\r\n");
}

void closeAfterWrite(QTcpSocket *socket)
{
    // With nothing left to write, no bytesWritten signal would follow, so the connection is closed
    // at once.
    if (socket->bytesToWrite() == 0) {
        socket->disconnectFromHost();
        return;
    }
    // The signal can fire several times for one reply, and only an empty buffer ends the
    // connection. Closing is tied to the socket, so the handler goes when the socket does.
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket](qint64) {
        if (socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    });
}

void notFound(QTcpSocket *socket)
{
    const QByteArray body = R"({"error":"not found"})";
    writeHead(socket, "404 Not Found", "application/json", body.size());
    socket->write(body);
    closeAfterWrite(socket);
}

// The file under the served folder, or empty when the name leaves it or names nothing.
QString servedFile(const QString &dir, const QString &path)
{
    const QString name = path.mid(QStringLiteral("/updates/").size());
    // Whole path parts are compared, so "a..b.zip" passes and "../b.zip" does not.
    if (dir.isEmpty() || name.isEmpty() || name.split('/').contains(QStringLiteral("..")))
        return {};
    const QString root = QFileInfo(dir).canonicalFilePath();
    // Canonical paths have symbolic links resolved, so a link that leads out of the folder fails
    // the prefix test below. A missing file gives an empty path. The slash added to the root keeps
    // "/srv/updates-old" from matching "/srv/updates".
    const QString file = QFileInfo(dir + "/" + name).canonicalFilePath();
    if (root.isEmpty() || !file.startsWith(root + "/") || !QFileInfo(file).isFile())
        return {};
    return file;
}

void serve(CloudServer &server, const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString path = servedFile(server.updatesDir(), request.url().path());
    QFile file(path);
    // An unusable name and a file that cannot be opened get the same 404.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return notFound(socket);
    const QByteArray body = file.readAll();
    const bool feed = path.endsWith(QLatin1String(".json"));
    writeHead(socket, "200 OK", feed ? "application/json" : "application/octet-stream", body.size());
    // The feed itself is left whole so that a client can still find the archive. For an archive of
    // 1001 bytes the head says 1001 and 500 are sent.
    if (!feed && server.scenario() == Scenario::UpdateTruncated) {
        socket->write(body.left(body.size() / 2));
        server.log().note("update_truncated", {{"path", request.url().path()}, {"sent", body.size() / 2}});
        closeAfterWrite(socket);
        return;
    }
    socket->write(body);
    closeAfterWrite(socket);
}

void installUpdateRoutes(CloudServer &server)
{
    // The raw handler receives the socket itself, which serve() needs to write a body shorter than
    // its declared length.
    server.web().raw(QStringLiteral("/updates/"),
                     [&server](const QHttpServerRequest &req, QTcpSocket *socket) { serve(server, req, socket); });
}

const RouteRegistration registration("updates", &installUpdateRoutes);

} // namespace
