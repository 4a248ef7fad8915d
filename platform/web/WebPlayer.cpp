#include "platform/web/WebPlayer.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/raster/Surface.h"
#include "platform/web/WebFrameRenderer.h"

namespace {
// Longest frame time taken from the clock; a longer stall (a hidden tab) is played as this.
constexpr float kMaxFrameTime = 0.1f;
// Game time is a sum of float frame times; a moment counts as reached within this much.
constexpr double kTimeTolerance = 1e-6;
// The page's frame rate is logged this often (milliseconds of the clock).
constexpr double kRateWindowMs = 5000;
// A CSS pixel is 1/96 inch.
constexpr float kCssPixelsPerMillimetre = 96.0f / 25.4f;

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", s);
  return text;
}

struct Player {
  std::unique_ptr<Engine> engine;
  WebPlayOptions options;
  WebFrameRenderer renderer;
  Surface screen;
  std::shared_ptr<Mixer> mixer;
  std::vector<float> mixBuffer;
  size_t nextShot = 0;
  int frames = 0;
  double lastMs = 0;
  // What the save folder looked like when it was last written to IndexedDB.
  std::string savedStamp;
  bool ended = false;
  bool drawingOnHelpers = false;
  // Frames and the time the frames' own work took, since the last report of the rate.
  double rateSinceMs = 0, workMs = 0, stepMs = 0, drawMs = 0, presentMs = 0;
  int rateFrames = 0;

  void Frame();
  void Resize();
  void Present();
  void KeepSaves();
  void End(int status);
};

Player* g_player = nullptr;

// The save folder's files with their sizes and change times, to see when a save was written.
std::string StampOf(const std::string& folder) {
  std::string stamp;
  std::vector<std::string> pending{folder};
  while (!pending.empty()) {
    const std::string path = pending.back();
    pending.pop_back();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) continue;
    stamp += path + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtime) + ";";
    if (!S_ISDIR(st.st_mode)) continue;
    const int count = EM_ASM_INT({ return Module.listFolder(UTF8ToString($0)); }, path.c_str());
    for (int i = 0; i < count; ++i) {
      char name[256] = {};
      EM_ASM({ stringToUTF8(Module.folderEntries[$0], $1, 256); }, i, name);
      pending.push_back(path + "/" + name);
    }
  }
  return stamp;
}

void Player::Resize() {
  int w = options.width, h = options.height;
  if (w <= 0 || h <= 0) {
    w = EM_ASM_INT({ return Math.max(1, Math.round(window.innerWidth)); });
    h = EM_ASM_INT({ return Math.max(1, Math.round(window.innerHeight)); });
  }
  if (w == Screen::width() && h == Screen::height()) return;
  Screen::SetSize(w, h);
  EM_ASM({ Module.sizeCanvas($0, $1); }, w, h);
  // Canvas pixels per millimetre: the page shows the canvas at its CSS size.
  const float cssWidth = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().width || 1; });
  Input::SetPixelsPerMillimetre(kCssPixelsPerMillimetre * static_cast<float>(w) / std::max(1.0f, cssWidth));
}

void Player::Present() {
  EM_ASM({ Module.present($0, $1, $2); }, screen.data(), screen.width(), screen.height());
}

void Player::KeepSaves() {
  if (options.saveFolder.empty()) return;
  const std::string stamp = StampOf(options.saveFolder);
  if (stamp == savedStamp) return;
  savedStamp = stamp;
  // One IndexedDB transaction writes every changed file: all of it is kept or none.
  EM_ASM({ Module.persist(); });
}

void Player::End(int status) {
  ended = true;
  emscripten_cancel_main_loop();
  KeepSaves();
  Log::Info("Played " + std::to_string(frames) + " frames, " + Seconds(engine->clock().time) + " of game time");
  if (options.onEnd) options.onEnd(status);
  EM_ASM({ if (Module.onEnd) Module.onEnd($0); }, status);
}

