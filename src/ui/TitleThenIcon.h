#pragma once
#include "base/ModeColor.h"

#include <QWidget>

// A label that puts its symbol after the title, 4 px apart, both centred on one line.
class TitleThenIcon : public QWidget {
    Q_OBJECT
public:
    TitleThenIcon(const QString& title, const QString& symbol, const QFont& font, const ModeColor& role,
                  QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QString title() const { return title_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_, symbol_;
    ModeColor role_;
};
