#pragma once
#include <QColor>
#include <array>

// The board colours that stay the same in every direction.
namespace BoardPalette {
QColor close();
QColor minimize();
QColor zoom();
QColor board();
QColor boardInk();
QColor boardInk2();
std::array<QColor, 3> wallpaper();
std::array<QColor, 3> wallpaperDark();
QColor shotBase();
QColor shotWell();
QColor shotInk();
QColor shotSoft();
QColor shotField();
QColor shotAvatar();
QColor dim();
QColor shadow();
QColor glass();
QColor glassEdge();
}
