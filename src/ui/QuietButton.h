#pragma once
#include <QPushButton>

#include <optional>

// The outlined button for every secondary action: no fill, a well-coloured fill under the pointer, and
// the error colour for a destructive action. Its accessible name is its text.
class QuietButton : public QPushButton {
    Q_OBJECT
public:
    explicit QuietButton(const QString& text, QWidget* parent = nullptr);
    void setDestructive(bool on);
    bool destructive() const { return destructive_; }
    // Text in another font than the body's semibold (the setup strip's small steps).
    void setTextFont(const QFont& font);
    bool hovering() const { return hovering_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool destructive_ = false;
    bool hovering_ = false;
    std::optional<QFont> font_;
};
