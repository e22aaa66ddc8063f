#pragma once
#include "capture/Mark.h"
#include "capture/CaptureRelease.h"
#include "capture/SessionPorts.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QScreen>

#include <memory>
#include <optional>

// The held key as the capture's caption names it.
struct KeyCaption {
    QString label = QStringLiteral("Alt");
    bool canToggle = false;
};

// One capture from trigger-key down to delivered figure and text. One instance on the GUI thread.
// Key up hands a snapshot to a release task, so the next capture may start while one is delivered.
class PointSession : public QObject {
    Q_OBJECT
public:
    explicit PointSession(std::shared_ptr<const SessionPorts> ports, QObject* parent = nullptr);
    ~PointSession() override;

    void start();
    void keepWarm();

    // The trigger key's three events (wired by start()).
    void begin();
    void finish();
    void cancel();
    // A modifier trigger's arming time: the frozen frame is grabbed and the panel made ready from its
    // start, so that both are there when the capture begins; an arming that ends without a capture
    // drops them unseen.
    void arm();
    void disarm();

    // Who may capture: anyone once offline is confirmed, otherwise only a signed-in user.
    static bool mayCapture(bool offlineConfirmed, bool signedIn) { return offlineConfirmed || signedIn; }

    // The HUD caption without the offline notice.
    using Translate = std::function<QString(const QString&)>;
    static QString hint(const Translate& L, bool listening, MarkShape shape, const KeyCaption& key = {});

    // Marks while held.
    void addMark(const QRectF& rect, const QList<QPointF>& stroke);
    void undoMark();
    void redoMark();
    void clearMarks();
    void marksChanged();
    QJsonArray boxes(const QList<Mark>& marks, QSizeF points, double pxPerPt) const;
    void numberFigure();

    using LastFigure = FigurePort::LastFigure;

    // Read-only views for the application and tests.
    bool active() const { return overlay_ != nullptr; }
    const QList<Mark>& marks() const { return marks_; }
    const QList<Mark>& redoMarks() const { return redoMarks_; }
    qint64 figure() const { return figure_; }
    bool breakLine() const { return breakLine_; }
    qint64 generation() const { return session_; }
    std::optional<LastFigure> lastFigure() const { return lastFigure_; }
    std::optional<QString> cloudSkip() const { return cloudSkip_; }
    bool recording() const { return recording_; }
    CaptureOverlay* overlay() const { return overlay_.get(); }
    // Resolves when every release task started so far has ended (tests and orderly shutdown).
    int releasesRunning() const { return releasesRunning_; }

signals:
    void released();  // a release task reached its end

private:
    static QCoro::Task<> release(std::shared_ptr<const SessionPorts> ports, Release r, QPointer<PointSession> self);
    static std::function<void(const LastFigure&)> noteFigure(QPointer<PointSession> self);
    Release handOver(const QDateTime& releasedAt);

    bool askMic();
    void showFrame(QFuture<QImage> capture, CaptureOverlay* panel);
    QFuture<QImage> frozenFrame(CaptureOverlay* panel);
    void wireStream(bool offline);
    void wireOverlay(bool offline);
    void wireOutputLanguage(CaptureOverlay* panel);
    QString caption(bool offline, MarkShape shape) const;
    QFuture<QByteArray> renderLater(const QList<Mark>& marks) const;
    QSizeF points() const;
    double pxPerPt() const;

    std::shared_ptr<const SessionPorts> ports_;
    std::unique_ptr<CaptureOverlay> overlay_;
    QPointer<QScreen> screen_;
    QList<Mark> marks_;
    QList<Mark> redoMarks_;
    std::optional<QFuture<QImage>> grab_;
    std::shared_ptr<bool> maskingFailed_;  // with a masked grab
    struct Ahead {
        QPointer<QScreen> screen;
        QFuture<QImage> frame;
        std::unique_ptr<CaptureOverlay> panel;  // never shown; the capture takes it
    };
    std::optional<Ahead> ahead_;  // the frame grabbed while the trigger arms
    std::optional<CapturePlace> place_;
    bool recording_ = false;
    std::optional<QUuid> updateWork_;
    std::shared_ptr<CaptureStream> cloud_;
    std::optional<QString> cloudSkip_;
    QString outputLanguage_;
    QString defaultOutputLanguage_;
    std::optional<Release::Drawn> drawn_;
    qint64 figure_ = 1;
    bool breakLine_ = false;
    std::optional<LastFigure> lastFigure_;
    QHash<qint64, QString> markText_;
    qint64 session_ = 0;
    std::optional<qint64> questionID_;
    DestinationCheck destination_;
    std::optional<QDateTime> lastUsed_;
    QDateTime lastWarm_;
    QDateTime pressedAt_;
    std::optional<double> previewAt_;
    bool previewing_ = false;
    bool offline_ = false;  // as read at this key down
    int releasesRunning_ = 0;
};
