// The setup and help views are checked against their Simplified-Chinese texts: the interface language is
// settled once per process, so it is chosen before any test runs.
#include <QByteArray>
#include <QtGlobal>

namespace {
const bool chosen = [] {
    qputenv("DUZIVO_LANG", QByteArray("zh-Hans"));
    return true;
}();
}
