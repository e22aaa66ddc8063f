#pragma once
#include "base/Lang.h"
#include "capture/HUDHitRegionView.h"
#include "capture/CloudPort.h"

#include <QPointer>

class HintModel;

// The heads-up-display control for the language the cloud should return this capture's text in: a
// capsule showing the current output language; a click opens a panel above it with the offered
// languages, two per row. It keeps no state of its own: everything it shows and changes is the
// capture's HintModel. The panel is a sibling in the HUD, laid over it, and takes its own clicks.
class OutputLanguagePicker : public HUDHitRegionView {
    Q_OBJECT
public:
    static constexpr int buttonWidth = 128, buttonHeight = 30, panelWidth = 260, lift = 40;

    explicit OutputLanguagePicker(HintModel* model, QWidget* parent = nullptr);
    ~OutputLanguagePicker() override;

    // The open panel, when one is shown.
    QWidget* panel() const;
    // A pick, as a choice button makes it: show X, close the panel, then tell the session.
    void choose(Lang language);

    // The session's answer to a pick: asks the stream for X. Accepted: true, and the capture takes X.
    // Refused: false, and the control shows again the language still in force, so it never claims a
    // language the text will not come back in.
    static bool apply(HintModel& model, CaptureStream& stream, Lang chosen, Lang inForce);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void sync();
    void placePanel();
    void dropPanel();

    HintModel* model_;
    QPointer<QWidget> panel_;
};
