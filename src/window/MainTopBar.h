#pragma once
#include "window/MainPage.h"

#include <QWidget>

#include <map>

class AppearanceToggle;
class MainModel;
class TopTab;

// The 52 px bar across the top of the main window: one tab per page in the middle, the light/dark
// switch 32 px from the right edge. The switch stores "appearance"; whenever that setting changes,
// from here or from the settings page, the bar applies it to the whole application.
class MainTopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 52;

    MainTopBar(MainModel* model, QWidget* parent = nullptr);

    TopTab* tab(MainPage page) const { return tabs_.at(page); }
    AppearanceToggle* toggle() const { return toggle_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void select(MainPage page);

    MainModel* model_;
    std::map<MainPage, TopTab*> tabs_;
    AppearanceToggle* toggle_;
};
