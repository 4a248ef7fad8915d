#pragma once
// "Demo": a small meadow that shows the desktop player at work until the game's own first scene
// takes over. A ball bounces, a bunny walks to and fro (mirrored when it turns), a star spins and
// changes colour, clouds drift; once a second the scene logs what happened.

// Builds the scene's objects (a scene builder for SceneManager::Register).
void BuildDemoScene();
