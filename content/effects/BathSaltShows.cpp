// The bath salts' shows: one row per colour, in the colour enumeration's order. A row with a null
// maker has no show of its own yet and plays the plain show (its entry only clears IsChanging).
// Adding a show: include its maker's header (in alphabetical order) and put the maker in its row.

#include "content/effects/FlyerShows.h"
#include "content/effects/ScenerySalts.h"
#include "content/effects/ShowRegistry.h"

namespace ShowRegistry {
namespace {
using C = BathItemColor;

constexpr Row kRows[] = {
    {C::BLUE, &FlyerShows::Plane},
    {C::GLITTER, &FlyerShows::Golden},
    {C::GREEN, &ScenerySalts::Jungle},
    {C::ICE, &ScenerySalts::Snow},
    {C::ORANGE, &ScenerySalts::Orange},
    {C::RAINBOW, &FlyerShows::Rainbow},
    {C::RED, &FlyerShows::Rocket},
    {C::ROSE, &ScenerySalts::Garden},
    {C::SLIME, &ScenerySalts::Slime},
    {C::VIOLET, &FlyerShows::Disco},
    {C::YELLOW, &ScenerySalts::Grove},
};
}  // namespace

std::span<const Row> BathSaltRows() { return kRows; }
}  // namespace ShowRegistry
