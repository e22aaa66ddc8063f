#pragma once
// What the capture session needs of the rest of the program, in one place. The application wires the
// real services (SessionWiring); tests wire fakes, so every path of a capture can be driven in memory.
#include "capture/Mark.h"
#include "base/MarkShape.h"
#include "speech/PointStream.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QScreen;

// A finished recording.
struct CaptureTake {
    QString url;  // the audio file
    double seconds = 0;
    QString device;
    QString level;
};

// The cloud stream of one capture (streaming or durable path).
using CaptureStream = PointStream;

// The overlay of one capture: panel, canvas and heads-up display.
class CaptureOverlay {
public:
    virtual ~CaptureOverlay() = default;
    std::function<void(const QRectF&, const QList<QPointF>&)> onMark = [](const QRectF&, const QList<QPointF>&) {};
    std::function<void()> onUndo = [] {};
    std::function<void()> onRedo = [] {};
    std::function<void()> onClear = [] {};
    std::function<void(MarkShape)> onShape = [](MarkShape) {};
    // The user picked another output language (a raw code such as "en").
    std::function<void(const QString&)> onOutputLanguage = [](const QString&) {};

    virtual quint64 windowId() const = 0;
    virtual void show(const QImage& backdrop) = 0;  // frozen frame in, panel up without activation
    virtual void orderOut() = 0;
    virtual void setMarks(const QList<Mark>& marks) = 0;
    virtual void setShape(MarkShape shape) = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setListening(bool on) = 0;
    virtual void setHeard(const QString& text) = 0;
    virtual void setUndoRedo(bool canUndo, bool canRedo) = 0;
    virtual void pushLevel(float db) = 0;
    // The capture's output language and the ones the cloud stream offers (raw codes).
    virtual void setOutputLanguage(const QString&) {}
    virtual void setOutputLanguages(const QStringList&, bool /*resolved*/) {}
};

// Where the paste must land, as seen at key down: says what changed since, or nothing.
using DestinationCheck = std::function<std::optional<QString>()>;

struct SessionPorts {
    // Trigger key.
    std::function<void()> keyStart = [] {};
    std::function<void()> keyCancel = [] {};
    std::function<void()> keyEndForLimit = [] {};
    std::function<QString()> keyLabel = [] { return QStringLiteral("⌥"); };  // the held key's caption label
    std::function<bool()> keyCanToggle = [] { return false; };

    // The read-aloud recorder takes the trigger key while its panel is shown: key down and up go to it
    // instead of the capture (true when it took them), and every cancel reaches it too.
    std::function<bool()> readAloudDown = [] { return false; };
    std::function<bool()> readAloudUp = [] { return false; };
    std::function<void()> readAloudCancel = [] {};

    // Gates.
    std::function<bool()> restarting = [] { return false; };
    std::function<void(const QUuid&)> addWork = [](const QUuid&) {};
    std::function<void(const QUuid&)> removeWork = [](const QUuid&) {};
    std::function<bool()> offlineConfirmed = [] { return false; };
    std::function<bool()> signedIn = [] { return true; };
    std::function<void()> accountGate = [] {};
    std::function<bool()> screenAllowed = [] { return true; };
    std::function<void()> warm = [] {};
    enum class Mic { authorized, denied, undetermined };
    std::function<Mic()> micStatus = [] { return Mic::authorized; };
    std::function<void()> requestMic = [] {};

    // Messages and preferences.
    std::function<void(const QString&, QScreen*, double)> toast = [](const QString&, QScreen*, double) {};
    std::function<void()> hideToast = [] {};
    std::function<QString(const QString&)> L = [](const QString& s) { return s; };  // the interface-language lookup
    std::function<QString()> currentLanguage = [] { return QStringLiteral("zh-Hans"); };
    std::function<QString(const QString&, qint64)> figureLabel = [](const QString&, qint64 n) {
        return QStringLiteral("图%1").arg(n);
    };
    std::function<MarkShape()> shape = [] { return MarkShape::box; };
    std::function<void(MarkShape)> setShape = [](MarkShape) {};
    std::function<bool()> redactSecrets = [] { return false; };
    std::function<QString()> version = [] { return QStringLiteral("0"); };

    // Context.
    struct Place {
        QString app;
        QJsonObject json;
    };
    std::function<std::optional<Place>()> whereabouts = [] { return std::nullopt; };
    std::function<DestinationCheck()> destination = [] { return [] { return std::optional<QString>(); }; };
    std::function<std::optional<QString>()> focusedText = [] { return std::nullopt; };
    // (figure number, new paragraph) from the focused box's text, or from the last figure of this session.
    struct LastFigure {
        qint64 n = 0;
        QDateTime at;
        std::optional<QString> app;
    };
    std::function<std::pair<qint64, bool>(const std::optional<QString>&, const std::optional<LastFigure>&,
                                          const std::optional<QString>&, const QDateTime&)>
        nextFigure = [](const auto&, const auto&, const auto&, const auto&) { return std::pair<qint64, bool>(1, false); };
    std::function<QString()> frontAppName = [] { return QStringLiteral("?"); };

