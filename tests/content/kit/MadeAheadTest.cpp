// Content made ahead on the background makers is the very content the frame would have made: the
// same samples of a synthesized sound, the same pixels of a painted picture. Made-once pictures are
// listed for the makers, and what made-once content hands out is gathered (a show's template).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "content/kit/MadeOnce.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/SoundStore.h"
#include "platform/audio/ClipMaker.h"
#include "platform/base/MakeQueue.h"

namespace {
template <class Done> bool Eventually(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

Picture Drawing() {
  PictureCanvas layer(40, 30);
  layer.Fill(Shape::Circle({20, 15}, 9), Paint::Linear({0, 0}, {40, 30}, Color(1, 0.5f, 0, 1), Color(0, 0, 1, 1)));
  PictureCanvas c(96, 64);
  c.Draw(Shape::RoundedRect({40, 30}, {60, 40}, 10),
         {.fill = Paint(Color(0.9f, 0.3f, 0.6f, 1)), .outline = Color(0.2f, 0.1f, 0.3f, 1), .outlineWidth = 3,
          .shadow = Shadow{}});
  c.Rotate(15, {48, 32});
  c.DrawCanvas(layer, 0.8f);
  c.DropShadow(Shadow{});
  return c.ToPicture(100, {0.5f, 0.5f}, "made ahead");
}

TEST(MadeAheadTest, ASoundAndAPictureMadeAheadAreTheSameAsMadeByTheFrame) {
  const AudioClip byFrame = SoundEffects::Splash(7).ToClip("splash");
  Picture painted = Drawing();
  painted.pixels();
  const AudioClipPtr ahead = SoundStore::Lazy(0, [] { return SoundEffects::Splash(7).ToClip("splash"); });
  const auto aheadPicture = std::make_shared<Picture>(Drawing());
  MakeQueue::List(aheadPicture, MakeQueue::Lane::Now);
  {
    ClipMaker maker(2);
    ASSERT_TRUE(Eventually([&] { return ahead->made() && aheadPicture->pixelsMade(); }));
  }
  EXPECT_EQ(ahead->samples(), byFrame.samples());
  EXPECT_EQ(ahead->name(), "splash");
  EXPECT_EQ(aheadPicture->pixels(), painted.pixels());
  EXPECT_EQ(aheadPicture->name, "made ahead");
}

PicturePtr OncePicture() {
  static PicturePtr picture;
  return Kit::Once(picture, [] { return Drawing(); });
}

TEST(MadeAheadTest, MadeOncePicturesAreListedAndWhatIsHandedOutIsGathered) {
  MakeQueue::Gather gather;
  const PicturePtr first = OncePicture();
  EXPECT_FALSE(first->pixelsMade());  // listed, not painted
  EXPECT_EQ(OncePicture(), first);
  EXPECT_EQ(gather.size(), 2u);  // listed once, handed out again
  int owner = 0;
  gather.Keep(&owner);
  EXPECT_EQ(MakeQueue::Hurry(&owner), 2);
  first->pixels();
  EXPECT_EQ(MakeQueue::Hurry(&owner), 0);
  MakeQueue::Forget(&owner);
}
}  // namespace
