#include "base/Appearance.h"
#include "base/Palette.h"
#include "ui/Ink.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

// Colours given once follow an appearance switched while the widget lives: a role in the palette,
// and a style sheet made from the palette's colours.
TEST(Ink, ColoursFollowAnAppearanceSwitchedWhileShown) {
    Appearances::apply(Appearance::light);
    QWidget window;
    auto* label = new QLabel("a", &window);
    auto* button = new QPushButton("b", &window);
    Ink::set(label, Palette::mode::ink2());
    Ink::style(button, [] { return QStringLiteral("QPushButton { color: %1; }").arg(Palette::accentText().name()); });
    window.show();
    for (bool dark : {true, false}) {
        Appearances::apply(dark ? Appearance::dark : Appearance::light);
        QApplication::processEvents();
        EXPECT_EQ(label->palette().color(QPalette::WindowText), Palette::mode::ink2().resolve(dark)) << dark;
        EXPECT_TRUE(button->styleSheet().contains(Palette::mode::accentText().resolve(dark).name())) << dark;
    }
}
