#pragma once
#include "window/MainPage.h"

#include <QPointer>
#include <QWidget>

class HistoryStore;
class MainModel;
class MainTopBar;

// What the main window holds: the top bar over the current page. A page is built afresh each time it
// is switched to. The home page's content height is passed on whenever it changes; leaving the home
// page passes 0.
class MainView : public QWidget {
    Q_OBJECT
public:
    MainView(MainModel* model, HistoryStore* history, QWidget* parent = nullptr);

    MainTopBar* topBar() const { return bar_; }
    QWidget* page() const { return page_; }
    // One page over the window's model and history (the render modes build pages alone too).
    static QWidget* makePage(MainPage page, MainModel* model, HistoryStore* history, QWidget* parent);
    // The smallest content height: the available screen height less 40, at most 600.
    static int minContentHeight();

signals:
    void homeHeightChanged(double height);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void showPage(MainPage page);
    void report(double height);

    MainModel* model_;
    QPointer<HistoryStore> history_;
    MainTopBar* bar_;
    QPointer<QWidget> page_;
    double reported_ = 0;
};
