#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QSystemTrayIcon;
class ShotPanelView;
class ShotPreview;
class ShotStore;
class ShotWindow;
struct InputEvent;

// The tray icon's screenshot panel: a left click drops it under the icon (above it when the tray is
// at the bottom), a second click, Esc or a click elsewhere closes it. While it shows it takes the
// keyboard: Space previews the last pick (else the shot under the pointer, else the newest) and
// Esc hides the preview first. GUI thread only; the application has one.
class ShotBar : public QObject {
    Q_OBJECT
public:
    explicit ShotBar(ShotStore& store, QObject* parent = nullptr);
    ~ShotBar() override;

    // Builds the panel; `icon` may be null (no tray: the panel hangs from the screen's top right).
    void start(QSystemTrayIcon* icon);
    void toggle();
    void close();
    // Sizes the panel to its content and puts it under the icon.
    void place();
    void togglePreview();
    bool visible() const;
    ShotPanelView* view() const { return view_; }
    QWidget* panel() const;

    // The sign-in gate before the panel opens: false when it sent the user to sign in instead.
    std::function<bool()> mayOpen = [] { return true; };
    std::function<void()> openMain = [] {};

    // Where a panel of `size` goes for an icon at `icon` within `available`: centred under the icon 6 px
    // below it, x kept 8 px inside; above the icon when there is no room below.
    static QRect placement(const QRect& icon, const QSize& size, const QRect& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void outsideClick(const InputEvent& event);
    QRect iconRect() const;

    ShotStore& store_;
    QPointer<QSystemTrayIcon> icon_;
    ShotWindow* window_ = nullptr;
    ShotPanelView* view_ = nullptr;
    ShotPreview* preview_ = nullptr;
    QMetaObject::Connection clicks_;
};
