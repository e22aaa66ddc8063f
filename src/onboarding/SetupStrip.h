#pragma once
#include <QString>
#include <QWidget>

#include <functional>

class FlowRow;
class QLabel;
class Setup;

// One setup step as the strip shows it.
struct SetupStep {
    QString id;  // "ax", "point", "desktop", "try"
    QString title;
    bool done = false;
    std::function<void()> action;  // none for "try"
};

// The home page's reminder of open setup steps: "还差 N 步" and one quiet button per open step, which
// runs that step's fix. It hides itself, keeping no space, once every step is done. The host says
// whether a capture was ever made (the "try" step).
class SetupStrip : public QWidget {
    Q_OBJECT
public:
    SetupStrip(Setup& setup, bool tried, QWidget* parent = nullptr);

    void setTried(bool tried);
    // The steps in order with their state, from the model and `tried`. The screenshot thumbnail step is
    // never among them: nothing on this desktop holds a screenshot back.
    static QList<SetupStep> steps(Setup& setup, bool tried);
    // The label of the chosen trigger keys ("Fn 或 Alt"); empty when none is chosen, and callers then
    // show "Alt".
    static QString triggerKeys();
    // The label for showing: triggerKeys(), or "Alt" when empty.
    static QString keyLabel();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    Setup& setup_;
    bool tried_;
    QLabel* count_;
    QWidget* buttons_;
    FlowRow* flow_;
};
