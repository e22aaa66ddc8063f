#pragma once
#include <QString>

class QTextStream;

// `--redact-test IN OUT`: masks the image file IN and writes the masked PNG to OUT, printing how many
// boxes were painted and how long it took; prints the nothing-to-mask line, and writes nothing, when
// the file is missing, unreadable or clean (status 0).
namespace RedactTest {
int run(const QString& in, const QString& out);
int run(const QString& in, const QString& out, QTextStream& print);
}
