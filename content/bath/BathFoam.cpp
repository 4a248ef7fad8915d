/*
 * Builds two skeleton assets for the bath foam, one drawn from the front foam picture and one from
 * the back, both carrying the same animation names. Each foam set has an in, an idle and an out
 * animation, which tint, stretch and fade one shared picture instead of needing a picture per
 * colour. The name functions rebuild the strings used as animation names here, so prefixes and
 * suffixes must change in both places together.
 */
#include "content/bath/BathFoam.h"

#include <memory>
#include <mutex>

#include "content/bath/BathArt.h"
#include "content/kit/picture/Palette.h"
#include "platform/skeleton/SkeletonData.h"

namespace BathFoam {
namespace {
const char* const kNames[] = {"default", "blue", "glitter", "green", "ice", "orange",
                              "rainbow", "red", "rose", "slime", "violet", "yellow"};
// An index outside 0..11 becomes 0, not the nearest end: both -1 and 12 give "default".
int Clamp(int c) { return c < 0 || c >= 12 ? 0 : c; }

// The foams that sparkle: glitter, ice and rainbow.
bool Sparkles(int c) { return c == 2 || c == 4 || c == 6; }

constexpr float kIn = 0.6f, kIdle = 2.4f, kOut = 0.6f;

// The in animation ends in the pose where idle starts and ends, and out starts from it too, so the
// three join without a jump. The height is the resting vertical scale: at 1.3 the foam overshoots
// to 1.495 at time 0.36, then settles at 1.3 by 0.6.
void AddSet(SkeletonData& data, const std::string& prefix, Color tint, bool sparkle, float height) {
  const auto ease = KeyCurve::EaseInOut();
  const Color clear = Palette::WithAlpha(tint, 0);
  // Sets without sparkle still key that slot, at zero alpha, so glints from an earlier set do not
  // stay visible.
  const Color glint = Palette::WithAlpha(Palette::White, sparkle ? 1.0f : 0.0f);
  const Color glintClear = Palette::WithAlpha(Palette::White, 0);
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
  data->AddBone("foam", "root");
  // The heaps grow up from the water line: the picture's bottom sits on the bone.
  data->AddSlot("foam", "foam", {.Name = "foam", .Picture = picture, .Y = 0.7f}, Palette::WithAlpha(Palette::White, 0));
  data->AddSlot("sparkle", "foam", {.Name = "sparkle", .Picture = BathArt::FoamSparkles(), .Y = 0.7f},
                Palette::WithAlpha(Palette::White, 0));
  // Colours 2, 4, 6 and 9 have no sponge prefix, so they get only the bath set.
  for (int c = 0; c < 12; ++c) {
    AddSet(*data, std::string("bath_") + kNames[c], BathArt::FoamTint(c), Sparkles(c), 1);
    std::string prefix = SpongePrefix(c);
    if (!prefix.empty()) AddSet(*data, prefix, BathArt::FoamTint(c), false, 1.3f);
  }
  auto asset = SkeletonDataAsset::Create(data);
  asset->SetDefaultMix(0.15f);
  return asset;
}
}  // namespace

const char* ColourName(int colour) { return kNames[Clamp(colour)]; }
std::string BathIn(int colour) { return std::string("bath_") + kNames[Clamp(colour)] + "_in"; }
std::string BathIdle(int colour) { return std::string("bath_") + kNames[Clamp(colour)] + "_idle"; }
std::string BathOut(int colour) { return std::string("bath_") + kNames[Clamp(colour)] + "_out"; }

// Empty means the colour has no sponge set, so check for it before appending a suffix.
std::string SpongePrefix(int colour) {
  switch (Clamp(colour)) {
    case 0: return "white";
    case 1: return "blue";
    case 3: return "green";
    case 5: return "orange";
    case 7: return "red";
    case 8: return "rose";
    case 10: return "violet";
    case 11: return "yellow";
    default: return "";
  }
}

// The asset is built on the first call, once even when threads race, and then shared.
SkeletonDataAssetPtr Front() {
  static SkeletonDataAssetPtr asset;
  static std::once_flag once;
  std::call_once(once, [] { asset = Make("foam-front", BathArt::FoamFront()); });
  return asset;
}

SkeletonDataAssetPtr Back() {
  static SkeletonDataAssetPtr asset;
  static std::once_flag once;
  std::call_once(once, [] { asset = Make("foam-back", BathArt::FoamBack()); });
  return asset;
}

}  // namespace BathFoam
