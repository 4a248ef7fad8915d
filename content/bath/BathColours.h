#pragma once
// The bath's colour table: one row per colour of BathItemColor with everything that varies by colour
// (its names, the item pictures' colour and pattern, the water, the foams, the emitters that run in
// it, the shadow, the showers' look, the tint of a sponge's bubbles and a shampoo's liquid). Every
// content file that differs by colour reads its row here; nothing else counts the colours, and a new
// colour is one more row (Add, for a colour made at run time).

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "bath/BathItemColor.h"
#include "bath/ShowerManager.h"
#include "platform/base/Math.h"
#include "platform/base/Picture.h"
#include "platform/particles/ParticleModules.h"

namespace BathColours {
// The pattern that tells close colours apart, on the water and on the items' pictures.
enum class Pattern { Plain, Glitter, Crystals, Stripes, Drips };

// What rises from, falls on or twinkles over the water while the bath has the colour.
struct EmitterLook {
  std::function<PicturePtr()> picture;
  ParticleStartColor colours;
  float rate = 4;
  ParticleRange lifetime{3, 4};
  ParticleRange speed{0.4f, 0.8f};
  ParticleRange size{0.26f, 0.46f};
  float gravity = 0;
  Vector3 at{0, 0.1f, 0};
  Vector3 box{6, 0.2f, 0};
  ParticleRange rotation = 0;
};

struct Row {
  BathItemColor colour;
  // The colour's name in templates and resource names ("Blue"), and in animation and picture names
  // ("blue": "bath_blue_idle", "water-front-blue", "bathsalt-blue").
  std::string name;
  std::string key;
  // The items' pictures: their base colour and the pattern that sets them apart.
  Color item;
  Pattern pattern = Pattern::Plain;
  // The water surface, top and bottom of its gradient (its pattern is the one above).
  Color waterTop, waterBottom;
  // The bath foam's tint and whether it sparkles; the prefix of the sponge foam ("" for none).
  Color foam;
  bool foamSparkles = false;
  std::string spongeFoam{};
  // The character's shadow on the water.
  bool hasShadow = true;
  // The showers' look while a bath salt of this colour plays.
  ShowerManager::Look shower = ShowerManager::Look::Plain;
  // What runs over the water in this colour (for DEFAULT: the bubbles).
  EmitterLook emitter;
  // A sponge's bubbles and a shampoo's liquid.
  Color product;
};

// Every colour, DEFAULT first, in the enumeration's order.
std::span<const Row> Rows();
// The row of a colour (the DEFAULT row for a value without one).
const Row& Of(BathItemColor colour);
// The row of a colour given as its index in Rows().
const Row& At(int index);
// The number of colours (rows).
int Count();
// The showers' look of every colour, indexed by the colour's value.
std::vector<ShowerManager::Look> ShowerLooks();
// One more colour (made at run time); its colour must be the next value after the last row's.
void Add(Row row);
// Takes away a colour added with Add (the table's own rows stay).
void Remove(BathItemColor colour);
}  // namespace BathColours
