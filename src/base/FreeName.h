#pragma once
#include <QString>

// A file name in `dir` that nothing uses yet: "<base>.<ext>", else "<base> 2.<ext>", "<base> 3.<ext>"…
// Two captures in the same second must never overwrite each other's files. Returns the bare name.
namespace FreeName {
QString pick(const QString& dir, const QString& base, const QString& ext);
}
