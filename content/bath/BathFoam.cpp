/*
 * Builds the foam skeletons' data in code from the rows of the colour table. Front and Back each
 * keep a cached asset and go through MadeForEveryColour, which calls Make when there is no asset
 * yet or the number of colours has changed. Make lays out bones and slots, then has AddSet write
 * the in, idle and out animations for each row. BathIn, BathIdle and BathOut spell the names that
 * Make builds from the row's key, so both sides must change together.
 */
#include "content/bath/BathFoam.h"

#include <memory>
#include <mutex>

#include "content/bath/BathArt.h"
#include "content/bath/BathColours.h"
#include "content/kit/picture/Palette.h"
#include "platform/skeleton/SkeletonData.h"

namespace BathFoam {
namespace {
constexpr float kIn = 0.6f, kIdle = 2.4f, kOut = 0.6f;

// The three animations meet in one pose, scale {1, height} in the plain tint: in ends there, idle
// starts and ends there, out starts there, so neither the hand-over nor the loop jumps. Without
// sparkle the sparkle slot is still keyed, at alpha 0.
void AddSet(SkeletonData& data, const std::string& prefix, Color tint, bool sparkle, float height) {
  const auto ease = KeyCurve::EaseInOut();
  const Color clear = Palette::WithAlpha(tint, 0);
  const Color glint = Palette::WithAlpha(Palette::White, sparkle ? 1.0f : 0.0f);
  const Color glintClear = Palette::WithAlpha(Palette::White, 0);
  // The heap overshoots before it settles: with height 1.3 it reaches 1.3 * 1.15 = 1.495 at 0.36 s
  // and sinks back to 1.3 at 0.6 s.
  data.AddAnimation(prefix + "_in")
      .ScaleKeys("foam", {{0, {0.8f, 0.05f}, ease}, {kIn * 0.6f, {1.03f, height * 1.15f}, ease}, {kIn, {1, height}}})
      .ColorKeys("foam", {{0, clear}, {kIn * 0.4f, tint}})
      .ColorKeys("sparkle", {{0, glintClear}, {kIn, glint}})
      .Duration = kIn;
  data.AddAnimation(prefix + "_idle")
      .ScaleKeys("foam", {{0, {1, height}, ease}, {kIdle / 2, {1.02f, height * 1.06f}, ease}, {kIdle, {1, height}}})
      .TranslateKeys("foam", {{0, {0, 0}, ease}, {kIdle / 2, {0.04f, 0.02f}, ease}, {kIdle, {0, 0}}})
      .ColorKeys("foam", {{0, tint}})
      .ColorKeys("sparkle", {{0, glint, ease}, {kIdle / 2, Palette::WithAlpha(Palette::White, sparkle ? 0.45f : 0), ease}, {kIdle, glint}})
      .Duration = kIdle;
  data.AddAnimation(prefix + "_out")
      .ScaleKeys("foam", {{0, {1, height}, ease}, {kOut * 0.3f, {1.02f, height * 1.08f}, ease}, {kOut, {0.85f, 0.02f}}})
      .ColorKeys("foam", {{0, tint}, {kOut, clear}})
      .ColorKeys("sparkle", {{0, glint}, {kOut * 0.5f, glintClear}})
      .Duration = kOut;
}

SkeletonDataAssetPtr Make(const char* name, PicturePtr picture) {
  auto data = std::make_shared<SkeletonData>(name);
  data->AddBone("root");
  // Both slots hang on this bone, so its scale and shift carry the sparkles along with the foam,
  // while colours are keyed per slot.
  data->AddBone("foam", "root");
  // The heaps grow up from the water line: the picture's bottom sits on the bone.
  data->AddSlot("foam", "foam", {.Name = "foam", .Picture = picture, .Y = 0.7f}, Palette::WithAlpha(Palette::White, 0));
  data->AddSlot("sparkle", "foam", {.Name = "sparkle", .Picture = BathArt::FoamSparkles(), .Y = 0.7f},
                Palette::WithAlpha(Palette::White, 0));
  for (const BathColours::Row& row : BathColours::Rows()) {
    AddSet(*data, "bath_" + row.key, row.foam, row.foamSparkles, 1);
    if (!row.spongeFoam.empty()) AddSet(*data, row.spongeFoam, row.foam, false, 1.3f);
  }
  auto asset = SkeletonDataAsset::Create(data);
  asset->SetDefaultMix(0.15f);
  return asset;
}
}  // namespace

std::string BathIn(BathItemColor colour) { return "bath_" + BathColours::Of(colour).key + "_in"; }
std::string BathIdle(BathItemColor colour) { return "bath_" + BathColours::Of(colour).key + "_idle"; }
std::string BathOut(BathItemColor colour) { return "bath_" + BathColours::Of(colour).key + "_out"; }

namespace {
// Made once, and again when the colour table has grown since (a colour added at run time).
template <class Make> SkeletonDataAssetPtr MadeForEveryColour(SkeletonDataAssetPtr& asset, int& colours, Make make) {
  // The lambdas of Front and Back have different types, so each gets its own instance of this
  // template and its own guard, matching the separate asset and count it passes in.
  static std::mutex guard;
  std::lock_guard<std::mutex> lock(guard);
  if (!asset || colours != BathColours::Count()) {
    colours = BathColours::Count();
    asset = make();
  }
  return asset;
}
}  // namespace

SkeletonDataAssetPtr Front() {
  static SkeletonDataAssetPtr asset;
  static int colours = 0;
  return MadeForEveryColour(asset, colours, [] { return Make("foam-front", BathArt::FoamFront()); });
}

SkeletonDataAssetPtr Back() {
  static SkeletonDataAssetPtr asset;
  static int colours = 0;
  return MadeForEveryColour(asset, colours, [] { return Make("foam-back", BathArt::FoamBack()); });
}

}  // namespace BathFoam
