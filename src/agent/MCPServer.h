#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>

// `vorntide mcp`: the agent's end of the bridge. JSON-RPC 2.0, one message per line, on stdin and
// stdout; every tool call is relayed over the private socket to the running application, which is
// started in the background when it does not answer. No application object, no threads: blocking
// reads on the main thread. Stdout carries only protocol lines; nothing goes to stderr.
namespace MCPServer {
inline constexpr qsizetype maxLine = 4 * 1024 * 1024;   // a longer input line is dropped whole
inline constexpr qsizetype maxReply = 64 * 1024 * 1024; // a longer reply counts as a broken one
inline constexpr int launchWaitMs = 10000;
inline constexpr int launchPollMs = 300;
inline constexpr int progressEveryMs = 10000;

// Where the server's output goes and how it reaches the app; tests replace them.
struct Io {
    // One line given in pieces, so that a reply of image data is not copied to put it in a line.
    std::function<void(const QList<QByteArrayView>& line)> write;
    // Sends one request and gives the reply bytes; `progress` is called while it waits.
    std::function<std::optional<QByteArray>(const QByteArray& request, const std::function<void()>& progress)> relay;
};
Io& io();

// Serves stdin until it ends; the process's status (0).
int run();
// One decoded message: at most one line out.
void handle(const QJsonObject& message);
// One input line (without its line feed): dropped unless it is a JSON object.
void handleLine(const QByteArray& line);

QJsonObject failure(const QString& message);
// The tool result the app sent, or a relay failure: one JSON object in compact form.
QByteArray call(const QString& tool, const QJsonObject& args, const QJsonValue& progressToken = {});

// The socket path (agent.sock in the support folder), the relay over it, and the app launch.
QString socketPath();
std::optional<QByteArray> relay(const QByteArray& request, const std::function<void()>& progress);
int connectApp();
void launchApp();
}
