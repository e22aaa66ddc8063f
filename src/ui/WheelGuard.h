#pragma once
#include <QObject>

class QApplication;
class QWheelEvent;
class QWidget;

// A wheel turn over a drop-down, spin box or slider the user has not focused scrolls the page it sits
// in instead of changing the control: a person scrolling a page of settings past a drop-down must not
// change it. Once focused (clicked or tabbed to) the control takes the wheel as usual; the wheel itself
// never focuses one.
class WheelGuard : public QObject {
    Q_OBJECT
public:
    // Guards every window of the application, those made later included. Once per application.
    static void install(QApplication* app);

    // Whether the wheel would change `widget` (a scroll bar is not such a control).
    static bool guards(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelGuard(QObject* parent) : QObject(parent) {}
    static bool divert(QWidget* receiver, QWheelEvent* wheel);
};
