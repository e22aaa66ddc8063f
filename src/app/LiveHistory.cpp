#include "app/LiveHistory.h"

#include "base/PointLog.h"
#include "base/ShotFolder.h"
#include "history/PointHistory.h"
#include "history/PointImageName.h"
#include "shots/ShotLedger.h"

QString LiveHistory::shotsFolder() { return ShotFolder::path(); }
QString LiveHistory::imagePrefix() { return PointImageName::prefix(); }
void LiveHistory::savedShot(const QString& path) { ShotLedger::shared().add(path); }
void LiveHistory::saveRecord(const QJsonObject& record, const QString& audio) { PointHistory::save(record, audio, shotsFolder()); }
void LiveHistory::log(const QString& line) { PointLog::write(line); }
QString LiveHistory::version() { return QStringLiteral(VORNTIDE_VERSION); }
