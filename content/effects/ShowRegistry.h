#pragma once
// The show registry: which show a bath product starts, by (kind, colour). Each family of products
// has its table of rows in a file of its own, so that a new show is one row there:
//
//   bath salts   content/effects/BathSaltShows.cpp   ShowRegistry::BathSaltRows()
//   sponges      content/effects/SpongeShows.cpp     ShowRegistry::SpongeRows()
//   shampoos     content/effects/ShampooShows.cpp    ShowRegistry::ShampooRows()
//
// A row is a colour and the maker of that colour's show template. A row whose maker is null (or a
// colour without a row) has no show of its own yet and gets the plain show: the base show, whose entry
// only clears IsChanging.
//
// Templates are made once per engine, on first use, as the products that name them are made.

#include <span>

#include "bath/BathItemColor.h"
#include "inventory/Item.h"

class BathSaltAnimation;

namespace ShowRegistry {
// Makes a show's template: an object made with GameObject::CreateTemplate that carries the show (one
// kind of BathSaltAnimation, its authored fields set) and its props, and returns the show.
using Maker = BathSaltAnimation* (*)();

struct Row {
  BathItemColor colour;
  Maker make;  // null: no show of its own yet
};

// The family tables, each defined in its family's file.
std::span<const Row> BathSaltRows();
std::span<const Row> SpongeRows();
std::span<const Row> ShampooRows();

// A show made at run time for (kind, colour), found before the family's own row; Remove takes it
// away again (the families' rows stay).
void Add(Item::ItemType kind, Row row);
void Remove(Item::ItemType kind, BathItemColor colour);

// The maker registered for (kind, colour), or null.
Maker MakerOf(Item::ItemType kind, BathItemColor colour);
// The template of the show of (kind, colour): its own show, else its kind's plain show. Made once
// per engine (a new engine makes them anew); null only for a kind that is no bath product.
BathSaltAnimation* Template(Item::ItemType kind, BathItemColor colour);
}  // namespace ShowRegistry
