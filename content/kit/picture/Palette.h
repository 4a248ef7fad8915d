#pragma once
// Cheerful colours shared by the game's pictures, so that characters and props look like one family.

#include "platform/base/Math.h"

namespace Palette {
constexpr Color Ink = Color::FromBytes(58, 38, 74);  // outlines and eyes: a soft plum, never pure black
constexpr Color White = Color::FromBytes(255, 255, 255);
constexpr Color Cream = Color::FromBytes(255, 248, 232);
constexpr Color Pink = Color::FromBytes(255, 150, 196);
constexpr Color Rose = Color::FromBytes(255, 112, 150);
constexpr Color Red = Color::FromBytes(244, 67, 84);
constexpr Color Orange = Color::FromBytes(255, 160, 60);
constexpr Color Yellow = Color::FromBytes(255, 214, 64);
constexpr Color Gold = Color::FromBytes(250, 186, 30);
constexpr Color Lime = Color::FromBytes(160, 222, 80);
constexpr Color Green = Color::FromBytes(72, 196, 110);
constexpr Color Mint = Color::FromBytes(150, 236, 200);
constexpr Color Sky = Color::FromBytes(130, 206, 255);
constexpr Color Blue = Color::FromBytes(64, 148, 240);
constexpr Color Ice = Color::FromBytes(200, 240, 255);
constexpr Color Violet = Color::FromBytes(160, 110, 230);
constexpr Color Lilac = Color::FromBytes(204, 170, 255);
constexpr Color Grey = Color::FromBytes(176, 186, 204);
constexpr Color Brown = Color::FromBytes(150, 96, 60);
constexpr Color Mud = Color::FromBytes(120, 82, 50);
constexpr Color Cheek = Color::FromBytes(255, 120, 150, 110);  // translucent blush

// The colour with its alpha replaced.
constexpr Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
// Mixes towards white (amount > 0) or towards black (amount < 0); alpha is kept.
constexpr Color Lighter(Color c, float amount) {
  return amount >= 0 ? Color{c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a}
                     : Color{c.r * (1 + amount), c.g * (1 + amount), c.b * (1 + amount), c.a};
}
}  // namespace Palette
