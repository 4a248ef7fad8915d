#pragma once
// The game's scenes, registered by name with the engine.

#include <string>
#include <vector>

// Registers every scene of the game with the current engine.
void RegisterGameScenes();
// The names it registers, in order.
std::vector<std::string> GameSceneNames();
// The scene the game opens with: it holds the application root and the splash.
inline constexpr const char* kFirstScene = "Splash";

void BuildSplashScene();
void BuildTransitionScene();
void BuildLobbyScene();
void BuildMenuScene();
void BuildFinishScreenScene();
void BuildLabScene();
void BuildMazeScene();
void BuildWashingScene();
void BuildShopScene();
void BuildParentalControlScene();
void BuildTestBenchScene();
void BuildTestOverlayScene();
void BuildTestOverlay2Scene();
