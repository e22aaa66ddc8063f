#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

// The application's end of the agent bridge: a private local socket in the support folder. Each
// connection carries one request line ({"tool": name, "args": {...}}) and gets one reply line, then
// the application closes it. Connections are accepted, read and written on the socket's own thread,
// each on its own with 10 s to complete its request; the tool runs on the GUI thread. Peers of another
// user are closed without a reply and logged.
class AgentSocket : public QObject {
    Q_OBJECT
public:
    using Runner = std::function<QCoro::Task<QByteArray>(QString tool, QJsonObject args)>;
    static constexpr qsizetype maxRequest = 1024 * 1024;
    static constexpr int readSeconds = 10;
    static constexpr int maxConnections = 64;

    // `path` empty: the support folder's agent.sock.
    explicit AgentSocket(Runner runner, QString path = {}, QObject* parent = nullptr);
    ~AgentSocket() override;

    // <support>/agent.sock, shared with the stdio server.
    static QString defaultPath();
    // Listens once; a failure leaves only a log line (through `log`) and no listener.
    bool start(const std::function<void(const QString&)>& log = {});
    QString path() const { return path_; }

    // A request as the socket reads it: the tool name and its arguments, or nothing (closed unanswered).
    struct Request {
        QString tool;
        QJsonObject args;
    };
    static std::optional<Request> parse(const QByteArray& bytes);

private:
    struct Loop;
    void runTool(quint64 id, Request request);

    Runner runner_;
    QString path_;
    std::shared_ptr<Loop> loop_;
    std::thread thread_;
};
