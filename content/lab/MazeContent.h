#pragma once
// The laboratory's maze: three levels and the maze template the laboratory clones.
//
// A level is a grid of 4 rows by 7 columns of cells written as text (9 x 15 characters): '#' is a
// wall, 'S' the balloon's start, 'E' the exit, anything else open floor. Cells sit at odd rows and
// columns; walls run along the even ones. Every level starts in its top-left cell with an open
// corridor of two cells to the right (where the tutorial hand drags).
//
// The maze lies below the laboratory's machine: its centre is at world (0, kMazeY), where the
// laboratory moves its view for the mini-game. Levels are laid out at the world origin with their
// content at that height, as the maze controller places them.

#include <string>
#include <vector>

#include "platform/base/Math.h"

class GameObject;

namespace MazeContent {
inline constexpr float kCell = 1.9f;
inline constexpr float kMazeY = -12;
inline constexpr float kWallThickness = 0.3f;
inline constexpr float kBalloonRadius = 0.38f;
// The balloon's touch area: 94 pixels across at 1280 x 720.
inline constexpr float kBalloonTouchRadius = 0.65f;

const std::vector<std::vector<std::string>>& LevelGrids();
// The world position of grid point (row, col) of any level.
Vector2 GridPoint(int row, int col);

// Templates of the current engine, made on first use.
GameObject* LevelTemplate(int index);
GameObject* MazeTemplate();
}  // namespace MazeContent
