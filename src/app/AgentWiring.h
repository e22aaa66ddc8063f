#pragma once
#include <QString>
#include <QStringList>

#include <memory>

class AgentSocket;

// The agent bridge's collaborators: the capture history, the screenshot folder, the screen grab, the
// capture's crop rule, the safe export and the update gate; and the capture session's question ports.
namespace AgentWiring {
// Fills AgentTools::ports(); once per process, before any tool runs.
void install();
// The app's listener, started after the paste tap; a failure leaves a point-log line.
std::unique_ptr<AgentSocket> startSocket();
// The stdio server ("vorntide mcp"): stdout carries only protocol lines, stderr nothing.
int serve(int& argc, char** argv);
// "--compare-test BEFORE AFTER OUT".
int compareTest(const QStringList& params);
}
