#pragma once
#include "window/MainPage.h"

#include <QObject>

// The page the main window shows. One per window; the tabs, the pages' links and the window write it.
class MainModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    MainPage page() const { return page_; }
    // Tells observers only when the page really changes.
    void setPage(MainPage page);

signals:
    void pageChanged(MainPage page);

private:
    MainPage page_ = MainPage::home;
};
