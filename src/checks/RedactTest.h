#pragma once
#include <QString>

class QTextStream;

// `--redact-test IN OUT`: masks the image file IN and writes the masked PNG to OUT, printing how many
// boxes were painted and how long it took; prints the nothing-to-mask line, and writes nothing, when
// the picture is clean (status 0). A missing file, a file that is no image, or a scan that fails (a
// recognition model that cannot be loaded) is reported on stderr with status 1.
namespace RedactTest {
int run(const QString& in, const QString& out);
int run(const QString& in, const QString& out, QTextStream& print);
}
