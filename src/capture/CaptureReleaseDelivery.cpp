// Putting a capture's result where the user wants it: the figure file, the figure paste once the
// modifier keys are up, the text paste after it, and the clipboard when pasting is no longer safe.
#include "capture/CaptureRelease.h"

#include "base/FreeName.h"
#include "base/StoredFile.h"

#include <QDir>
#include <QFile>
#include <qcoro/qcorotimer.h>

#include <chrono>

namespace {
constexpr std::chrono::milliseconds poll{10};

QCoro::Task<qint64> waitForModifiers(DeliveryPort& d, qint64 limitMs) {
    const qint64 start = d.keyClockMs();
    while (d.keyClockMs() - start < limitMs && d.modifiersHeld()) co_await QCoro::sleepFor(poll);
    co_return d.keyClockMs() - start;
}

// Our own menu, opened meanwhile, would take the keystroke: wait until it has closed and the
// target has the keyboard back, for a while. True when it is closed.
QCoro::Task<bool> untilOwnMenuClosed(DeliveryPort& d, const CaptureRelease::Log& log) {
    if (!d.ownMenuOpen()) co_return true;
    log(QStringLiteral("等本程序菜单关上再贴"));
    const qint64 start = d.keyClockMs();
    while (d.ownMenuOpen() && d.keyClockMs() - start < CaptureRelease::kOwnMenuWaitMs) co_await QCoro::sleepFor(poll);
    co_return !d.ownMenuOpen();
}

QString stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")); }

QString trimNewlines(QString t) {
    while (!t.isEmpty() && (t.front() == '\n' || t.front() == '\r')) t.remove(0, 1);
    while (!t.isEmpty() && (t.back() == '\n' || t.back() == '\r')) t.chop(1);
    return t;
}
}

std::optional<QString> CaptureRelease::save(HistoryPort& h, const QByteArray& png) {
    const QString folder = h.shotsFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        h.log(QStringLiteral("没存图: 截图文件夹不可用 %1").arg(folder));
        return std::nullopt;
    }
    const QString base = h.imagePrefix() + stamp();
    // Two captures within one second get " 2", " 3"…: the file takes its name only when it is free.
    // Not synced: the file stands between key up and the paste.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const QString name = FreeName::pick(folder, base, QStringLiteral("png"));
        const QString path = folder + "/" + name;
        const StoredFile::Made made = StoredFile::create(path, png, StoredFile::Mode::userFile, StoredFile::Sync::later);
        if (made == StoredFile::Made::ok) {
            h.savedShot(path);
            return name;
        }
        if (made == StoredFile::Made::failed) break;
    }
    h.log(QStringLiteral("没存图: 写不进 %1").arg(folder));
    return std::nullopt;
}

QCoro::Task<std::optional<DeliveryPort::Handover>> CaptureRelease::deliverImage(DeliveryPort& d, QByteArray png,
                                                                                DestinationCheck destination, Log log,
                                                                                QDateTime releasedAt) {
    const qint64 waited = co_await waitForModifiers(d, 2000);
    const bool held = d.modifiersHeld();
    const bool menuClosed = co_await untilOwnMenuClosed(d, log);
    const DestinationNow now = co_await destination();
    if (!menuClosed) {
        log(QStringLiteral("没贴图: 本程序菜单一直开着, 前台 %1").arg(now.app));
        co_return std::nullopt;
    }
    if (held) {
        log(QStringLiteral("没贴图: 修饰键 %1ms 还没松开, 前台 %2").arg(waited).arg(now.app));
        co_return std::nullopt;
    }
    if (now.changed) {
        log(QStringLiteral("没贴图: %1变了, 前台 %2").arg(*now.changed, now.app));
        co_return std::nullopt;
    }
    const std::optional<DeliveryPort::Handover> handed = co_await d.pasteImage(png);
    if (!handed) {
        log(QStringLiteral("没贴图: 上次贴的按键目标还没接, 前台 %1").arg(now.app));
        co_return std::nullopt;
    }
    const QString taken = handed->takenAt ? QStringLiteral("目标取图 %1ms").arg(releasedAt.msecsTo(*handed->takenAt))
                          : handed->unanswered ? QStringLiteral("目标没接按键")
                                               : QStringLiteral("目标没来取图");
    log(QStringLiteral("已发贴图按键: 前台 %1, 等修饰键 %2ms, 松手到按键 %3ms, 到%4")
            .arg(now.app)
            .arg(waited)
            .arg(releasedAt.msecsTo(handed->keyAt))
            .arg(taken));
    co_return handed;
}

QCoro::Task<CaptureRelease::TextDelivery> CaptureRelease::deliverText(DeliveryPort& d, QString text,
                                                                      std::optional<QByteArray> image, bool pastedImage,
                                                                      DestinationCheck destination, Log log) {
    co_await waitForModifiers(d, 400);
    const bool menuClosed = co_await untilOwnMenuClosed(d, log);
    const DestinationNow now = co_await destination();
    bool lastUnanswered = false;
    if (menuClosed && !now.changed && (!image || pastedImage)) {
        const std::optional<DeliveryPort::Handover> handed = co_await d.pasteText(text, image);
        // Its own keystroke unanswered: the text waits on the clipboard, as when it was not pasted.
        if (handed && handed->unanswered) log(QStringLiteral("贴字按键目标没接: 文字留在剪贴板"));
        if (handed) co_return TextDelivery{text, !handed->unanswered, handed};
        lastUnanswered = true;  // the figure's keystroke, or a capture's before
    }
    const QString t = trimNewlines(text);
    const QString why = !menuClosed         ? QStringLiteral("本程序菜单一直开着")
                        : lastUnanswered   ? QStringLiteral("上次贴的按键目标还没接")
                                           : QStringLiteral("%1变了").arg(now.changed.value_or(QStringLiteral("图没贴")));
    log(QStringLiteral("没贴字: %1, 已发贴图按键 %2").arg(why, pastedImage ? QStringLiteral("true") : QStringLiteral("false")));
    d.hold(image, t);
    co_return TextDelivery{t, false, std::nullopt};
}
