// The show registry: each product's show by kind and colour, from its family's table, with the plain
// shows only for rows that have no show of their own.

#include <gtest/gtest.h>

#include <typeinfo>

#include "bath/BathFixture.h"
#include "content/bath/BathColours.h"
#include "content/effects/ShowRegistry.h"
#include "effects/BathSaltAnimation.h"
#include "effects/sponge/SpongeAnimationGreen.h"

namespace {
using Type = Item::ItemType;

class ShowRegistryTest : public BathTest {};

TEST_F(ShowRegistryTest, EveryRowGivesItsOwnShowOrItsKindsPlainShowMadeOnce) {
  struct Family {
    Type kind;
    std::span<const ShowRegistry::Row> rows;
  };
  for (const Family& f : {Family{Type::WASHING_BATHSALT, ShowRegistry::BathSaltRows()},
                          Family{Type::WASHING_SPONGE, ShowRegistry::SpongeRows()},
                          Family{Type::WASHING_SHAMPOO, ShowRegistry::ShampooRows()}}) {
    for (const ShowRegistry::Row& row : f.rows) {
      SCOPED_TRACE(std::string(BathColours::Of(row.colour).name) + " of kind " + std::to_string(static_cast<int>(f.kind)));
      EXPECT_EQ(ShowRegistry::MakerOf(f.kind, row.colour), row.make);
      BathSaltAnimation* show = ShowRegistry::Template(f.kind, row.colour);
      ASSERT_NE(show, nullptr);
      EXPECT_EQ(ShowRegistry::Template(f.kind, row.colour), show);  // made once
      if (row.make) {
        EXPECT_NE(typeid(*show), typeid(BathSaltAnimation));
      } else {
        EXPECT_EQ(typeid(*show), typeid(BathSaltAnimation));
      }
    }
  }
  EXPECT_NE(dynamic_cast<SpongeAnimationGreen*>(ShowRegistry::Template(Type::WASHING_SPONGE, BathItemColor::GREEN)),
            nullptr);
}

TEST_F(ShowRegistryTest, AColourWithoutARowGetsThePlainShowAndANonProductNone) {
  // No sponge is glittering: the plain show of the hand products.
  EXPECT_EQ(ShowRegistry::MakerOf(Type::WASHING_SPONGE, BathItemColor::GLITTER), nullptr);
  BathSaltAnimation* plain = ShowRegistry::Template(Type::WASHING_SPONGE, BathItemColor::GLITTER);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(typeid(*plain), typeid(BathSaltAnimation));
  // The bath salt of the default colour has no row either: the same plain show.
  BathSaltAnimation* salt = ShowRegistry::Template(Type::WASHING_BATHSALT, BathItemColor::DEFAULT);
  ASSERT_NE(salt, nullptr);
  EXPECT_EQ(typeid(*salt), typeid(BathSaltAnimation));
  EXPECT_EQ(salt, plain);
  EXPECT_EQ(ShowRegistry::Template(Type::NONE, BathItemColor::BLUE), nullptr);
}
}  // namespace