    // Agent question.
    std::function<std::optional<qint64>()> pendingQuestion = [] { return std::nullopt; };
    struct Answer {
        QByteArray image;
        QString text, raw;
        QByteArray marks;
    };
    std::function<bool(qint64, const Answer&)> answerQuestion = [](qint64, const Answer&) { return false; };
    std::function<void(qint64)> failQuestion = [](qint64) {};

    // Speech.
    std::function<bool()> canOpenStream = [] { return true; };  // a token is stored and not refused
    // The result journal kept this durable operation's result, so the records page can recover it.
    std::function<bool(const QUuid&)> journalHolds = [](const QUuid&) { return false; };
    std::function<bool()> tokenRefused = [] { return false; };
    std::function<std::shared_ptr<CaptureStream>(const std::optional<Place>&, const QString&, const QUuid&)> openStream =
        [](const std::optional<Place>&, const QString&, const QUuid&) { return nullptr; };
    std::function<bool(std::function<void(const QString&)> onHeard, std::function<void(float)> onLevel,
                       std::function<void(const QByteArray&)> cloud)>
        recorderStart = [](auto, auto, auto) { return false; };
    std::function<std::optional<CaptureTake>()> recorderStop = [] { return std::nullopt; };
    std::function<void()> recorderDiscard = [] {};
    std::function<QDateTime()> recorderStartedAt = [] { return QDateTime::currentDateTime(); };

    // Screen, overlay and figure.
    // Our other windows that must not appear in a frozen frame (the shared toast panel).
    std::function<QList<quint64>()> ownWindows = [] { return QList<quint64>(); };
    std::function<std::unique_ptr<CaptureOverlay>(QScreen*)> makeOverlay = [](QScreen*) { return nullptr; };
    // The frozen frame without our own windows; a null image when the grab failed. Never cancelled.
    std::function<QFuture<QImage>(QScreen*, QList<quint64> excluding)> grabScreen = [](QScreen*, QList<quint64>) {
        return QtFuture::makeReadyFuture(QImage());
    };
    // Privacy masking of the figure's source, started on the GUI thread; nothing when it must not leave.
    // Unwired, nothing leaves.
    std::function<QFuture<std::optional<QImage>>(const QImage&)> mask = [](const QImage&) {
        return QtFuture::makeReadyFuture(std::optional<QImage>());
    };
    // Shows that masking is still being prepared while the figure waits for it; the returned function
    // takes the hint away. Empty when no hint is due.
    std::function<std::function<void()>(QScreen*)> maskingHint = [](QScreen*) { return std::function<void()>(); };
    std::function<std::optional<QString>(const QImage&, double pxPerPt, const Mark&)> readMark =
        [](const QImage&, double, const Mark&) { return std::nullopt; };
    std::function<std::optional<QByteArray>(const QImage&, QSizeF, const QList<Mark>&, qint64, const QString&)> render =
        [](const QImage&, QSizeF, const QList<Mark>&, qint64, const QString&) { return std::nullopt; };
    std::function<QRectF(QSizeF, const QList<Mark>&)> cropRect = [](QSizeF p, const QList<Mark>&) { return QRectF(QPointF(), p); };
    std::function<QJsonObject(const QImage&, QScreen*, const QList<Mark>&)> spot = [](const QImage&, QScreen*, const QList<Mark>&) {
        return QJsonObject();
    };
    std::function<QString()> shotsFolder = [] { return QString(); };
    std::function<QString()> imagePrefix = [] { return QStringLiteral("圈来讲 "); };
    // A figure was written at this path (the screenshot folder keeps track of its own files).
    std::function<void(const QString&)> savedShot = [](const QString&) {};

    // Delivery.
    std::function<bool()> modifiersHeld = [] { return false; };
    std::function<void(const QByteArray&)> pasteImage = [](const QByteArray&) {};
    std::function<void(const QString&, const std::optional<QByteArray>&)> pasteText = [](const QString&, const std::optional<QByteArray>&) {};
    std::function<void(const std::optional<QByteArray>&, const QString&)> hold = [](const std::optional<QByteArray>&, const QString&) {};
    std::function<QString(const QString&)> applyFixes = [](const QString& s) { return s; };
    std::function<void(const QString&, double)> watchEdits = [](const QString&, double) {};

    // History and log.
    std::function<void(const QJsonObject&, const QString&)> saveRecord = [](const QJsonObject&, const QString&) {};
    std::function<void(const QString&)> log = [](const QString&) {};
};
