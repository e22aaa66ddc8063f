#pragma once
#include <QWidget>

// The raised card of the pages and panes: a gradient from the well colour (top left) to the surface
// colour (bottom right), radius 22, a 1 px strong border and a soft shadow below. Put content in it
// with a layout of its own.
class WorkspacePanel : public QWidget {
    Q_OBJECT
public:
    explicit WorkspacePanel(QWidget* parent = nullptr);
    static constexpr double radius = 22;

protected:
    void paintEvent(QPaintEvent* event) override;
};
