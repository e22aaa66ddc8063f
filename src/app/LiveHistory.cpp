#include "app/LiveHistory.h"

#include "base/FutureOn.h"
#include "base/PointLog.h"
#include "base/ShotFolder.h"
#include "history/PointHistory.h"
#include "history/PointImageName.h"
#include "platform/WorkerPool.h"
#include "shots/ShotLedger.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

QString LiveHistory::shotsFolder() { return ShotFolder::path(); }
QString LiveHistory::imagePrefix() { return PointImageName::prefix(); }
void LiveHistory::savedShot(const QString& path) { ShotLedger::shared().add(path); }
namespace {
// One thread: records reach the file in the order their captures ended.
WorkerPool::Kept writer(QStringLiteral("history-write"), 1);
}  // namespace

QFuture<void> LiveHistory::saveRecord(const QJsonObject& record, const QString& audio) {
    QFuture<std::optional<bool>> stored = QtConcurrent::run(&writer(), [record, audio, figures = shotsFolder()] {
        return PointHistory::store(record, audio, figures);
    });
    FutureOn::then(QCoreApplication::instance(), stored, [](std::optional<bool> successful) {
        if (successful) PointHistory::announce(*successful);
    });
    return QFuture<void>(stored);
}
void LiveHistory::log(const QString& line) { PointLog::write(line); }
QString LiveHistory::version() { return QStringLiteral(VORNTIDE_VERSION); }
