#include "content/bath/BathColours.h"

namespace BathColours {
namespace {
using C = BathItemColor;
constexpr Row kRows[] = {
    {C::DEFAULT, "Default"}, {C::BLUE, "Blue"},       {C::GLITTER, "Glitter"}, {C::GREEN, "Green"},
    {C::ICE, "Ice"},         {C::ORANGE, "Orange"},   {C::RAINBOW, "Rainbow"}, {C::RED, "Red"},
    {C::ROSE, "Rose"},       {C::SLIME, "Slime"},     {C::VIOLET, "Violet"},   {C::YELLOW, "Yellow"},
};
}  // namespace

std::span<const Row> Rows() { return kRows; }

const Row& Of(BathItemColor colour) {
  for (const Row& row : kRows)
    if (row.colour == colour) return row;
  return kRows[0];
}
}  // namespace BathColours
