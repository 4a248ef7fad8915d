// The cost of drawing a busy frame with the software renderer at 1280 x 720: 500 sprites (turned,
// tinted, some translucent) and 2,000 particles (half of them additive), the target cleared first.
//
// The `bands` argument is the renderer's band count (threads): 0 is the automatic choice (one a
// hardware thread, at most SoftwareRenderer::kMaxBands), 1 the calling thread alone, 2 a
// two-core machine.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/raster/SoftwareRenderer.h"

namespace {
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSprites = 500, kParticles = 2000;

// A disc with a soft edge, the kind of picture sprites and particles have.
PicturePtr Disc(int size, Rgba8 colour) {
  auto p = std::make_shared<Picture>(size, size);
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      const float a = std::clamp(r - d, 0.0f, 1.0f);
      p->at(x, y) = {colour.r, colour.g, colour.b, static_cast<uint8_t>(colour.a * a)};
    }
  return p;
}

DrawQuad Placed(const Picture* picture, Vector2 centre, float size, float degrees, Color tint) {
  DrawQuad q;
  q.picture = picture;
  q.tint = tint;
  const float c = std::cos(degrees * kDeg2Rad) * size * 0.5f, s = std::sin(degrees * kDeg2Rad) * size * 0.5f;
  q.corners[0] = {centre.x - c + s, centre.y - s - c};
  q.corners[1] = {centre.x + c + s, centre.y + s - c};
  q.corners[2] = {centre.x + c - s, centre.y + s + c};
  q.corners[3] = {centre.x - c - s, centre.y - s + c};
  return q;
}

// The busy frame as a prepared list of items: the sprites, the particles, or both.
enum class Parts { All, Sprites, Particles };
struct BusyFrame {
  std::vector<PicturePtr> pictures;
  PicturePtr dot;
  DrawList list;
  explicit BusyFrame(Parts parts = Parts::All);
};

BusyFrame::BusyFrame(Parts parts) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-8.9f, 8.9f), y(-5, 5), turn(0, 360), unit(0, 1);
  pictures = {Disc(128, {255, 150, 196, 255}), Disc(128, {64, 148, 240, 255}), Disc(96, {255, 214, 64, 255}),
              Disc(160, {72, 196, 110, 255})};
  dot = Disc(32, {255, 255, 255, 255});
  for (int i = 0; i < kSprites; ++i) {
    const Picture* p = pictures[i % pictures.size()].get();
    list.Add(Placed(p, {x(rng), y(rng)}, p->worldSize().x, turn(rng),
                    Color(1, unit(rng), unit(rng), i % 5 == 0 ? 0.6f : 1.0f)));
  }
  for (int i = 0; i < kParticles; ++i) {
    DrawQuad q = Placed(dot.get(), {x(rng), y(rng)}, 0.2f, 0, Color(1, 1, unit(rng), 0.8f));
    q.blend = i % 2 ? BlendMode::Additive : BlendMode::Normal;
    list.Add(q);
  }
  auto& order = list.mutableDrawOrder();
  for (uint32_t i = 0; i < list.quads().size(); ++i)
    if (parts == Parts::All || (parts == Parts::Sprites) == (i < static_cast<uint32_t>(kSprites)))
      order.push_back({false, i});
}

