#pragma once
// The scenes the executable can start from, and which one it starts from.

#include <string>
#include <vector>

// Registers every scene of the game with the current engine.
void RegisterScenes();
// The scene a plain `flumbits` starts from.
std::string FirstScene();
// The names RegisterScenes registers, for messages.
std::vector<std::string> SceneNames();
