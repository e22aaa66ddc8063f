// Figure numbering: a readable input box decides by its own labels, an unreadable one continues the
// last capture's count for fifteen minutes, and otherwise numbering starts at 1.
#include "capture/PointText.h"
#include "checks/reliability/ReliabilityRun.h"

namespace {

PointText::Last last(qint64 n, const QDateTime& at, const QString& app) {
    PointText::Last l;
    l.n = n;
    l.at = at;
    l.app = app;
    return l;
}

void checks(ReliabilityRun& run) {
    const QDateTime now = QDateTime::currentDateTime();
    const QString a = QStringLiteral("A");
    const PointText::Next empty = PointText::nextFigure(QString(), last(3, now, a), a, now);
    run.check(empty == PointText::Next{1, false}, "empty input box restarts at figure 1");
    const PointText::Next readable = PointText::nextFigure(QStringLiteral("图2\n① x"), std::nullopt, a, now);
    run.check(readable == PointText::Next{3, true}, "readable box continues its largest figure");
    const PointText::Next across =
        PointText::nextFigure(std::nullopt, last(1, now, QStringLiteral("Vorn Tide")), QStringLiteral("Safari"), now.addSecs(300));
    run.check(across == PointText::Next{2, false}, "unreadable box continues last figure across apps without blank lines");
    const PointText::Next stale = PointText::nextFigure(std::nullopt, last(4, now, a), a, now.addSecs(901));
    run.check(stale.n == 1, "stale last figure restarts at 1");
}

}  // namespace

namespace ReliabilityFamilies {
QCoro::Task<> figureNumbers(ReliabilityRun& run) {
    checks(run);
    co_return;
}
}