void DrawBusyFrame(benchmark::State& state, SoftwareRenderer& renderer, Parts parts = Parts::All) {
  BusyFrame frame(parts);
  Surface surface(kWidth, kHeight);
  const RenderView view{{0, 0}, {5.0f * kWidth / kHeight, 5}};
  uint64_t pixels = 0;
  for (auto _ : state) {
    renderer.Draw(frame.list, view, surface, Color(0.2f, 0.3f, 0.45f, 1));  // cleared, then drawn
    pixels = renderer.stats().pixels;
    renderer.EndFrame();
    benchmark::DoNotOptimize(surface.data());
  }
  state.counters["bands"] = renderer.bandCount();
  state.counters["covered_pixels"] = static_cast<double>(pixels);
  state.counters["Mpixels/s"] =
      benchmark::Counter(static_cast<double>(pixels) * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

// The rasterizer alone: a prepared list of items drawn into the surface.
void BM_Render_Sprites_And_Particles(benchmark::State& state) {
  SoftwareRenderer renderer;
  renderer.sampling = state.range(0) ? Sampling::Bilinear : Sampling::Nearest;
  renderer.SetBandCount(static_cast<int>(state.range(1)));
  DrawBusyFrame(state, renderer);
}
BENCHMARK(BM_Render_Sprites_And_Particles)
    ->ArgNames({"bilinear", "bands"})
    ->ArgsProduct({{1, 0}, {0, 1, 2, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same frame on one thread by each way of drawing bilinear spans: 0 portable, 1 one pixel at a
// time with SSE2, 2 two at a time with AVX2 (where the processor has it).
void BM_Render_SpanPaths(benchmark::State& state) {
  SoftwareRenderer renderer;
  renderer.SetBandCount(1);
  renderer.useSimd = state.range(0) >= 1;
  renderer.useWide = state.range(0) >= 2;
  if (state.range(0) == 2 && !Rasterizer::WideSpansAvailable()) state.SkipWithError("no AVX2 on this processor");
  DrawBusyFrame(state, renderer);
}
BENCHMARK(BM_Render_SpanPaths)->ArgName("path")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two halves of the busy frame on one thread: 1 the 500 sprites alone, 2 the 2,000 particles
// alone (small quads, where the cost of setting up each polygon and row counts most).
void BM_Render_BusyFrameParts(benchmark::State& state) {
  SoftwareRenderer renderer;
  renderer.SetBandCount(1);
  DrawBusyFrame(state, renderer, state.range(0) == 1 ? Parts::Sprites : Parts::Particles);
}
BENCHMARK(BM_Render_BusyFrameParts)->ArgName("part")->DenseRange(1, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The part of a frame drawn on the calling thread alone, before the bands start: the busy frame's
// items turned into polygons (pictures looked up in the cache).
void BM_Render_PreparePolygons(benchmark::State& state) {
  BusyFrame frame;
  SoftwareRenderer renderer;
  const RenderView view{{0, 0}, {5.0f * kWidth / kHeight, 5}};
  size_t polygons = 0;
  for (auto _ : state) {
    polygons = renderer.PreparePolygons(frame.list, view, kWidth, kHeight).size();
    renderer.EndFrame();
  }
  state.counters["polygons"] = static_cast<double>(polygons);
}
BENCHMARK(BM_Render_PreparePolygons)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Clearing the target to one colour on the calling thread (what a frame starts with).
void BM_Render_ClearTarget(benchmark::State& state) {
  Surface surface(kWidth, kHeight);
  for (auto _ : state) {
    surface.Clear(Color(0.2f, 0.3f, 0.45f, 1));
    benchmark::DoNotOptimize(surface.data());
  }
}
BENCHMARK(BM_Render_ClearTarget)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor of most scenes: one picture stretched over the whole screen (1280 x 720 pixels drawn).
void BM_Render_FullScreenBackground(benchmark::State& state) {
  auto sky = std::make_shared<Picture>(320, 180);
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 320; ++x)
      sky->at(x, y) = {static_cast<uint8_t>(x * 255 / 319), 160, static_cast<uint8_t>(y), 255};
  DrawList list;
  DrawQuad q = Placed(sky.get(), {0, 0}, 1, 0, Color::white());
  const Vector2 corners[4] = {{-8.9f, -5}, {8.9f, -5}, {8.9f, 5}, {-8.9f, 5}};
  std::copy(corners, corners + 4, q.corners);
  list.Add(q);
  list.mutableDrawOrder().push_back({false, 0});
  SoftwareRenderer renderer;
  renderer.SetBandCount(static_cast<int>(state.range(0)));
  Surface surface(kWidth, kHeight);
  const RenderView view{{0, 0}, {5.0f * kWidth / kHeight, 5}};
  for (auto _ : state) {
    renderer.Draw(list, view, surface);
    renderer.EndFrame();
    benchmark::DoNotOptimize(surface.data());
  }
  state.counters["bands"] = renderer.bandCount();
}
BENCHMARK(BM_Render_FullScreenBackground)
    ->ArgName("bands")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A fade: one translucent colour over the whole screen, on one thread, one pixel at a time (wide:0)
// or eight (wide:1, where the processor has AVX2).
void BM_Render_FullScreenFade(benchmark::State& state) {
  DrawList list;
  DrawQuad q;
  const Vector2 corners[4] = {{-8.9f, -5}, {8.9f, -5}, {8.9f, 5}, {-8.9f, 5}};
  std::copy(corners, corners + 4, q.corners);
  q.tint = Color(0.1f, 0.05f, 0.2f, 0.4f);
  list.Add(q);
  list.mutableDrawOrder().push_back({false, 0});
  SoftwareRenderer renderer;
  renderer.SetBandCount(1);
  renderer.useWide = state.range(0) != 0;
  Surface surface(kWidth, kHeight);
  surface.Clear(Color(0.5f, 0.7f, 0.9f, 1));
  const RenderView view{{0, 0}, {5.0f * kWidth / kHeight, 5}};
  for (auto _ : state) {
    renderer.Draw(list, view, surface);
    renderer.EndFrame();
    benchmark::DoNotOptimize(surface.data());
  }
}
BENCHMARK(BM_Render_FullScreenFade)->ArgName("wide")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A scrolling panel's frame on one thread: a mask picture of 400 x 560 pixels written, and the
// sky drawn inside it, one pixel at a time (wide:0) or eight (wide:1, where the processor has AVX2).
void BM_Render_MaskedPanel(benchmark::State& state) {
  PicturePtr panel = Disc(200, {255, 255, 255, 255});
  auto sky = std::make_shared<Picture>(320, 180);
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 320; ++x) sky->at(x, y) = {static_cast<uint8_t>(x * 255 / 319), 160, static_cast<uint8_t>(y), 255};
  DrawList list;
  DrawQuad mask = Placed(panel.get(), {0, 0}, 1, 0, Color::white());
  const Vector2 maskCorners[4] = {{-2.8f, -3.9f}, {2.8f, -3.9f}, {2.8f, 3.9f}, {-2.8f, 3.9f}};
  std::copy(maskCorners, maskCorners + 4, mask.corners);
  mask.isMask = true;
  list.Add(mask);
  DrawQuad inside = Placed(sky.get(), {0, 0}, 1, 0, Color::white());
  const Vector2 corners[4] = {{-8.9f, -5}, {8.9f, -5}, {8.9f, 5}, {-8.9f, 5}};
  std::copy(corners, corners + 4, inside.corners);
  inside.maskInteraction = MaskInteraction::VisibleInsideMask;
  list.Add(inside);
  list.mutableDrawOrder().push_back({false, 0});
  list.mutableDrawOrder().push_back({false, 1});
  SoftwareRenderer renderer;
  renderer.SetBandCount(1);
  renderer.useWide = state.range(0) != 0;
  Surface surface(kWidth, kHeight);
  const RenderView view{{0, 0}, {5.0f * kWidth / kHeight, 5}};
  for (auto _ : state) {
    surface.Clear(Color(0.2f, 0.3f, 0.45f, 1));
    renderer.Draw(list, view, surface);
    renderer.EndFrame();
    benchmark::DoNotOptimize(surface.data());
  }
}
BENCHMARK(BM_Render_MaskedPanel)->ArgName("wide")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole frame of an engine: sprite renderers and a particle emitter collected, sorted and drawn.
void BM_Frame_Engine_Sprites_And_Particles(benchmark::State& state) {
  Engine engine;
  Screen::SetSize(kWidth, kHeight);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->orthographicSize = 5;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-8.9f, 8.9f), y(-5, 5), turn(0, 360);
  std::vector<PicturePtr> pictures = {Disc(128, {255, 150, 196, 255}), Disc(96, {255, 214, 64, 255})};
  for (int i = 0; i < kSprites; ++i) {
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetLocalPosition({x(rng), y(rng), 0});
    go->transform()->SetLocalEulerAngles({0, 0, turn(rng)});
    auto* s = go->AddComponent<SpriteRenderer>();
    s->sprite = pictures[i % pictures.size()];
    s->sortingOrder = i % 7;
  }
  GameObject* emitterObject = GameObject::Create("Sparkles");
  auto* emitter = emitterObject->AddComponent<ParticleSystem>();
  emitter->main.maxParticles = kParticles;
  emitter->main.startLifetime = 1000;
  emitter->main.startSpeed = {0.5f, 4};
  emitter->main.startSize = 0.2f;
  emitter->main.playOnAwake = false;
  emitter->emission.rateOverTime = 0;
  emitter->shape.shapeType = ParticleSystemShapeType::Box;
  emitter->shape.scale = {17, 10, 1};
  emitter->blend = BlendMode::Additive;
  emitter->Emit(kParticles);
  engine.Step(0.02f);

  FrameRenderer frame;
  frame.renderer().SetBandCount(static_cast<int>(state.range(0)));
  Surface screen;
  for (auto _ : state) {
    frame.Render(screen);
    benchmark::DoNotOptimize(screen.data());
  }
  state.counters["bands"] = frame.renderer().bandCount();
  state.counters["items"] = static_cast<double>(frame.drawList().quads().size());
}
BENCHMARK(BM_Frame_Engine_Sprites_And_Particles)
    ->ArgName("bands")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
}  // namespace
