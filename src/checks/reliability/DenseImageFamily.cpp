// A full 5K screen of addresses is masked completely (every row found, nothing readable after), and a
// copy and a drag asking for the same file at once are served by one safe export.
#include "base/Typo.h"
#include "checks/reliability/ReliabilityRun.h"
#include "shots/ExportCache.h"
#include "shots/Redactor.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace {
// 38 rows "Synthetic test row i: <address> verification" in the system font at 46 px, rows 70 px
// apart from 60 px above the bottom edge.
QImage denseScreen() {
    QImage image(5120, 2880, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(Typo::font(QString(), 46, QFont::Normal));
    for (int i = 0; i < 38; ++i)
        painter.drawText(QPointF(70, image.height() - (60 + 70 * i)),
                         QStringLiteral("Synthetic test row %1: dense@example.test verification").arg(i));
    painter.restore();
    return image;
}

void masking(ReliabilityRun& run, const QImage& image) {
    const std::optional<Redactor::Masked> first = image.isNull() ? std::nullopt : Redactor::checked(image);
    if (!first) return run.check(false, "dense 5K image can be safely checked");
    run.check(first->count > 37, "dense 5K image detects every synthetic email");
    const std::optional<Redactor::Masked> second = Redactor::checked(first->image);
    run.check(second && second->count == 0, "dense 5K image has no recognizable email after redaction");
}
}  // namespace

namespace ReliabilityFamilies {
QCoro::Task<> denseImage(ReliabilityRun& run) {
    FixtureBlock& block = *run.block;
    const QImage image = denseScreen();
    masking(run, image);
    const QString dense = block.file("dense.png");
    if (!image.save(dense, "PNG")) {
        block.fail(QStringLiteral("The file “%1” couldn’t be saved.").arg(QFileInfo(dense).fileName()));
        co_return;
    }
    // Both started before either is awaited: the second finds the first one's check running.
    const QStringList files(dense);
    QCoro::Task<std::optional<QStringList>> copy = ShotExport::cache().prepare(files);
    QCoro::Task<std::optional<QStringList>> drag = ShotExport::cache().prepare(files);
    const std::optional<QStringList> copied = co_await std::move(copy);
    const std::optional<QStringList> dragged = co_await std::move(drag);
    run.check(copied && dragged && copied->size() == 1 && copied == dragged, "copy and drag warmup share one safe export");
}
}  // namespace ReliabilityFamilies
