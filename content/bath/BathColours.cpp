/*
 * Keeps the table that gives each bath colour its look: item tint, water and foam colours, shower
 * look, particle emitter. The table is built on first use from a fixed list, and rows can be added
 * and taken away again at run time behind that list. Lookups by colour or by position hand out
 * references into the one shared vector and fall back to its first row when nothing matches.
 * Adding or removing a row can move the others in memory, so references and spans obtained earlier
 * must not be kept across such a call.
 */
#include "content/bath/BathColours.h"

#include <vector>

#include "content/bath/BathArt.h"
#include "content/kit/picture/Palette.h"

namespace BathColours {
namespace {
using C = BathItemColor;
using P = Pattern;
using L = ShowerManager::Look;
using Palette::Lighter;

// What falls starts above the screen and spreads over all of it.
constexpr Vector3 kTop{0, 5.6f, 0};
// The rows that use this box pair it with kTop, negative speeds and lifetimes of 5 to 7, so that
// what starts high up drifts downwards and lasts long enough to be seen.
constexpr Vector3 kWide{14, 0.2f, 0};

// Builds the fixed rows. The default colour has to stay first, because Of and At answer with row 0
// when they find nothing. Fields a row doesn't name keep the defaults of Row, and those it names
// must follow the order of their declaration, as designated initialisers require. Pictures are
// passed as functions and not called here, so building the table draws nothing; Blue needs a
// lambda because TintedBubble takes an argument.
std::vector<Row> MakeRows() {
  return {
      {.colour = C::DEFAULT, .name = "Default", .key = "default", .item = Palette::Grey,
       .waterTop = Lighter(Palette::Sky, 0.45f), .waterBottom = Palette::Sky, .foam = Palette::White, .spongeFoam = "white",
       .emitter = {.picture = BathArt::Bubble, .colours = Color::white(), .rate = 5, .size = {0.2f, 0.4f}},
       .product = Palette::White},
      {.colour = C::BLUE, .name = "Blue", .key = "blue", .item = Palette::Blue,
       .waterTop = Lighter(Palette::Blue, 0.25f), .waterBottom = Lighter(Palette::Blue, -0.2f),
       .foam = Lighter(Palette::Blue, 0.35f), .spongeFoam = "blue", .shower = L::Hidden,
       .emitter = {.picture = [] { return BathArt::TintedBubble(BathItemColor::BLUE); }, .colours = Color::white(), .rate = 9,
                   .speed = {0.6f, 1.2f}},
       .product = Palette::Sky},
      {.colour = C::GLITTER, .name = "Glitter", .key = "glitter", .item = Palette::Gold, .pattern = P::Glitter,
       .waterTop = Lighter(Palette::Yellow, 0.35f), .waterBottom = Palette::Gold, .foam = Lighter(Palette::Gold, 0.2f),
       .foamSparkles = true,
       .emitter = {.picture = BathArt::Sparkle, .colours = ParticleStartColor{Palette::White, Lighter(Palette::Gold, 0.3f)},
                   .rate = 10, .lifetime = {1, 1.8f}, .speed = {0.1f, 0.4f}, .size = {0.22f, 0.60f}, .at = {0, 1.4f, 0},
                   .box = {7, 2.6f, 0}},
       .product = Palette::Gold},
      {.colour = C::GREEN, .name = "Green", .key = "green", .item = Palette::Green,
       .waterTop = Lighter(Palette::Green, 0.3f), .waterBottom = Lighter(Palette::Green, -0.2f),
       // The foam's bluish shading multiplies its tint: a pure, bright green stays fresh there, never olive.
       .foam = Color::FromBytes(125, 224, 125), .spongeFoam = "green",
       .emitter = {.picture = BathArt::Leaf, .colours = Color::white(), .rate = 5, .lifetime = {5, 6}, .speed = {-0.7f, -0.4f},
                   .size = {0.38f, 0.60f}, .at = kTop, .box = kWide, .rotation = {0, 360}},
       .product = Palette::Lime},
      {.colour = C::ICE, .name = "Ice", .key = "ice", .item = Palette::Ice, .pattern = P::Crystals,
       .waterTop = Lighter(Palette::Ice, 0.5f), .waterBottom = Lighter(Palette::Sky, 0.25f), .foam = Lighter(Palette::Ice, 0.1f),
       .foamSparkles = true, .shower = L::Snow,
       .emitter = {.picture = BathArt::Snowflake, .colours = Color::white(), .rate = 8, .lifetime = {6, 7},
                   .speed = {-0.9f, -0.5f}, .size = {0.22f, 0.52f}, .at = kTop, .box = kWide, .rotation = {0, 360}},
       .product = Palette::Ice},
      // The items' orange is a deeper tangerine than the palette's, so that it never reads as yellow.
      {.colour = C::ORANGE, .name = "Orange", .key = "orange", .item = Color::FromBytes(255, 136, 36),
       .waterTop = Lighter(Palette::Orange, 0.3f), .waterBottom = Lighter(Palette::Orange, -0.12f),
       // Saturated, so that the foam's bluish shading leaves it orange rather than tan.
       .foam = Color::FromBytes(255, 165, 70), .spongeFoam = "orange",
       .emitter = {.picture = BathArt::OrangeSlice, .colours = Color::white(), .rate = 4, .speed = {0.3f, 0.6f},
                   .size = {0.38f, 0.60f}, .rotation = {0, 360}},
       .product = Palette::Orange},
      {.colour = C::RAINBOW, .name = "Rainbow", .key = "rainbow", .item = Palette::Pink, .pattern = P::Stripes,
       .waterTop = Palette::White, .waterBottom = Palette::Lilac, .foam = Lighter(Palette::Lilac, 0.2f), .foamSparkles = true,
       .emitter = {.picture = BathArt::Bubble,
                   .colours = ParticleStartColor{Lighter(Palette::Red, 0.3f), Lighter(Palette::Orange, 0.3f),
                                                 Lighter(Palette::Yellow, 0.2f), Lighter(Palette::Green, 0.3f),
                                                 Lighter(Palette::Blue, 0.3f), Lighter(Palette::Violet, 0.3f)},
                   .rate = 8, .size = {0.33f, 0.60f}},
       .product = Palette::Pink},
      // The rocket takes the tub far from the water's reflection: no shadow.
      {.colour = C::RED, .name = "Red", .key = "red", .item = Palette::Red,
       .waterTop = Lighter(Palette::Red, 0.3f), .waterBottom = Lighter(Palette::Red, -0.15f),
       .foam = Lighter(Palette::Red, 0.3f), .spongeFoam = "red", .hasShadow = false, .shower = L::Hidden,
       .emitter = {.picture = BathArt::Heart, .colours = Color::white(), .rate = 6, .speed = {0.4f, 0.9f},
                   .size = {0.30f, 0.54f}},
       .product = Palette::Red},
      {.colour = C::ROSE, .name = "Rose", .key = "rose", .item = Palette::Rose,
       .waterTop = Lighter(Palette::Rose, 0.45f), .waterBottom = Palette::Rose, .foam = Lighter(Palette::Pink, 0.25f),
       .spongeFoam = "rose",
       .emitter = {.picture = BathArt::Petal, .colours = Color::white(), .rate = 6, .lifetime = {5, 6},
                   .speed = {-0.6f, -0.3f}, .size = {0.30f, 0.48f}, .at = kTop, .box = kWide, .rotation = {0, 360}},
       .product = Palette::Pink},
      {.colour = C::SLIME, .name = "Slime", .key = "slime", .item = Palette::Lime, .pattern = P::Drips,
       .waterTop = Lighter(Palette::Lime, 0.2f), .waterBottom = Lighter(Palette::Lime, -0.3f),
       .foam = Lighter(Palette::Lime, 0.05f), .shower = L::Slime,
       .emitter = {.picture = BathArt::SlimeDrop, .colours = Color::white(), .rate = 5, .lifetime = {1.2f, 1.6f},
                   .speed = {1.4f, 2.2f}, .size = {0.30f, 0.51f}, .gravity = 0.25f},
       .product = Palette::Lime},
      {.colour = C::VIOLET, .name = "Violet", .key = "violet", .item = Palette::Violet,
       .waterTop = Lighter(Palette::Violet, 0.3f), .waterBottom = Lighter(Palette::Violet, -0.15f),
       .foam = Lighter(Palette::Violet, 0.3f), .spongeFoam = "violet",
       .emitter = {.picture = BathArt::Note, .colours = ParticleStartColor{Palette::Violet, Palette::Rose, Palette::Blue},
                   .rate = 5, .speed = {0.5f, 0.9f}, .size = {0.38f, 0.60f}},
       .product = Palette::Lilac},
      {.colour = C::YELLOW, .name = "Yellow", .key = "yellow", .item = Palette::Yellow,
       .waterTop = Lighter(Palette::Yellow, 0.4f), .waterBottom = Lighter(Palette::Yellow, -0.08f),
       .foam = Lighter(Palette::Yellow, 0.3f), .spongeFoam = "yellow",
       .emitter = {.picture = BathArt::Sun, .colours = Color::white(), .rate = 5, .speed = {0.3f, 0.6f},
                   .size = {0.30f, 0.51f}},
       .product = Palette::Yellow},
  };
}

// The order of the two members matters: own takes its value from rows, so rows must be declared,
// and thereby initialised, first.
struct Table {
  std::vector<Row> rows = MakeRows();
  // The rows of the table itself; those after them were added at run time.
  size_t own = rows.size();
};
// The static local is built at the first call and shared by all functions below. Only its
// construction is guarded by the language; later changes through Add and Remove take no lock.
Table& TheTable() {
  static Table table;
  return table;
}
}  // namespace

// A view of the live vector, not a copy: it covers fixed and added rows alike and is invalid once
// Add has reallocated or Remove has erased.
std::span<const Row> Rows() { return TheTable().rows; }

// Searches from the front, so if two rows carry the same colour the earlier one answers, and a
// fixed row wins over an added one.
const Row& Of(BathItemColor colour) {
  const std::vector<Row>& rows = TheTable().rows;
  for (const Row& row : rows)
    if (row.colour == colour) return row;
  // An unknown colour gets the default look. Row 0 always exists, since Remove never touches the
  // fixed rows.
  return rows[0];
}

// Looks up by position in the table, which is not the numeric value of the colour. A negative
// index or one past the end gives row 0, so callers can't tell a bad index from the default row by
// the result.
const Row& At(int index) {
  const std::vector<Row>& rows = TheTable().rows;
  return index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index)] : rows[0];
}

