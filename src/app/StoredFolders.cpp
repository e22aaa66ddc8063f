#include "app/StoredFolders.h"

#include "account/License.h"
#include "base/Paths.h"
#include "base/PointLog.h"
#include "base/ShotFolder.h"
#include "history/PointHistory.h"
#include "platform/PrivateFile.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent>

namespace StoredFolders {
namespace {
constexpr std::chrono::seconds leftoverAge{60};
}

QStringList all() {
    const QString history = PointHistory::dir();
    QStringList folders{Paths::config(),
                        Paths::support(),
                        License::dir(),
                        QFileInfo(PointLog::file()).absolutePath(),
                        Paths::cacheHome() + "/Dovrin",
                        Paths::cacheHome() + "/Dovrin/thumbs",
                        history,
                        history + "/raw",
                        history + "/audio",
                        ShotFolder::path()};
    // One result journal per account.
    const QString results = history + "/credit-results";
    for (const QString& account : QDir(results).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        folders << results + "/" + account;
    folders.removeDuplicates();
    return folders;
}

void clearLeftovers() {
    QtConcurrent::run([folders = all()] {
        int removed = 0;
        for (const QString& folder : folders) removed += PrivateFile::removeLeftovers(folder, leftoverAge);
        if (removed > 0) PointLog::write(QStringLiteral("清掉 %1 个中断写入留下的临时文件").arg(removed));
    });
}
}  // namespace StoredFolders