void Player::Frame() {
  if (ended) return;
  Resize();
  const double nowMs = emscripten_get_now();
  float dt = options.frameTime;
  if (dt <= 0) dt = frames == 0 ? 1.0f / 60.0f : std::min(kMaxFrameTime, static_cast<float>((nowMs - lastMs) / 1000.0));
  lastMs = nowMs;

  engine->Step(dt);
  ++frames;
  // The first frame is drawn on the page's thread alone: starting the helpers would delay it.
  if (!drawingOnHelpers && frames > 1 && renderer.UseHelpersWhenReady()) {
    drawingOnHelpers = true;
    Log::Info("Drawing each frame on " + std::to_string(renderer.threads()) + " threads from frame " +
              std::to_string(frames));
  }
  const double steppedMs = emscripten_get_now();
  renderer.Render(screen);
  const double drawnMs = emscripten_get_now();
  Present();
  const double presentedMs = emscripten_get_now();
  // Every window of the clock: the rate the browser gave and the work one frame took, by part.
  workMs += presentedMs - nowMs;
  stepMs += steppedMs - nowMs;
  drawMs += drawnMs - steppedMs;
  presentMs += presentedMs - drawnMs;
  ++rateFrames;
  if (rateSinceMs == 0) rateSinceMs = nowMs;
  if (nowMs - rateSinceMs >= kRateWindowMs) {
    char text[192];
    std::snprintf(text, sizeof text,
                  "Frames: %.1f a second over the last %.0f s, %.1f ms of work each (engine %.1f, drawing %.1f, canvas %.1f)",
                  rateFrames * 1000.0 / (nowMs - rateSinceMs), (nowMs - rateSinceMs) / 1000.0, workMs / rateFrames,
                  stepMs / rateFrames, drawMs / rateFrames, presentMs / rateFrames);
    Log::Info(text);
    rateSinceMs = nowMs;
    workMs = stepMs = drawMs = presentMs = 0;
    rateFrames = 0;
  }
  if (frames == 1) {
    char text[112];
    // performance.now() counts from the moment the page started loading.
    std::snprintf(text, sizeof text, "First frame drawn %.1f ms after the page started loading", emscripten_get_now());
    Log::Info(text);
    EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(performance.now()); });
  }
  const double time = engine->clock().time;
  for (; nextShot < options.shots.size() && time + kTimeTolerance >= options.shots[nextShot]; ++nextShot)
    EM_ASM({ if (Module.onShot) Module.onShot($0, $1); }, options.shots[nextShot], time);
  KeepSaves();

  if (engine->quitRequested()) return End(0);
  if (options.seconds > 0 && time + kTimeTolerance >= options.seconds) return End(0);
}

KeyCode KeyFromBrowser(int code) {
  if (code >= 65 && code <= 90) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - 65));
  if (code >= 48 && code <= 57) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (code - 48));
  if (code >= 112 && code <= 123) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - 112));
  switch (code) {
    case 32: return KeyCode::Space;
    case 27: return KeyCode::Escape;  // the device's back key
    case 13: return KeyCode::Return;
    case 8: return KeyCode::Backspace;
    case 9: return KeyCode::Tab;
    case 37: return KeyCode::LeftArrow;
    case 38: return KeyCode::UpArrow;
    case 39: return KeyCode::RightArrow;
    case 40: return KeyCode::DownArrow;
    default: return KeyCode::None;
  }
}
}  // namespace

// Called by the page (page/flumbits-pre.js).
extern "C" {
// kind: 0 down, 1 move, 2 up; mouse: 1 for the mouse, 0 for a finger (`id` tells fingers apart);
// x, y in canvas pixels from the top left.
EMSCRIPTEN_KEEPALIVE void flumbits_pointer(int kind, int mouse, int id, float x, float y) {
  if (!g_player) return;
  const Vector2 p{x, static_cast<float>(Screen::height() - 1) - y};
  if (mouse) {
    if (kind == 0) Input::FeedPointerDown(p);
    else if (kind == 1) Input::FeedPointerMove(p);
    else Input::FeedPointerUp(p);
  } else {
    if (kind == 0) Input::FeedFingerDown(id, p);
    else if (kind == 1) Input::FeedFingerMove(id, p);
    else Input::FeedFingerUp(id, p);
  }
}

// A key by the browser's key code; returns 1 when the game knows it (the page then keeps it from
// the browser).
EMSCRIPTEN_KEEPALIVE int flumbits_key(int down, int code) {
  const KeyCode key = KeyFromBrowser(code);
  if (!g_player || key == KeyCode::None) return 0;
  if (down) Input::FeedKeyDown(key);
  else Input::FeedKeyUp(key);
  return 1;
}

// The page's sound may start (after a touch): mixing begins. Returns 0 when the run is muted.
EMSCRIPTEN_KEEPALIVE int flumbits_audio_open() {
  if (!g_player || g_player->options.mute || g_player->mixer) return g_player && g_player->mixer ? 1 : 0;
  g_player->mixer = g_player->engine->GetSystem<AudioSystem>().OpenOutput();
  Log::Info("Sound started");
  return 1;
}

// `frames` stereo frames at 48 kHz, interleaved, in a buffer the page reads before the next call.
EMSCRIPTEN_KEEPALIVE float* flumbits_audio_mix(int frames) {
  if (!g_player || !g_player->mixer || frames <= 0) return nullptr;
  g_player->mixBuffer.assign(static_cast<size_t>(frames) * 2, 0.0f);
  g_player->mixer->Mix(g_player->mixBuffer.data(), frames);
  return g_player->mixBuffer.data();
}
}

namespace WebPlayer {
void Start(std::unique_ptr<Engine> engine, const WebPlayOptions& options) {
  // Lives as long as the page: the browser calls its frames after main has returned.
  g_player = new Player();
  g_player->engine = std::move(engine);
  g_player->options = options;
  g_player->savedStamp = StampOf(options.saveFolder);
  g_player->Resize();
  Log::Info("Drawing each frame on 1 thread");
  emscripten_set_main_loop([] { g_player->Frame(); }, 0, 0);
}
}  // namespace WebPlayer
