/*
 * Lays out the page tabs and the appearance switch, and ties each to its source of truth. A tab
 * click writes the model, whose pageChanged moves the selection; a pick on the switch writes the
 * setting, whose change signal updates the switch and applies the appearance. Changes made
 * elsewhere therefore take the same path.
 */
#include "window/MainTopBar.h"

#include "base/Palette.h"
#include "base/Prefs.h"
#include "window/AppearanceToggle.h"
#include "window/MainModel.h"
#include "window/TopTab.h"

#include <QHBoxLayout>
#include <QPainter>

MainTopBar::MainTopBar(MainModel* model, QWidget* parent) : QWidget(parent), model_(model) {
    setFixedHeight(barHeight);
    setAccessibleName(QStringLiteral("Vorn Tide"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(32, 0, 32, 0);
    row->setSpacing(4);
    // Equal stretch on both sides keeps the tabs centred on the bar; the switch sits in the right one.
    row->addStretch(1);
    for (MainPage page : MainPages::allCases) {
        auto* tab = new TopTab(MainPages::title(page), this);
        connect(tab, &TopTab::clicked, this, [this, page] {
            model_->setPage(page);
            // setPage() is silent when the page is already current, so the selection is set from
            // the model here as well.
            select(model_->page());  // pressing the shown page's tab changes nothing
        });
        tabs_[page] = tab;
        row->addWidget(tab, 0, Qt::AlignVCenter);
    }
    auto* right = new QWidget(this);
    auto* rightRow = new QHBoxLayout(right);
    rightRow->setContentsMargins(0, 0, 0, 0);
    rightRow->addStretch(1);
    toggle_ = new AppearanceToggle(right);
    rightRow->addWidget(toggle_, 0, Qt::AlignVCenter);
    // An empty counterpart as wide as the switch; without it the tabs would sit off centre to the
    // left.
    auto* left = new QWidget(this);
    left->setFixedWidth(toggle_->width());
    row->insertWidget(0, left);
    row->addStretch(1);
    row->addWidget(right);

    // Set before picked is connected, so showing the stored value cannot write it back.
    toggle_->setValue(Prefs::appearance());
    connect(toggle_, &AppearanceToggle::picked, this, [](Appearance a) { Prefs::setAppearance(a); });
    connect(&Prefs::store(), &PrefStore::changed, this, [this](const QString& key) {
        if (key != Prefs::Key::appearance) return;
        const Appearance a = Prefs::appearance();
        toggle_->setValue(a);
        Appearances::apply(a);
    });
    connect(model_, &MainModel::pageChanged, this, &MainTopBar::select);
    select(model_->page());
}

void MainTopBar::select(MainPage page) {
    for (auto& [p, tab] : tabs_) tab->setSelected(p == page);
}

void MainTopBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Palette::surface());
    // The dividing line is the bar's last pixel row, y = 51.
    p.fillRect(QRect(0, barHeight - 1, width(), 1), Palette::line());
}
