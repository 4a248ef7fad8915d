#pragma once
// Pictures of the laboratory and its maze, made by code once per run and shared.

#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Picture.h"

namespace LabArt {
// The room: a lilac wall with shelves of bubbling flasks and a tiled mint floor (20 x 12 units).
PicturePtr Backdrop();
// The room continued beyond that picture for windows of other shapes (32 x 60 units, its pivot at
// the room's middle): the wall above and beside it, the floor, and under the floor the cellar where
// the maze lies.
PicturePtr BackdropSurround();
// The balloon machine: a round-shouldered cabinet with a glass dome of bubbling potion, dials and
// buttons, and a pipe curling out of its right side (6 x 6.4 units; the pipe's mouth is at PipeMouth()).
PicturePtr Machine();
// Where the pipe's mouth sits relative to the machine picture's centre, in world units.
Vector2 PipeMouth();
// The lever: a red knob on a silver stick over a base (1.3 x 2 units, pivot at its base).
PicturePtr Lever();
// A soft round glow (3 units).
PicturePtr Glow(Color color);
// A party balloon with its knot and curled string, pointing up (string down).
PicturePtr Balloon(Color color, float widthUnits);
// Big soft light behind the presented balloon, sun rays, and a ring of twinkles (each about 12 units).
PicturePtr LightDisc();
PicturePtr SunRays();
PicturePtr SparkleRing();
// The burst: a round-tipped star of light (5 units).
PicturePtr Burst();
// A torn scrap of balloon rubber; `variant` picks one of several shapes.
PicturePtr BalloonScrap(Color color, int variant);
// Particle pictures: a confetti strip and a four-pointed twinkle.
PicturePtr Confetti();
PicturePtr Twinkle();
// The finger follower: a soft white ring of light.
PicturePtr FingerGlow();

// One maze level drawn from its grid (see MazeContent): the board with its floor and walls.
PicturePtr MazeBoard(const std::vector<std::string>& grid, float cell, Color wall, Color floor);
// The maze's exit: a shining star door.
PicturePtr ExitStar();
}  // namespace LabArt