// Includes the rows added at run time, so the valid indices for At run from 0 to Count() - 1 and
// change with Add and Remove.
int Count() { return static_cast<int>(TheTable().rows.size()); }

// Turns the table into a list indexed by the colour's numeric value instead of by row position. It
// is a fresh copy, so it doesn't follow later additions or removals and has to be fetched again
// after them.
std::vector<ShowerManager::Look> ShowerLooks() {
  std::vector<ShowerManager::Look> looks;
  for (const Row& row : Rows()) {
    const auto index = static_cast<size_t>(row.colour);
    // Grows only as far as the highest value met so far and fills gaps with Plain. With 3 entries
    // and a colour of value 5, the list grows to 6: entries 3 and 4 are Plain and entry 5 is set
    // below. Without this the write would land outside the vector.
    if (looks.size() <= index) looks.resize(index + 1, ShowerManager::Look::Plain);
    // If a colour occurs twice the later row wins here, whereas Of returns the earlier one;
    // colours should therefore be unique.
    looks[index] = row.shower;
  }
  return looks;
}

// Appends behind the fixed rows, which is what lets Remove tell the two kinds apart by position.
// Duplicates aren't checked.
void Add(Row row) { TheTable().rows.push_back(std::move(row)); }

// Undoes one Add: it takes out the first added row of that colour and does nothing if there is
// none.
void Remove(BathItemColor colour) {
  std::vector<Row>& rows = TheTable().rows;
  // Starting at own keeps the fixed rows out of reach, so asking to remove a built-in colour
  // leaves its original row in place.
  for (size_t i = TheTable().own; i < rows.size(); ++i)
    if (rows[i].colour == colour) {
      // Rows behind the erased one move down by one: with 12 fixed rows, removing the one at index
      // 12 brings the row from 13 to 12. Returning at once also avoids going on with shifted
      // indices.
      rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}
}  // namespace BathColours
