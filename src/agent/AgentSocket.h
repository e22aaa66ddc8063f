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

class CallCancel;

// The application's end of the agent bridge: a private local socket in the support folder. Each
// connection carries one request line ({"tool": name, "args": {...}}) and gets one reply line, then
// the application closes it. Connections are accepted, read and written on the socket's own thread,
// each on its own with 10 s to complete its request; the tool runs on the GUI thread. A client that
// closes its connection while its tool runs has gone: the tool's cancel fires. When all connections
// are taken, the one that has waited longest without a whole request makes room. Peers of another
// user are closed without a reply and logged.
class AgentSocket : public QObject {
    Q_OBJECT
public:
    using Runner = std::function<QCoro::Task<QByteArray>(QString tool, QJsonObject args, std::shared_ptr<CallCancel> cancel)>;
    // The longest request taken (its line feed aside), here and by the stdio bridge, which answers a
    // longer one itself. An agent's arguments are a question and a few numbers: a megabyte is ample.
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
    void cancel(quint64 id);

    Runner runner_;
    // The calls whose tools run, by connection id. GUI thread.
    using Running = std::map<quint64, std::shared_ptr<CallCancel>>;
    std::shared_ptr<Running> running_;
    QString path_;
    std::shared_ptr<Loop> loop_;
    std::thread thread_;
};
