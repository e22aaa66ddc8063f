#pragma once
#include <QWidget>

// The floating panel of Toast: a capsule with one line of text, click-through and never activated.
class ToastPanel : public QWidget {
    Q_OBJECT
public:
    // Room around the capsule for its shadow.
    static constexpr int shadow = 6;

    ToastPanel();
    void setText(const QString& text);
    QString text() const { return text_; }
    // The capsule's own size for the current text.
    QSize capsuleSize() const;
    // Where the capsule sits inside the panel.
    QRectF capsuleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};
