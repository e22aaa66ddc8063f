/*
 * Lays out the frame of a pane and returns the parts to fill. `pane` must have no layout yet, as
 * the new one is installed on it.
 */
#include "onboarding/PaneSplit.h"

#include "onboarding/PaneColumn.h"
#include "ui/BrandMark.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

PaneSplit PaneSplit::make(QWidget* pane, int spacing) {
    auto* columns = new QHBoxLayout(pane);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    auto* left = new QWidget(pane);
    left->setFixedWidth(400);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(32, 52, 32, 32);
    column->setSpacing(spacing);
    column->addWidget(new BrandMark(left), 0, Qt::AlignLeft);
    auto* right = new PaneColumn(pane);
    columns->addWidget(left);
    // In a 980 px pane this leaves 580 px for the right column.
    columns->addWidget(right, 1);
    return {left, column, right};
}
