#pragma once
#include "window/MainPage.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class HistoryStore;
class MainModel;
class MainView;
class QMenuBar;
class QWidget;

// The one ordinary window: a decorated window titled "Vorn Tide" holding the top bar and the current
// page. Made on the first show and kept for the life of the process: closing only hides it, and the
// page, the frame and the last home height survive. The frame is kept in prefs under "DovrinMain".
// GUI thread only.
class MainWindow : public QObject {
    Q_OBJECT
public:
    static inline const QString frameKey = QStringLiteral("DovrinMain");

    explicit MainWindow(QObject* parent = nullptr);
    ~MainWindow() override;

    // Makes the window on first use, switches to `page` when one is given, brings it forward and
    // reloads the history.
    void show(std::optional<MainPage> page = std::nullopt);
    Q_INVOKABLE void showSettings() { show(MainPage::settings); }
    Q_INVOKABLE void showAbout();
    void hide();
    bool visible() const;

    MainModel* model() const { return model_; }
    HistoryStore* history() const { return history_; }
    QWidget* window() const { return window_; }
    std::optional<double> homeContentHeight() const { return homeContentHeight_; }

    // The page view's height report: kept and fitted to when finite and positive.
    void heightReport(double height);

    // A window around the view: 1120 × 760, titled "Vorn Tide", content at least 960 wide and as high
    // as MainView::minContentHeight().
    static QWidget* makeWindow(MainView* view);
    // Grows or shrinks the window so a home page of `contentHeight` fits below the top bar, keeping the
    // top edge, never taller than the screen's available height.
    static void fitHomeWindow(QWidget* window, double contentHeight);
    // The window height fitHomeWindow aims at, from the frame's chrome and the screen's heights.
    static int fitTarget(double contentHeight, int chrome, int maxHeight, int minContent);
    // A restored frame too small for the pages is raised to 960 × minContent.
    static QSize fixedUpSize(QSize content, int minContent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void make();
    void installMenu();
    void saveFrame() const;
    void restoreFrame();

    MainModel* model_;
    HistoryStore* history_;
    QPointer<QWidget> window_;
    QPointer<QMenuBar> menu_;
    std::optional<double> homeContentHeight_;
};
