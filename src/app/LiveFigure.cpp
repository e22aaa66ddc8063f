#include "app/LiveFigure.h"

#include "base/PointLog.h"
#include "base/Prefs.h"
#include "base/TaskFuture.h"
#include "base/Toast.h"
#include "capture/CaptureGeometry.h"
#include "capture/FigureLang.h"
#include "capture/MarkReader.h"
#include "capture/PointImage.h"
#include "capture/PointOverlay.h"
#include "capture/PointText.h"
#include "platform/ScreenGrab.h"
#include "shots/PrivacyPreparationHint.h"
#include "shots/Redactor.h"
#include "shots/ShotExport.h"

#include <QGuiApplication>
#include <QMutex>
#include <QScreen>

namespace {
std::optional<quint32> displayIndex(QScreen* screen) {
    const int i = QGuiApplication::screens().indexOf(screen);
    return i < 0 ? std::nullopt : std::optional<quint32>(quint32(i));
}
}

QList<quint64> LiveFigure::ownWindows() {
    QWidget* panel = Toast::shared().panel();
    return panel ? QList<quint64>{quint64(panel->winId())} : QList<quint64>();
}

bool LiveFigure::ownWindowsShown() {
    const QWidget* panel = Toast::shared().panel();
    return panel && panel->isVisible();
}

std::unique_ptr<CaptureOverlay> LiveFigure::makeOverlay(QScreen* screen) { return std::make_unique<PointOverlay>(screen); }

QFuture<QImage> LiveFigure::grabScreen(QScreen* screen, QList<quint64> excluding) {
    return ScreenGrab::capture(screen, excluding);
}

bool LiveFigure::redactSecrets() { return Prefs::redactSecrets(); }

namespace {
// Why a scan gave nothing, written on the scan thread and read on the GUI thread once the scan is over
// or its time is up (then the scan may still be running).
struct Failure {
    QMutex lock;
    QString why;
};

// The frozen frame through the masking gate: nothing when masking fails, runs late or was switched off,
// and the log says which.
QCoro::Task<std::optional<QImage>> masked(QImage frame) {
    auto failure = std::make_shared<Failure>();
    std::function<std::optional<QImage>()> check = [frame, failure]() -> std::optional<QImage> {
        QString why;
        const auto m = Redactor::checked(frame, nullptr, &why);
        if (m) return m->image;
        QMutexLocker hold(&failure->lock);
        failure->why = why;
        return std::nullopt;
    };
    const double budget = ShotExport::readiness().budget();
    std::optional<QImage> image = co_await ShotExport::scanned<QImage>(check);
    if (!image) {
        QMutexLocker hold(&failure->lock);
        const QString why = !failure->why.isEmpty() ? failure->why
                            : Prefs::redactSecrets() ? QStringLiteral("no result within %1 s").arg(budget)
                                                     : QStringLiteral("masking was turned off");
        PointLog::write(QStringLiteral("隐私遮挡失败, 画面没有发出: %1").arg(why));
    }
    co_return image;
}
}  // namespace

QFuture<std::optional<QImage>> LiveFigure::mask(const QImage& frame) { return TaskFuture::of(masked(frame)); }

std::function<void()> LiveFigure::maskingHint(QScreen* screen) {
    if (!Prefs::redactSecrets() || !ShotExport::readiness().needsPreparation()) return {};
    auto hint = std::make_shared<PrivacyPreparationHint>(screen);
    return [hint] { hint->finish(); };
}

MarkShape LiveFigure::shape() { return Prefs::markShape(); }
void LiveFigure::setShape(MarkShape shape) { Prefs::setMarkShape(shape); }

std::optional<QString> LiveFigure::readMark(const QImage& frame, double pxPerPt, const Mark& mark) {
    return MarkReader::read(frame, pxPerPt, mark);
}

std::optional<QByteArray> LiveFigure::render(const QImage& frame, QSizeF points, const QList<Mark>& marks, qint64 figure,
                                             const QString& language) {
    PointImage::Options o;
    o.figure = figure;
    o.language = language;
    return PointImage::make(frame, points, marks, o);
}

QRectF LiveFigure::cropRect(QSizeF points, const QList<Mark>& marks) { return PointImage::cropRect(points, marks); }

QJsonObject LiveFigure::spot(const QImage& frame, QScreen* screen, const QList<Mark>& marks) {
    return CaptureGeometry::spot(frame, QSizeF(screen->geometry().size()), displayIndex(screen), marks);
}

QString LiveFigure::figureLabel(const QString& language, qint64 n) { return FigureLang::figureLabel(n, language); }

std::pair<qint64, bool> LiveFigure::nextFigure(const std::optional<QString>& focused, const std::optional<LastFigure>& last,
                                               const std::optional<QString>& app, const QDateTime& now) {
    std::optional<PointText::Last> l;
    if (last) l = PointText::Last{last->n, last->at, last->app};
    const PointText::Next next = PointText::nextFigure(focused, l, app, now);
    return {next.n, next.breakLine};
}
