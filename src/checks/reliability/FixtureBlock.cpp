/*
 * Ties a scratch folder's life to one object: folder_ is set only once mkdir succeeds, so empty
 * means nothing to remove.
 */
#include "checks/reliability/FixtureBlock.h"

#include "base/Paths.h"

#include <QDir>
#include <QUuid>

FixtureBlock::FixtureBlock() {
    const QString temp = Paths::privateTemp();
    if (temp.isEmpty()) {
        error_ = QStringLiteral("The private temporary folder could not be made safe.");
        return;
    }
    const QString path = temp + "/VizuVizuv-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (!QDir().mkdir(path)) {
        error_ = QStringLiteral("The folder “%1” couldn’t be created.").arg(path);
        return;
    }
    folder_ = path;
}

FixtureBlock::~FixtureBlock() {
    // An empty path makes QDir the working directory, which would be deleted here after a failed
    // constructor without this test.
    if (!folder_.isEmpty()) QDir(folder_).removeRecursively();
}

bool FixtureBlock::fail(const QString& why) {
    if (!error_) error_ = why;
    return false;
}
