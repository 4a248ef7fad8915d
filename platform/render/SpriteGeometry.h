#pragma once
// Where a picture's corners land in the world, shared by sprites and sprite masks.

#include "platform/base/Math.h"
#include "platform/base/Picture.h"

// Fills the four corners (bottom-left, bottom-right, top-right, top-left) of `picture` drawn with
// the local-to-world matrix `toWorld`, and their picture coordinates. The picture's world size
// follows from its pixelsPerUnit and sits on its pivot; a flip mirrors the drawing about the pivot
// (the picture appears mirrored in place when the pivot is its centre).
void PlacePicture(const Picture& picture, const Matrix4& toWorld, bool flipX, bool flipY, Vector2 corners[4],
                  Vector2 uv[4]);
