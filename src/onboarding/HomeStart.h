#pragma once
#include "onboarding/DemoProbe.h"
#include "onboarding/ProductDemoView.h"
#include "ui/WorkspacePanel.h"

#include <functional>

class QScreen;

// The home page's start card: the product tour with a tip that matches the scene on screen, and a way
// to change the trigger key.
class HomeStart : public WorkspacePanel {
    Q_OBJECT
public:
    // What the card reaches outside itself, filled in by the application.
    struct Ports {
        std::function<void()> openSettings = [] {};
        // Opens the screenshot gallery panel unless it already shows.
        std::function<void()> openGallery = [] {};
        std::function<void(const QString&, QScreen*)> toast = [](const QString&, QScreen*) {};
    };
    explicit HomeStart(Ports ports, std::optional<ProductDemoView::Look> fixed = std::nullopt, QWidget* parent = nullptr);

    DemoProbe& probe() { return probe_; }
    // The tip for a scene, with the key label for the point scene.
    static QString tip(DemoProbe::Scene scene, const QString& keys);
    // Asks the tour for its scene and shows the matching tip for 2.4 s on this window's screen.
    void showTip();

private:
    Ports ports_;
    DemoProbe probe_;
};
