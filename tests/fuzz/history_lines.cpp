// history.jsonl as the records page and the agent tools read it back.
#include "FuzzInput.h"
#include "agent/AgentRecord.h"
#include "history/PointRecord.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString file = FuzzInput::file(QStringLiteral("history/history.jsonl"), FuzzInput::bytes(data, size));
    // PointRecord::load takes the file and AgentRecord::recent the folder that holds it, so both
    // readers meet the same fuzzed bytes.
    const QString dir = QFileInfo(file).absolutePath();
    // Nothing is written to this folder here, so an image named by a line has no picture prepared
    // for it.
    const QString shots = QDir(FuzzInput::home()).filePath(QStringLiteral("shots"));
    for (const PointRecord& r : PointRecord::load(file, shots)) {
        (void)r.shown();
        (void)r.countsAsSuccessfulUse();
    }
    for (const AgentRecord& r : AgentRecord::recent(20, dir, shots)) {
        (void)r.summary();
        (void)AgentRecord::markLines(r.marks);
    }
    return 0;
}
