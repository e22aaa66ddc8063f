#pragma once
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

// Draws a real widget tree off screen into a PNG: the root in a top-level widget of the offscreen
// platform, the event loop run for the settle time, then QWidget::render into an image at DPR 2.
//
//   OffscreenFrame frame;                 // 1120 x 760, 1.5 s
//   frame.ready = [&] { return store.loaded(); };
//   return frame.render(new MainView(...), output);
struct OffscreenFrame {
    // The frame's size in points; none: the root's own fitting size.
    std::optional<QSize> size = QSize(1120, 760);
    int settleMs = 1500;
    // Behind the root; invalid: transparent where the root draws nothing.
    QColor background;
    // Waited for after the settle, at most 10 s more: the stores the root was fed have loaded, the
    // visible thumbnails are decoded. A fixed settle alone gives empty tiles on a busy machine.
    std::function<bool()> ready;
    // Called once the host window exists, before the settle: the fit mode resizes it from here.
    std::function<void(QWidget* host)> shown;

    // Takes ownership of `root`. 0 when the file was written, else 1 and one line on stderr.
    int render(QWidget* root, const QString& output) const;
    // The picture alone (null when it cannot be made); `root` is owned and deleted afterwards.
    QImage image(QWidget* root) const;

    static constexpr double scale = 2;
    static constexpr int longestWaitMs = 10000;
};

// The environment switches of the render modes: on only when the value is exactly "1".
namespace RenderSwitch {
bool on(const char* name);
}

// What every render of real views shares, made first in a mode, before any widget exists: Geist as
// the system font, the appearance (dark with DOVR_DARK or when the mode is always dark, else the
// desktop's side, light when headless) over the whole render.
class RenderLook {
public:
    explicit RenderLook(bool dark);
    ~RenderLook();
    RenderLook(const RenderLook&) = delete;
    RenderLook& operator=(const RenderLook&) = delete;
    // Dark when DOVR_DARK is on.
    static bool darkFromEnvironment();

private:
    struct Inner;
    std::unique_ptr<Inner> inner_;
};
