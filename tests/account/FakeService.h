/*
 * Collects the bytes of each connection in buffers_ until the headers and the announced body are
 * complete, then records the request and schedules its reply. Tests fill in replies before a call
 * and look at requests afterwards. All of this is driven by signals and timers, so the event loop
 * must run for an answer to go out.
 */
#pragma once
// A scripted HTTP/1.1 service on 127.0.0.1 for the account tests: records every request and answers
// each path with a canned reply, optionally late or by dropping the connection.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

struct FakeRequest {
    QByteArray method, path;
    QHash<QByteArray, QByteArray> headers;  // lower-case names
    QByteArray body;
};

struct FakeReply {
    int status = 200;
    QByteArray body;
    int delayMs = 0;
    bool drop = false;  // close the connection without an answer
};

class FakeService : public QObject {
public:
    FakeService() {
        // Port 0 lets the system pick a free port, which port() and url() then report.
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { readFrom(s); });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    QByteArray url() const { return "http://127.0.0.1:" + QByteArray::number(port()) + "/"; }

    // Replies by path (without the query); unknown paths get 404.
    QHash<QByteArray, FakeReply> replies;
    QList<FakeRequest> requests;

    int count(const QByteArray& path) const {
        int n = 0;
        for (const auto& r : requests) n += r.path == path;
        return n;
    }
    // A reply already scheduled is still sent, because its timer holds a copy.
    void reset() {
        replies.clear();
        requests.clear();
    }

private:
    void readFrom(QTcpSocket* s) {
        // A request may arrive in several pieces; the bytes so far are kept for each socket.
        QByteArray& buffer = buffers_[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        FakeRequest request;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        // Splitting at "\n" leaves a "\r" at the line's end, which trimmed() removes.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        // "/v1/me?x=1" is recorded and looked up as "/v1/me".
        request.path = first.value(1).split('?').value(0);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        // The 4 is the blank-line separator. With headers ending at 100 and a length of 20, it
        // waits until 124 bytes are there.
        if (buffer.size() < end + 4 + length) return;
        request.body = buffer.mid(end + 4, length);
        // Ends the life of the `buffer` reference, so the body had to be copied out before.
        buffers_.remove(s);
        requests << request;
        // Copied now, so changing replies later does not affect an answer that is still delayed.
        const FakeReply reply = replies.value(request.path, FakeReply{404, R"({"reason":"not_found"})"});
        // With the socket as context, the timer's call is dropped if the socket is gone by then.
        QTimer::singleShot(reply.delayMs, s, [s, reply] {
            if (reply.drop) {
                s->abort();
                return;
            }
            s->write("HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Type: application/json\r\n"
                     "Connection: close\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n" + reply.body);
            // Closes only after the pending bytes are written, unlike abort() above.
            s->disconnectFromHost();
        });
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};
