#pragma once
#include <QPushButton>

class BusyIndicator;

// The filled accent button: the one main action of a view. Its accessible name is its text.
//
//   auto* go = new PrimaryButton(L("开始使用"), this);
//   go->setBusy(true);  // a small progress indicator before the text
class PrimaryButton : public QPushButton {
    Q_OBJECT
public:
    explicit PrimaryButton(const QString& text, QWidget* parent = nullptr);
    void setBusy(bool on);
    bool busy() const { return busy_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int lead() const;
    void placeIndicator();
    BusyIndicator* indicator_;
    bool busy_ = false;
};
