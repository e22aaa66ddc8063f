#pragma once
#include "base/Clock.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

class QScreen;
class ToastPanel;

// One short message near the bottom of a screen, above everything, never taking the keyboard focus and
// letting clicks through. A new message replaces the one on screen at once (nothing is queued).
// Main thread only.
//
//   Toast::shared().show(L("已复制"), screen);            // 2.4 s
//   Toast::shared().show(text, screen, 90);
//   const auto mine = Toast::shared().messageID();       // remove it later only if still ours:
//   Toast::shared().hide(*mine);
class Toast : public QObject {
    Q_OBJECT
public:
    static Toast& shared();
    explicit Toast(Clock& clock = Clock::live());
    ~Toast() override;

    // Shows the text (already localised) centred on the screen, its bottom 36 px above the screen's
    // bottom edge, for `seconds`. No screen: nothing happens and the current message stays.
    void show(const QString& text, QScreen* screen, double seconds = 2.4);
    // Removes the current message now and forgets its identifier.
    void hide();
    // Removes the current message only if it is still the one with this identifier.
    void hide(const QUuid& owned);
    // The identifier of the message shown last; cleared by hide(), kept when a message times out.
    std::optional<QUuid> messageID() const { return messageID_; }

    // For tests and checks: the panel (null before the first message), its text and whether it shows.
    QWidget* panel() const;
    QString text() const;
    bool visible() const;

private:
    QPointer<ToastPanel> panel_;
    Clock& clock_;
    std::unique_ptr<Alarm> hideLater_;
    std::optional<QUuid> messageID_;
};
