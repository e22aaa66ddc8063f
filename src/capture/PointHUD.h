#pragma once
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>

class HintModel;
class HUDControls;
class ShapeSwitch;
class WaveBars;

// The heads-up display of a capture, filling the overlay's bottom strip. Centred at the bottom, from
// top to bottom: the bubble with the live text, the toolbar (shape switch, level pill, undo/redo/clear
// capsule, output-language picker when available) and the caption. Only the switch, the capsule and
// the picker take clicks.
class PointHUD : public QWidget {
    Q_OBJECT
public:
    static constexpr double bottomPadding = 28, spacing = 8, rowSpacing = 10;
    static constexpr double pillWidth = 150, pillHeight = 40, sideFloor = 144, sideWithPicker = 282;
    static constexpr double pickerWidth = 128, controlHeight = 30;
    static constexpr double bubbleMaxWidth = 560, bubbleLines = 3;

    // Where everything goes for the model's current state, in the HUD's coordinates.
    struct Layout {
        double side = 0;      // width of each side of the pill
        QRectF bubble;        // empty without a bubble
        QStringList bubbleLines;
        QRectF shapeSwitch, pill, controls, picker;  // picker empty while hidden
        QRectF caption;
        QString captionText;
    };

    PointHUD(HintModel* model, QWidget* parent);

    Layout layout() const;
    HintModel* model() const { return model_; }
    ShapeSwitch* shapeSwitch() const { return switch_; }
    HUDControls* controls() const { return controls_; }
    WaveBars* bars(bool left) const { return left ? leftBars_ : rightBars_; }

    // The output-language picker's closed control (128 x 30), shown right of the capsule while the
    // output language is pending or available. It marks its own hit region.
    void setOutputLanguagePicker(QWidget* picker);

    // The live text as the bubble shows it: at most `lines` lines of `width`, its beginning cut so
    // that the latest words stay visible.
    static QStringList headTruncated(const QString& text, const QFont& font, double width, int lines);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void sync();

    HintModel* model_;
    ShapeSwitch* switch_;
    HUDControls* controls_;
    WaveBars* leftBars_;
    WaveBars* rightBars_;
    QPointer<QWidget> picker_;
};
