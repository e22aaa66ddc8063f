/*
 * Builds a fixed-size picture of a welcome screen: a 400-wide column of text with a sign-in
 * button, and a second column that takes the remaining width. The right side shrinks a BoardPoint
 * drawing through scaledPicture rather than laying out a smaller one. No button is connected to
 * anything here.
 */
#include "mockups/FlowWelcome.h"

#include "base/Palette.h"
#include "base/Typo.h"
#include "mockups/BoardLogo.h"
#include "mockups/BoardPoint.h"
#include "mockups/FlowParts.h"
#include "mockups/MockParts.h"
#include "ui/PrimaryButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using namespace FlowParts;

QWidget* logo() {
    const BoardLogo logo{Brands::ink(), false, 16, QStringLiteral("Vorn Tide")};
    // The logo is copied into the callback, which runs after this function's local is gone.
    return new MockWidget(logo.extent(), [logo](QPainter& p) { logo.paint(p, QPointF(0, 0)); });
}

QWidget* leftColumn() {
    auto* column = new Panel({Palette::paper()});
    column->setFixedWidth(400);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(32, 32, 32, 32);
    stack->setSpacing(0);
    stack->addWidget(logo(), 0, Qt::AlignLeft);
    // This stretch and the one before the terms line share the spare height equally, so the
    // headline and button block floats midway between logo and terms.
    stack->addStretch(1);
    stack->addWidget(MockParts::text(QStringLiteral("让 AI 看见你所见"), display(32, -1.12), Palette::ink()));
    stack->addSpacing(8);
    stack->addWidget(new WrappedText(QStringLiteral("按住 Alt 圈出屏幕上的地方，边圈边说。松手，带编号的截图和整理好的话就在 AI 的输入框里了。"),
                                     Typo::meta(), Palette::ink2(), 4));
    stack->addSpacing(32);
    auto* signIn = new PrimaryButton(QStringLiteral("登录或注册"));
    // Expanding makes the button fill the column between its margins: 400 - 2 * 32 = 336 wide.
    signIn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    stack->addWidget(signIn);
    stack->addSpacing(10);
    stack->addWidget(new WrappedText(QStringLiteral("用 Apple、Google 或邮箱。登录在你的默认浏览器里完成，Vorn Tide 拿不到你的密码。"),
                                     Typo::small(), Palette::ink3(), 2));
    stack->addStretch(1);
    stack->addWidget(MockParts::text(QStringLiteral("条款与隐私"), Typo::small(), Palette::ink3()));
    return column;
}

QWidget* rightColumn() {
    auto* column = new Panel({Palette::surface(), {}, 0, true});
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    stack->addStretch(1);
    stack->addWidget(MockParts::text(QStringLiteral("圈一下，说一句，贴给任何 AI"), display(20, -0.4), Palette::ink()), 0, Qt::AlignHCenter);
    // BoardPoint still draws at its full size; the frame takes 0.84 of it, so 100 units come out
    // as 84.
    stack->addWidget(scaledPicture(BoardPoint::size, 0.84, [](QPainter& p) {
        BoardPoint{Brands::ink(), 2, std::nullopt, false}.paint(p);
    }), 0, Qt::AlignHCenter);
    // Three steps with the first one current, as the index counts from 0.
    stack->addWidget(pageIndicator(3, 0), 0, Qt::AlignHCenter);
    stack->addStretch(1);
    return column;
}

}  // namespace

FlowWelcome::FlowWelcome(QWidget* parent) : QWidget(parent) {
    setFixedSize(size);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(leftColumn());
    row->addWidget(rightColumn(), 1);
}
