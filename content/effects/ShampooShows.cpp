// The shampoos' shows: one row per colour, in the colour enumeration's order. A row with a null
// maker has no show of its own yet and plays the plain show (its entry only clears IsChanging).
// Adding a show: include its maker's header (in alphabetical order) and put the maker in its row.

#include "content/effects/ShowRegistry.h"

namespace ShowRegistry {
namespace {
using C = BathItemColor;

constexpr Row kRows[] = {
    {C::BLUE, nullptr},

    {C::GREEN, nullptr},

    {C::ORANGE, nullptr},

    {C::RED, nullptr},

    {C::ROSE, nullptr},

    {C::VIOLET, nullptr},

    {C::YELLOW, nullptr},
};
}  // namespace

std::span<const Row> ShampooRows() { return kRows; }
}  // namespace ShowRegistry
