#pragma once
// The bath's colour table: one row per colour of BathItemColor, in the enumeration's order, with
// what varies by colour. Everything in content that differs by colour reads its row here; nothing
// else counts the colours.

#include <span>

#include "bath/BathItemColor.h"

namespace BathColours {
struct Row {
  BathItemColor colour;
  // The colour's name in templates and resource names ("Blue", "Glitter").
  const char* name;
};

// Every colour, DEFAULT first, in the enumeration's order.
std::span<const Row> Rows();
// The row of a colour (the DEFAULT row for a value without one).
const Row& Of(BathItemColor colour);
}  // namespace BathColours
