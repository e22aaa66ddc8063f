#pragma once
#include <QAbstractButton>

// One page tab of the top bar: its title, a well-coloured rounded fill and border while selected, and
// ink text under the pointer. Checkable, so the bus reports the selected tab as checked.
class TopTab : public QAbstractButton {
    Q_OBJECT
public:
    TopTab(const QString& title, QWidget* parent = nullptr);

    void setSelected(bool on);
    bool selected() const { return isChecked(); }
    bool hovering() const { return hovering_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void nextCheckState() override {}

private:
    QFont labelFont() const;
    bool hovering_ = false;
    bool syncing_ = false;
};
