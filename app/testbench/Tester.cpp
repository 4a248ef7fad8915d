/*
 * Maps key presses to overlay and sound manager calls, polled in Update; the clips come from the
 * component's fields.
 */
#include "app/testbench/Tester.h"

#include "app/ManagerScenes.h"
#include "app/ManagerSound.h"
#include "platform/core/Input.h"

void Tester::Update() {
  // In the order of the table; several keys can act in one frame.
  if (Input::GetKeyDown(KeyCode::O)) ManagerScenes::LoadSceneOverlay("TestOverlay");
  if (Input::GetKeyDown(KeyCode::P)) ManagerScenes::LoadSceneOverlay("TestOverlay2");
  if (Input::GetKeyDown(KeyCode::Q)) ManagerSound::PlaySound(effect);
  if (Input::GetKeyDown(KeyCode::W)) ManagerSound::PlaySound(effect, true);
  if (Input::GetKeyDown(KeyCode::M)) ManagerSound::PlayMusic(music1);
  if (Input::GetKeyDown(KeyCode::N)) ManagerSound::PlayMusic(music2, true);
  // Checked after M and N, so pressing N and S in the same frame requests music2 first and the
  // stop second.
  if (Input::GetKeyDown(KeyCode::S)) ManagerSound::StopMusic();
  if (Input::GetKeyDown(KeyCode::F)) ManagerSound::StopMusic(true);
  if (Input::GetKeyDown(KeyCode::T)) ManagerSound::PlayNarration(narration);
  // T leaves the second argument at its default, while Y passes false.
  if (Input::GetKeyDown(KeyCode::Y)) ManagerSound::PlayNarration(narration, false);
}
