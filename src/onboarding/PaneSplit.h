#pragma once
class QVBoxLayout;
class QWidget;

// The two columns of a first-run pane: on the left a 400 px column with the wordmark at its top, on
// the right the surface-coloured column taking the rest. Both are already in the pane's layout.
struct PaneSplit {
    QWidget* left;
    QVBoxLayout* column;  // the left column's layout, after the wordmark
    QWidget* right;  // the surface-coloured column, empty

    static PaneSplit make(QWidget* pane, int spacing);
};
