#pragma once
#include "base/PointKey.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>

class DemoProbe;

// The product tour: three short scenes drawn natively, played in a loop while the view is on screen.
// Scene 0 pastes a system screenshot into an input box, scene 1 picks several screenshots in the
// gallery panel, scene 2 is the marking capture (hold the key, circle, speak). Only the interface
// language, appearance, reduce-motion wish and trigger-key label change what is drawn; the view
// rebuilds its still parts only when one of them changes. With reduce motion it shows one still frame
// and draws nothing more. It reads nothing from disk or network beyond the shipped symbols.
class ProductDemoView : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString lang;
        bool dark = false;
        bool reduceMotion = false;
        QString keys = PointKeys::defaultKeyName();
        bool operator==(const Look&) const = default;
    };
    // The running application's look: interface language, appearance, the desktop's motion wish and
    // the trigger-key label ("Alt" when none is chosen).
    static Look currentLook();

    static constexpr int sceneMs = 4200;
    static constexpr int frameMs = 100;  // ten frames a second keep a playing tour light on the CPU

    // With `fixed`, the view draws that look and follows nothing (renders); else it follows the app.
    explicit ProductDemoView(DemoProbe* probe = nullptr, std::optional<Look> fixed = std::nullopt, QWidget* parent = nullptr);
    ~ProductDemoView() override;

    const Look& look() const { return look_; }
    // Follows a new look; rebuilds only when it differs from the one drawn.
    void setLook(const Look& look);
    // How many times the still parts were built (tests).
    int builds() const { return builds_; }
    // Frames painted since construction (tests, the benchmark).
    qint64 frames() const { return frames_; }
    bool playing() const { return timer_.isActive(); }

    // The scene on screen: 0, 1 or 2.
    int scene() const;
    // Freezes the tour at a moment of its loop (renders, tests).
    void setMoment(qint64 ms);
    // Rounded corners clipped out of the drawing.
    void setCornerRadius(double radius);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();
    void rebuild();
    void play();
    qint64 moment() const;
    const QPixmap& still(int scene, qreal dpr);

    Look look_;
    bool fixed_;
    std::optional<qint64> moment_;
    double radius_ = 0;
    QTimer timer_;
    QElapsedTimer clock_;
    int builds_ = 0;
    qint64 frames_ = 0;
    std::array<QPixmap, 3> stills_;
};
