/*
 * Paints a tinted panel of warning rows built from the flags of Setup. The constructor subscribes
 * to the changed signal and builds once; each later change deletes the rows and makes new ones, so
 * no row is updated in place. A button only starts a fix, and its row goes when a refresh changes
 * the flag.
 */
#include "onboarding/SetupBanner.h"

#include "base/L.h"
#include "base/Palette.h"
#include "onboarding/Setup.h"
#include "onboarding/SetupRow.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
const QString appName = QStringLiteral("Vorn Tide");
}

SetupBanner::SetupBanner(Setup& setup, QWidget* parent) : QWidget(parent), setup_(setup) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(10, 10, 10, 10);
    column_->setSpacing(6);
    connect(&setup_, &Setup::changed, this, &SetupBanner::rebuild);
    rebuild();
}

void SetupBanner::rebuild() {
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The button handlers hold this reference, so the model must outlive the rows.
    Setup& s = setup_;
    // The thumbnail has no row: nothing on this desktop holds a screenshot back.
    if (!s.accessibility())
        column_->addWidget(new SetupRow(L("要截完自动贴进输入框，需要打开桌面的辅助功能总线"), L("去打开"),
                                        [&s] { s.askAccessibility(); }, this));
    if (!s.desktop())
        column_->addWidget(new SetupRow(L("截图工具把截图存进「图片」或桌面，%@ 需要能读这些文件夹", appName), L("打开文件夹"),
                                        [&s] { s.askDesktop(); }, this));
    if (!s.pointReady())
        column_->addWidget(new SetupRow(L("「圈来讲」要能截屏和录音：需要 X11 会话和麦克风"), L("检查"),
                                        [&s] { s.askPoint(); }, this));
    // Showing a parentless widget would open a window, so without a parent the banner can only be
    // hidden here: with accessibility missing and no parent, nothing is called.
    if (parentWidget() || s.allGood()) setVisible(!s.allGood());
    updateGeometry();
}

QStringList SetupBanner::rows() const {
    QStringList out;
    for (const SetupRow* row : findChildren<SetupRow*>(Qt::FindDirectChildrenOnly)) out << row->text();
    return out;
}

void SetupBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = Palette::warn();
    fill.setAlphaF(0.1f);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    p.fillPath(shape, fill);
}
