// The agent bridge: a JSON-RPC line from the agent (before the first NUL) and the reply the
// application gives to the relayed call (after it), and a request line on the app's own socket.
#include "FuzzInput.h"
#include "agent/AgentSocket.h"
#include "agent/AgentTools.h"
#include "agent/MCPServer.h"

#include <csignal>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A pipe holds 64 KiB before a writer waits: longer lines are cut, since nothing reads it yet.
constexpr qsizetype maxInput = 60 * 1024;

void writeAll(int fd, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t n = ::write(fd, bytes.data(), size_t(bytes.size()));
        if (n <= 0) return;
        bytes = bytes.sliced(n);
    }
}

// One session: the line on its input, which then ends; every call it relays meets an app that
// answers with the reply and hangs up its sending side (it keeps reading, so the request never
// meets a broken pipe).
void serveOnce(const QByteArray& line, const QByteArray& reply) {
    int in[2];
    if (pipe2(in, O_CLOEXEC) != 0) return;
    writeAll(in[1], QByteArray(line.first(std::min(line.size(), maxInput))) + '\n');
    close(in[1]);
    const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::vector<int> appEnds;
    MCPServer::Ends ends;
    ends.in = in[0];
    ends.out = out;
    ends.connect = [&] {
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return -1;
        writeAll(pair[1], reply.first(std::min(reply.size(), maxInput)));
        shutdown(pair[1], SHUT_WR);
        appEnds.push_back(pair[1]);
        return pair[0];
    };
    ends.launch = [] { return false; };
    ends.launchWaitMs = 0;
    MCPServer::serve(ends);
    for (int fd : appEnds) close(fd);
    close(in[0]);
    close(out);
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::signal(SIGPIPE, SIG_IGN);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [line, reply] = FuzzInput::halves(data, size);
    serveOnce(line, reply);
    if (const auto request = AgentSocket::parse(line)) (void)AgentTools::validationError(request->tool, request->args);
    return 0;
}
