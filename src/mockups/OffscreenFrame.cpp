/*
 * Renders a live widget tree to an image. The root is put in a temporary host window, the event
 * loop runs so that layouts, timers and loading can proceed, and the host is then painted into a
 * canvas at double density. RenderLook sets the application-wide font and appearance and has to
 * exist before the widgets are built.
 */
#include "mockups/OffscreenFrame.h"

#include "app/RenderOutput.h"
#include "base/Appearance.h"
#include "base/Typo.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Blocks the caller while events keep being handled; a negative time counts as zero.
void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(std::max(ms, 0), &loop, &QEventLoop::quit);
    loop.exec();
}

// A widget's natural size: its hint, its height for a fixed width where it wraps text, and for a
// scroll area the size of what it scrolls, so the picture shows all of it.
QSize fitting(QWidget* w) {
    QWidget* inner = w;
    QSize extra;
    if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->widget()) {
        inner = scroll->widget();
        const QMargins m = scroll->contentsMargins();
        extra = QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    QSize hint = inner->sizeHint().expandedTo(inner->minimumSizeHint());
    // A fixed width decides the wrapping, so the text's height must be asked for at that width,
    // less the scroll area's margins.
    if (w->minimumWidth() == w->maximumWidth()) hint.setWidth(w->minimumWidth() - extra.width());
    if (inner->hasHeightForWidth()) hint.setHeight(std::max(hint.height(), inner->heightForWidth(hint.width())));
    hint += extra;
    // A fixed height wins over whatever the content asked for.
    if (w->minimumHeight() == w->maximumHeight()) hint.setHeight(w->minimumHeight());
    return hint;
}

}  // namespace

QImage OffscreenFrame::image(QWidget* root) const {
    auto host = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The root's own limits stay inside: a top-level with size limits asks the platform to keep
    // them, which the offscreen platform answers with a warning.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    // The layout reparents the root to the host, so the root is deleted with it on every return
    // path.
    layout->addWidget(root);
    if (background.isValid()) {
        QPalette p = host->palette();
        p.setColor(QPalette::Window, background);
        host->setPalette(p);
        host->setAutoFillBackground(true);
    }
    host->resize(size ? *size : fitting(root));
    // On a desktop platform the window goes through showing and layout without appearing.
    host->setAttribute(Qt::WA_DontShowOnScreen, QGuiApplication::platformName() != QLatin1String("offscreen"));
    host->show();
    if (shown) shown(host.get());
    spin(settleMs);
    if (ready) {
        // The limit starts after the settle, so the defaults wait about 11.5 s at most, give or
        // take a poll. When it expires, the picture is taken as it stands.
        const QDeadlineTimer limit(longestWaitMs);
        while (!ready() && !limit.hasExpired()) spin(50);
    }
    // Delivers layout requests still queued, so the last changes are in the picture.
    QApplication::sendPostedEvents();
    // Read only now because `shown` may have resized the host. 1120 x 760 points become 2240 x
    // 1520 pixels.
    const QSize points = host->size();
    QImage canvas(int(std::lround(points.width() * scale)), int(std::lround(points.height() * scale)),
                  QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) return {};
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::transparent);
    host->render(&canvas);
    host->hide();
    return canvas;
}

int OffscreenFrame::render(QWidget* root, const QString& output) const {
    return RenderOutput::finish(output, RenderOutput::png(image(root)));
}

namespace RenderSwitch {
bool on(const char* name) { return qEnvironmentVariable(name) == QLatin1String("1"); }
}

struct RenderLook::Inner {
    std::optional<Appearances::Scope> scope;
};

RenderLook::RenderLook(bool dark) {
    // Comes before the font is built, so that the application font can follow the choice.
    Typo::useBrandSystemFont(true);
    QApplication::setFont(Typo::font({}, 13, QFont::Normal));
    Appearances::apply(dark ? Appearance::dark : Appearance::system);
    inner_ = std::make_unique<Inner>();
    // The scope lasts as long as this object, so the object must outlive the render.
    if (dark) inner_->scope.emplace(true);
}

// Defined here because destroying the unique_ptr needs the complete Inner type.
RenderLook::~RenderLook() = default;

bool RenderLook::darkFromEnvironment() { return RenderSwitch::on("DOVR_DARK"); }
