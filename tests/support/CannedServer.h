#pragma once
// A loopback HTTP server that answers every request with one canned reply (or not at all) and counts
// the requests and keeps their raw bytes.
#include <QByteArrayList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

class CannedServer {
public:
    explicit CannedServer(QByteArray reply) : reply_(std::move(reply)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                received << s->readAll();
                ++requests;
                if (reply_.isEmpty()) return;  // never answers
                s->write(reply_);
                s->disconnectFromHost();
            });
        });
    }
    QUrl url(const QString& path = QStringLiteral("/health")) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    int requests = 0;
    QByteArrayList received;

private:
    QByteArray reply_;
    QTcpServer server_;
};

inline QByteArray http(int status, const QByteArray& body, const QByteArray& extra = {}) {
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}
