// The sponge shows and the showers as the screen shows them: the real "Washing" scene played with a
// finger and drawn by the desktop's software renderer at each show's peak. Each peak must look
// plainly different from the bath a moment before it (the show's props are on the screen). With
// FLUMBITS_SHOTS_DIR set, the frames are also written there as PNG files, to be looked at.

#include <gtest/gtest.h>

#include <string>

#include "bath/Shower.h"
#include "bath/Sponge.h"
#include "game/ShowPicturesFixture.h"

namespace {

class SpongeShowPicturesTest : public ShowPicturesTest {
 protected:
  Sponge* PickSponge(const std::string& colour) {
    Item* wanted = SwipeTo("Sponges", "Sponge_" + colour);
    if (!wanted) return nullptr;
    Tap(wanted->gameObject());
    if (FramesUntil([this] { return dynamic_cast<Sponge*>(bath()->SummonedItem.get()) && bath()->SummonedItemAnimation; }, 200) < 0)
      return nullptr;
    Seconds(0.5f);
    return dynamic_cast<Sponge*>(bath()->SummonedItem.get());
  }

  Shampoo* PickShampoo(const std::string& colour) {
    if (!TapListedItem("Shampoos", "Shampoo_" + colour)) return nullptr;
    if (FramesUntil([this] { return dynamic_cast<Shampoo*>(bath()->SummonedItem.get()) && bath()->SummonedItemAnimation; }, 200) < 0)
      return nullptr;
    Seconds(0.5f);
    return dynamic_cast<Shampoo*>(bath()->SummonedItem.get());
  }
};

struct Peak {
  const char* colour;
  int scrub;      // physics steps of scrubbing on the character
  int afterLeave;  // steps after taking it off again (the red ears); 0: held at the peak
};

TEST_F(SpongeShowPicturesTest, EverySpongeShowAtItsPeakIsPlainlyOnTheScreen) {
  const Peak peaks[] = {{"Blue", 60, 0},   {"Green", 270, 0},  {"Orange", 90, 0}, {"Red", 40, 25},
                        {"Rose", 130, 0}, {"Violet", 130, 0}, {"Yellow", 100, 0}};
  for (const Peak& peak : peaks) {
    SCOPED_TRACE(peak.colour);
    ASSERT_NE(LoadBath(), nullptr);
    Sponge* sponge = PickSponge(peak.colour);
    ASSERT_NE(sponge, nullptr);
    renderer.Render(screen);
    Surface before = screen;
    Down(At(sponge->gameObject()));
    // On the tummy, so that the face shows.
    Glide(At(Named("SpongeArea")) + Vector2{0, -0.9f});
    Scrub(peak.scrub);
    if (peak.afterLeave) {
      Glide(finger + Vector2{-3.5f, 0}, 4);
      Steps(peak.afterLeave);
    }
    Shot(std::string("sponge-") + peak.colour + "-" + std::to_string(peak.scrub));
    EXPECT_GT(Changed(before, screen), 0.02) << "the show hardly shows";
    Up();
    LeaveBath();
  }
}

TEST_F(SpongeShowPicturesTest, EveryShampooShowAtItsPeakIsPlainlyOnTheScreen) {
  // Held on the character's head: fish in the air, worms dropped, balls everywhere, rockets
  // bursting in the night, the heart nearly full, the bats flying off, the ducks out of the water.
  const Peak peaks[] = {{"Blue", 70, 0},  {"Green", 230, 0},  {"Orange", 160, 0}, {"Red", 90, 0},
                        {"Rose", 170, 0}, {"Violet", 345, 0}, {"Yellow", 220, 0}};
  for (const Peak& peak : peaks) {
    SCOPED_TRACE(peak.colour);
    ASSERT_NE(LoadBath(), nullptr);
    Shampoo* shampoo = PickShampoo(peak.colour);
    ASSERT_NE(shampoo, nullptr);
    renderer.Render(screen);
    Surface before = screen;
    Down(At(shampoo->gameObject()));
    Glide(At(Named("ShampooArea")));
    Scrub(peak.scrub);
    Shot(std::string("shampoo-") + peak.colour + "-" + std::to_string(peak.scrub));
    EXPECT_GT(Changed(before, screen), 0.02) << "the show hardly shows";
    Up();
    LeaveBath();
  }
}

TEST_F(SpongeShowPicturesTest, EachShowerSprayingOverTheCharacterIsPlainlyOnTheScreen) {
  ASSERT_NE(LoadBath(), nullptr);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    GameObject* head = Named(("Shower" + std::to_string(i)).c_str());
    Shower* shower = head->GetComponent<Shower>();
    renderer.Render(screen);
    Surface before = screen;
    const Vector2 hanging = At(head);
    Down(hanging);
    Glide(At(Named("SpongeArea")) - At(shower->_colDucha->gameObject()) + hanging, 8);
    Scrub(40);
    Shot("shower-" + std::to_string(i));
    EXPECT_GT(Changed(before, screen), 0.02) << "the spray hardly shows";
    Up();
    Seconds(3.2f);
  }
}

}  // namespace
