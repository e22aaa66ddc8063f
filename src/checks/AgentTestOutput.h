#pragma once
#include "app/Mode.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

class QTextStream;

// "--agent-test TOOL [ARGS]": runs one agent tool and prints its reply. Text blocks are printed as
// they are; image blocks are written into the private scratch folder and named with their real path.
namespace AgentTestOutput {
// ARGS as a JSON object; anything else (absent, not JSON, another JSON type) is the empty object.
QJsonObject arguments(const std::optional<QString>& text);

// Prints the reply's blocks and its "isError" line; images go into `folder`. 0, or 1 when an image
// could not be written (that block then names no file and stderr says why).
int print(const QByteArray& reply, const QString& folder, QTextStream& out);

// The mode's body around a tool runner (the agent bridge's tools, or a test's).
using Tool = std::function<QCoro::Task<QByteArray>(QString tool, QJsonObject arguments)>;
QCoro::Task<int> run(Mode::Call call, Tool tool);
}
