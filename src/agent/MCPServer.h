#pragma once
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>

// `vorntide mcp`: the agent's end of the bridge. JSON-RPC 2.0, one message per line, on stdin and
// stdout; every tool call is relayed over the private socket to the running application, which is
// started in the background when it does not answer. One thread without an application object: it
// polls its input and the calls under way, so a ping or another request is answered while a question
// waits, and a call the host cancels is dropped with its connection (the app then withdraws its
// question). Stdout carries only protocol lines; nothing goes to stderr. A request longer than the app
// takes (AgentSocket::maxRequest) is answered with an error here, before it reaches the app.
namespace MCPServer {
inline constexpr qsizetype maxReply = 64 * 1024 * 1024; // a longer reply counts as a broken one
inline constexpr int launchWaitMs = 10000;
inline constexpr int launchPollMs = 300;
inline constexpr int progressEveryMs = 10000;

// Where a session reads and writes and how it reaches the app; tests give their own.
struct Ends {
    int in = 0;
    int out = 1;
    // A connected descriptor, or -1 when the app does not answer.
    std::function<int()> connect;
    // Starts the app in the background; false when it cannot be started here (no display).
    std::function<bool()> launch;
    int launchWaitMs = MCPServer::launchWaitMs;
    int progressEveryMs = MCPServer::progressEveryMs;
};

// The mode: the session's environment filled in where the host left it out, then `serve` on stdio.
int run();
// Serves until the input ends and the calls it leaves have been answered, or the output is gone.
// Questions still waiting when the input ends are withdrawn. The status (0).
int serve(const Ends& ends);

QJsonObject initializeResult(const QJsonObject& params);
QJsonObject discoverResult();
QJsonObject failure(const QString& message);

// The socket path (agent.sock in the support folder), a connection over it, and the app launch.
QString socketPath();
int connectApp();
bool launchApp();
}
