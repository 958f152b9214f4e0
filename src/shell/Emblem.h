#pragma once
#include "ui/Canvas.h"

namespace vkr::shell {

// The size the welcome window's emblem is drawn for, in twips.
inline constexpr double EmblemWidth = 3600, EmblemHeight = 1800;

// The product's emblem: a plane grid of beams seen obliquely, held at the ends of its main
// beams, with its deflected shape under a load at the middle.
void drawEmblem(ui::Canvas& canvas);

// The program's icon, drawn on a square of IconSide twips: the same grid and deflected
// shape, fewer lines, heavier strokes, on a rounded ground.
inline constexpr double IconSide = 1440;
void drawIcon(ui::Canvas& canvas);

} // namespace vkr::shell
