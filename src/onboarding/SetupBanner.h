#pragma once
#include <QWidget>

class QVBoxLayout;
class Setup;

// The screenshot panel's warning: one row with a fix per missing permission, in the order
// accessibility, desktop, screen and microphone. It hides itself once all is good.
class SetupBanner : public QWidget {
    Q_OBJECT
public:
    explicit SetupBanner(Setup& setup, QWidget* parent = nullptr);
    // The texts of the rows shown now (tests, checks).
    QStringList rows() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    Setup& setup_;
    QVBoxLayout* column_;
};
