#pragma once
// What happens to a capture after key up: the figure, its paste, the cloud text, the claim on a
// durable result, the answer to an agent or the text paste, and the record. It works from a snapshot
// and never reads the session again, so the next capture may start while this one is delivered.
#include "capture/Mark.h"
#include "capture/SessionPorts.h"

#include <QDateTime>
#include <QFuture>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QScreen>

#include <functional>
#include <memory>
#include <optional>

// What key up hands over.
struct Release {
    // The figure drawn ahead of key up for these marks; empty bytes when there is none.
    struct Drawn {
        QList<Mark> marks;
        QFuture<QByteArray> image;
    };
    std::optional<QUuid> work;
    QList<Mark> marks;
    QJsonArray payload;
    QPointer<QScreen> screen;
    std::optional<Drawn> drawn;
    std::optional<QFuture<QImage>> grab;
    // Whether the grab's image is null because masking failed (set once the grab is done).
    std::shared_ptr<const bool> maskingFailed;
    qint64 figure = 1;
    QString outputLanguage;
    std::shared_ptr<CaptureStream> stream;
    std::optional<qint64> question;
    QDateTime releasedAt;
    std::optional<CaptureTake> take;
    std::optional<CapturePlace> place;
    DestinationCheck destination;
    std::optional<QString> skip;
    bool breakLine = false;
    bool translationRequested = false;
    QString previewNote;
};

class CaptureRelease {
public:
    using LastFigure = FigurePort::LastFigure;
    using Log = std::function<void(const QString&)>;
    // How long a paste waits for our own menu, opened meanwhile, to close.
    static constexpr qint64 kOwnMenuWaitMs = 15000;

    // Runs every step to the end and gives the update work item back on every path. `figurePasted`
    // hears of a figure just before its paste, so the next capture can number after it.
    static QCoro::Task<> run(std::shared_ptr<const SessionPorts> ports, Release r,
                             std::function<void(const LastFigure&)> figurePasted);

    // The name actually written in the screenshot folder; nothing (and a log line) when it could not be.
    static std::optional<QString> save(HistoryPort& history, const QByteArray& png);
    // The hand-over of a pasted figure; none when it was not pasted. The log line names the times
    // from `releasedAt` to the keystroke and to the target taking the figure.
    static QCoro::Task<std::optional<DeliveryPort::Handover>> deliverImage(DeliveryPort& delivery, QByteArray png,
                                                                           DestinationCheck destination, Log log,
                                                                           QDateTime releasedAt);
    struct TextDelivery {
        QString text;
        bool pasted = false;
        std::optional<DeliveryPort::Handover> handover;  // with pasted
    };
    static QCoro::Task<TextDelivery> deliverText(DeliveryPort& delivery, QString text, std::optional<QByteArray> image,
                                                 bool pastedImage, DestinationCheck destination, Log log);

    // The cloud text of a capture, with the user told when there will be none and why.
    struct Words {
        QString text, how, raw, path;
        std::optional<QString> fallback;
    };
    // The note that the service is at work waits for `noteAfter` (the figure's paste).
    static QCoro::Task<Words> words(const SessionPorts& ports, std::optional<CaptureTake> audio, QJsonArray boxes,
                                    QScreen* screen, std::shared_ptr<CaptureStream> stream, std::optional<QString> skip,
                                    QString outputLanguage, QFuture<void> noteAfter = {});

private:
    CaptureRelease(std::shared_ptr<const SessionPorts> ports, Release r);

    QCoro::Task<> steps(std::function<void(const LastFigure&)> figurePasted);
    QCoro::Task<bool> figure();
    void endWithoutImage();
    QCoro::Task<> pasteFigure(std::function<void(const LastFigure&)> figurePasted);
    QCoro::Task<> spot();
    QCoro::Task<> cloudText(QFuture<void> noteAfter);
    bool claim();
    void fix();
    void answer();
    QCoro::Task<> pasteText();
    void complete();
    void keep(const QString& pasted, bool sent, bool translated);
    void failed(const QString& step, std::exception_ptr error);
    Log log() const;

    QJsonObject record(const QString& pasted, bool sent, bool translated) const;
    QString logLine(const QString& pasted) const;

    std::shared_ptr<const SessionPorts> ports_;
    const SessionPorts& p_;
    Release r_;
    std::optional<QByteArray> png_;
    std::optional<QString> imageName_;
    bool imagePasted_ = false;
    QDateTime imageAt_;
    std::optional<QDateTime> textAt_;  // when the text's paste went out; the record's time otherwise
    QJsonObject spot_;
    Words words_;
    bool claimed_ = false;     // the durable result is ours to paste, and its paste must be marked done
    QString fixed_;            // the cloud text after learned fixes (untouched when translated)
    bool translated_ = false;  // asked for another language and got text back in it
};
