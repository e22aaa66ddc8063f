// The agent bridge: a JSON-RPC line from the agent (before the first NUL) and the reply the
// application gives to the relayed call (after it), and a request line on the app's own socket.
#include "FuzzInput.h"
#include "agent/AgentSocket.h"
#include "agent/AgentTools.h"
#include "agent/MCPServer.h"

namespace {
QByteArray answer;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MCPServer::io().write = [](const QList<QByteArrayView>&) {};
    MCPServer::io().relay = [](const QByteArray&, const std::function<void()>& progress) {
        progress();
        return std::optional<QByteArray>(answer);
    };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [line, reply] = FuzzInput::halves(data, size);
    answer = reply;
    MCPServer::handleLine(line);
    if (const auto request = AgentSocket::parse(line)) (void)AgentTools::validationError(request->tool, request->args);
    return 0;
}
