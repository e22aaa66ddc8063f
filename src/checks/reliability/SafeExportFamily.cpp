// The export of a screenshot hands out a separate, masked copy and never the user's file: the copy
// differs from the source, the source is untouched, an unchanged file reuses its copy, a file that
// fails the check exports nothing, and only an export with redaction switched off hands out the file.
#include "checks/reliability/ReliabilityRun.h"
#include "shots/ExportCache.h"

#include <QFile>
#include <QFileInfo>

namespace {
std::optional<QByteArray> readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

QString unreadable(const QString& path) { return QStringLiteral("The file “%1” couldn’t be opened.").arg(QFileInfo(path).fileName()); }
QString unwritable(const QString& path) { return QStringLiteral("The file “%1” couldn’t be saved.").arg(QFileInfo(path).fileName()); }

// Checks 2 to 4, on the first export's copy; false when the block must end.
QCoro::Task<bool> theCopy(ReliabilityRun& run, QString copy) {
    const FixtureBlock::Fixture& fixture = *run.block->fixture;
    const std::optional<QByteArray> exported = readAll(copy);
    if (!exported) co_return run.block->fail(unreadable(copy));
    run.check(*exported != fixture.png, "export bytes are redacted");
    const std::optional<QByteArray> source = readAll(fixture.file);
    if (!source) co_return run.block->fail(unreadable(fixture.file));
    run.check(*source == fixture.png, "source image is untouched");
    const QStringList sources(fixture.file);
    const std::optional<QStringList> again = co_await ShotExport::cache().prepare(sources);
    run.check(again && !again->isEmpty() && again->first() == copy, "unchanged image reuses checked export");
    co_return true;
}
}  // namespace

namespace ReliabilityFamilies {
QCoro::Task<> safeExport(ReliabilityRun& run) {
    FixtureBlock& block = *run.block;
    if (!block.fixture) co_return;
    const QString source = block.fixture->file;
    const QStringList sources(source);
    const std::optional<QStringList> first = co_await ShotExport::cache().prepare(sources);
    run.check(first && first->size() == 1 && first->first() != source, "export uses a separate checked file");
    if (first && !first->isEmpty() && !co_await theCopy(run, first->first())) co_return;

    const QString broken = block.file("broken.png");
    QFile file(broken);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write("not an image") != 12 || !file.flush()) {
        block.fail(unwritable(broken));
        co_return;
    }
    file.close();
    const QStringList brokenOnly(broken);
    const std::optional<QStringList> refused = co_await ShotExport::cache().prepare(brokenOnly);
    run.check(!refused, "failed safety check cannot export original");
    const std::optional<QStringList> plain = co_await ShotExport::exportable(sources, false);
    run.check(plain == sources, "explicitly disabled redaction preserves original export");
}
}  // namespace ReliabilityFamilies
