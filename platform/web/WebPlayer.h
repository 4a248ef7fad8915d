#pragma once
// Plays the current engine in a web page, one frame per animation frame of the browser: the frame
// drawn in software (WebFrameRenderer) and put on the page's canvas, pointer, touch and key events
// fed through the engine's finger rules, sound pulled from the engine's mixer by WebAudio once the
// first touch has let the page make sound, and the save folder kept in the browser's IndexedDB.
// The page's half is page/flumbits-pre.js.
//
//   WebPlayOptions options;
//   options.seconds = 60;
//   WebPlayer::Start(std::move(engine), options);  // returns at once; the browser runs the frames

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Engine;

struct WebPlayOptions {
  // Fixed frame time in seconds; 0 takes the time between the browser's animation frames.
  float frameTime = 0;
  // The run ends once this much game time has passed; 0 plays until the game quits.
  double seconds = 0;
  // Game times at which the page is told a frame is on the canvas (Module.onShot), for screenshots.
  std::vector<double> shots;
  // A frame of this size scaled to the page; 0 follows the page's size.
  int width = 0, height = 0;
  bool mute = false;
  // The folder whose files are kept in IndexedDB (mounted by the page before the program starts).
  std::string saveFolder;
  // Told the run's status when it ends.
  std::function<void(int status)> onEnd;
};

namespace WebPlayer {
// Takes the engine and plays it from the browser's next animation frame on.
void Start(std::unique_ptr<Engine> engine, const WebPlayOptions& options);
}  // namespace WebPlayer
