/*
 * Connects the function slots of a SessionPorts object to the code that draws, numbers and records
 * captures. live makes the object and passes it through the two wire functions, which fill it with
 * lambdas that capture nothing and so depend on no local object. Most of them only forward;
 * nextFigure also converts types in both directions.
 */
#include "capture/SessionWiring.h"

#include "capture/CaptureGeometry.h"
#include "capture/FigureLang.h"
#include "capture/PointImage.h"
#include "capture/PointText.h"
#include "history/PointHistory.h"
#include "history/PointLog.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::optional<quint32> displayIndex(QScreen* screen) {
    // indexOf gives -1 for a screen that is no longer in the list, which becomes an empty index.
    const int i = QGuiApplication::screens().indexOf(screen);
    return i < 0 ? std::nullopt : std::optional<quint32>(quint32(i));
}

void wireFigure(SessionPorts& p) {
    p.render = [](const QImage& image, QSizeF points, const QList<Mark>& marks, qint64 figure, const QString& lang) {
        PointImage::Options o;
        o.figure = figure;
        o.language = lang;
        return PointImage::make(image, points, marks, o);
    };
    p.figureLabel = [](const QString& lang, qint64 n) { return FigureLang::figureLabel(n, lang); };
    p.currentLanguage = [] { return FigureLang::current(); };
    p.tr = [](const QString& source) { return FigureLang::ui(source); };
    p.cropRect = [](QSizeF points, const QList<Mark>& marks) { return PointImage::cropRect(points, marks); };
    p.nextFigure = [](const std::optional<QString>& focused, const std::optional<SessionPorts::LastFigure>& last,
                      const std::optional<QString>& app, const QDateTime& now) {
        // The port has its own type for the last capture, copied here field by field; a missing
        // one stays missing, so counting can start at 1.
        std::optional<PointText::Last> l;
        if (last) l = PointText::Last{last->n, last->at, last->app};
        const PointText::Next next = PointText::nextFigure(focused, l, app, now);
        return std::pair<qint64, bool>(next.n, next.breakLine);
    };
    p.spot = [](const QImage& full, QScreen* screen, const QList<Mark>& marks) {
        // The size passed on is in device-independent units, and the screen must not be null
        // because it is dereferenced here.
        return CaptureGeometry::spot(full, QSizeF(screen->geometry().size()), displayIndex(screen), marks);
    };
}

void wireHistory(SessionPorts& p) {
    p.saveRecord = [](const QJsonObject& record, const QString& audio) { PointHistory::save(record, audio); };
    p.log = [](const QString& line) { PointLog::write(line); };
}
}

namespace SessionWiring {
std::shared_ptr<SessionPorts> live() {
    auto p = std::make_shared<SessionPorts>();
    wireFigure(*p);
    wireHistory(*p);
    return p;
}
}
