/*
 * Draws a small scene from vector shapes and sets it moving. The picture functions paint shapes on
 * a canvas and turn them into shared pictures, which SpriteObject hangs on new game objects.
 * BuildDemoScene places those objects and attaches behaviours that then move them, some in Update
 * each frame and others in routines that wait between steps. The behaviours don't talk to each
 * other, except that the reporter reads three of them through references handed over at the end of
 * the build.
 */
#include "game/DemoScene.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace {
constexpr float kGround = -3.1f;  // world y the ball bounces on and the bunny walks along

// --- Pictures, drawn once per scene build --------------------------------------------------------

Style Outlined(Paint fill, Color outline, float width, bool shadow = false) {
  Style s;
  s.fill = std::move(fill);
  s.outline = outline;
  s.outlineWidth = width;
  if (shadow) s.shadow = Shadow{};
  return s;
}

// The scale fixes the size in the world: 220 pixels at 100 per unit are 2.2 units. Each call makes
// a new picture, so the two clouds don't share one.
PicturePtr Make(const PictureCanvas& canvas, float pixelsPerUnit, const char* name, Vector2 pivot = {0.5f, 0.5f}) {
  return std::make_shared<Picture>(canvas.ToPicture(pixelsPerUnit, pivot, name));
}

PicturePtr SkyPicture() {
  PictureCanvas c(8, 128);
  c.Fill(Shape::RoundedRect({4, 64}, {8, 128}),
         Paint::Linear({0, 0}, {0, 128}, {{0, Palette::Blue}, {0.6f, Palette::Sky}, {1, Palette::Ice}}));
  return Make(c, 12.8f, "sky");  // 10 units tall
}

PicturePtr HillPicture() {
  PictureCanvas c(1024, 240);
  const Style style = Outlined(Paint::Linear({0, 0}, {0, 240}, Palette::Lime, Palette::Green),
                               Palette::Lighter(Palette::Green, -0.3f), 6);
  // The ellipse's centre lies 10 pixels below the 240-pixel canvas, so its lower half is cut off
  // and the hill gets a flat foot.
  c.Draw(Shape::Ellipse({512, 250}, {560, 200}), style);
  return Make(c, 48, "hill", {0.5f, 0});
}

PicturePtr SunPicture() {
  PictureCanvas c(220, 220);
  c.Fill(Shape::Star({110, 110}, 12, 106, 78), Palette::WithAlpha(Palette::Gold, 0.8f));
  c.Draw(Shape::Circle({110, 110}, 72),
         Outlined(Paint::Radial({96, 96}, 80, Palette::Yellow, Palette::Gold), Palette::Orange, 5));
  return Make(c, 100, "sun");
}

PicturePtr CloudPicture() {
  PictureCanvas c(260, 140);
  // The parts are merged into one shape before drawing, so the outline runs around the whole cloud
  // and not around each puff.
  Shape puff = Shape::Circle({80, 85}, 45)
                   .SmoothUnion(Shape::Circle({135, 60}, 55), 20)
                   .SmoothUnion(Shape::Circle({190, 88}, 40), 20)
                   .SmoothUnion(Shape::RoundedRect({135, 105}, {200, 50}, 25), 15);
  c.Draw(puff, Outlined(Palette::White, Palette::Ice, 4, true));
  return Make(c, 100, "cloud");
}

PicturePtr BallPicture() {
  PictureCanvas c(128, 128);
  const Shape ball = Shape::Circle({64, 64}, 56);
  c.Fill(ball, Paint::Radial({46, 44}, 80, Palette::Pink, Palette::Rose));
  // The stripe is clipped to the ball, and the ink outline is stroked after it so that it covers
  // the stripe's ends.
  c.Fill(ball.Intersect(Shape::RoundedRect({64, 64}, {128, 24})), Palette::Cream);
  c.Stroke(ball, 5, Palette::Ink);
  c.Fill(Shape::Ellipse({44, 38}, {12, 7}), Palette::WithAlpha(Palette::White, 0.7f));
  return Make(c, 100, "ball");
}

PicturePtr StarPicture() {
  PictureCanvas c(140, 140);
  c.Draw(Shape::Star({70, 72}, 5, 62, 28), Outlined(Palette::White, Palette::Ink, 5));
  return Make(c, 100, "star");
}

// A bunny looking right; walking left it is drawn mirrored.
PicturePtr BunnyPicture() {
  PictureCanvas c(220, 300);
  const Style fur = Outlined(Palette::Cream, Palette::Ink, 5, true);
  Style inner;
  inner.fill = Palette::Pink;
  // Later shapes cover earlier ones: the ears come first so that the head hides their lower ends.
  c.Draw(Shape::Ellipse({82, 70}, {20, 62}), fur);  // ears
  c.Draw(Shape::Ellipse({132, 62}, {20, 62}), fur);
  c.Draw(Shape::Ellipse({82, 76}, {9, 44}), inner);
  c.Draw(Shape::Ellipse({132, 68}, {9, 44}), inner);
  c.Draw(Shape::Circle({42, 236}, 20), fur);           // tail, behind the body
  c.Draw(Shape::Ellipse({100, 230}, {62, 58}), fur);   // body
  c.Draw(Shape::Circle({112, 150}, 58), fur);          // head
  c.Fill(Shape::Circle({132, 140}, 8), Palette::Ink);  // eye, on the side it looks to
  c.Fill(Shape::Circle({135, 137}, 3), Palette::White);
  c.Fill(Shape::Circle({160, 162}, 7), Palette::Rose);  // nose
  c.Fill(Shape::Circle({128, 172}, 11), Palette::Cheek);
  c.Draw(Shape::Ellipse({78, 286}, {26, 12}), fur);  // feet
  c.Draw(Shape::Ellipse({134, 286}, {26, 12}), fur);
  return Make(c, 100, "bunny", {0.5f, 0});
}

// --- Behaviours ---------------------------------------------------------------------------------

// Falls under gravity and bounces back up from the ground, losing nothing (a toy, not physics).
class Bouncer : public Behaviour {
  COMPONENT(Bouncer)

 public:
  float gravity = -14;
  // Upward speed after each bounce. With gravity -14 a bounce rises 9 * 9 / (2 * 14), about 2.9
  // units, and lasts 2 * 9 / 14, about 1.3 seconds.
  float launchSpeed = 9;
  // Half the 128-pixel picture at 100 pixels per unit; it must follow if the picture's size or
  // scale changes.
  float radius = 0.64f;
  int bounces = 0;

  void Update() override {
    Vector3 p = transform()->localPosition;
    velocity_ += gravity * Time::deltaTime();
    p.y += velocity_ * Time::deltaTime();
    // Testing for a fall keeps a ball that is already rising from bouncing twice. The speed is set
    // afresh, not reversed, so frame-time errors don't add up: dropped from 1.5 the ball lands at
    // about 10.5 units a second but leaves at 9, and its centre then peaks near 0.43.
    if (p.y - radius < kGround && velocity_ < 0) {
      p.y = kGround + radius;
      velocity_ = launchSpeed;
      ++bounces;
    }
    transform()->SetLocalPosition(p);
    // Roll a little while flying, as if spun by the bounce.
    transform()->Rotate({0, 0, -90 * Time::deltaTime()});
  }

 private:
  float velocity_ = 0;
};

// Walks between two x positions, turning (mirroring its picture) at each end; a routine.
class Walker : public Behaviour {
  COMPONENT(Walker)

 public:
  float left = -6.5f, right = -1.5f;
  float speed = 1.6f;
  int turns = 0;
  bool facingRight = true;

  void Start() override { StartRoutine(Walk()); }

 private:
  Routine Walk() {
    while (true) {
      // Chosen once per leg, so a change to left or right counts from the next leg, while speed is
      // read every frame.
      const float target = facingRight ? right : left;
      while (std::fabs(transform()->localPosition.x - target) > 1e-3f) {
        Vector3 p = transform()->localPosition;
        p.x = Mathf::MoveTowards(p.x, target, speed * Time::deltaTime());
        // A little hop with each step.
        p.y = kGround + 0.08f * std::fabs(std::sin(p.x * 5));
        transform()->SetLocalPosition(p);
        // Gives the frame back after one step; without it the whole leg would run within a single
        // frame.
        co_await NextFrame();
      }
      co_await Wait(0.4f);  // look around before turning back
      facingRight = !facingRight;
      ++turns;
      // The mirroring is set only here, so the picture as drawn must match the starting
      // facingRight: both look right.
      if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->flipX = !facingRight;
    }
  }
};

// Turns steadily and cycles through the palette's colours.
class Spinner : public Behaviour {
  COMPONENT(Spinner)

 public:
  float degreesPerSecond = 120;
  bool cycleColours = true;

  void Update() override {
    transform()->Rotate({0, 0, degreesPerSecond * Time::deltaTime()});
    if (!cycleColours) return;
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
      static constexpr Color kColours[] = {Palette::Yellow, Palette::Orange, Palette::Rose,
                                           Palette::Violet, Palette::Blue,   Palette::Green};
      const float t = Time::time() * 0.5f;
      // Each colour blends into the next over 2 seconds, 12 for the round. At 11 seconds t is 5.5,
      // so i is 5 and the colour is halfway from green back to yellow.
      const int i = static_cast<int>(t) % 6;
      sprite->color = Color::Lerp(kColours[i], kColours[(i + 1) % 6], t - std::floor(t));
    }
  }
};

// Drifts sideways and wraps around the view.
class Drifter : public Behaviour {
  COMPONENT(Drifter)

 public:
  float speed = 0.5f;
  float wrapAt = 10.5f;

  void Update() override {
    Vector3 p = transform()->localPosition;
    p.x += speed * Time::deltaTime();
    // Only the right edge is tested, so the speed has to be positive for the wrap to happen.
    if (p.x > wrapAt) p.x = -wrapAt;
    transform()->SetLocalPosition(p);
  }
};

// Says once a second what the others have been doing.
class DemoReporter : public Behaviour {
  COMPONENT(DemoReporter)

 public:
  Ref<Bouncer> ball;
  Ref<Walker> bunny;
  Ref<Spinner> star;

  void Start() override {
    Log::Info("Demo: a ball, a bunny, a star and two clouds in a meadow");
    StartRoutine(Report());
  }

 private:
  Routine Report() {
    // Counts finished waits rather than reading the clock.
    for (int second = 1;; ++second) {
      co_await Wait(1);
      char line[200];
      // A reference that isn't set is reported as 0, or as facing left. A line too long for the
      // buffer is cut short, not written past its end.
      std::snprintf(line, sizeof line,
                    "Demo %d s: ball bounces %d, bunny at x %.2f facing %s, turns %d, star at %.0f degrees", second,
                    ball ? ball->bounces : 0, bunny ? bunny->transform()->localPosition.x : 0.0f,
                    bunny && bunny->facingRight ? "right" : "left", bunny ? bunny->turns : 0,
                    star ? star->transform()->localEulerAngles().z : 0.0f);
      Log::Info(line);
    }
  }
};

// The scene's sprites all lie at z 0, so the order decides what covers what: from the sky at -100
// up to the ball at 10, with the title at 20 above them.
GameObject* SpriteObject(const char* name, PicturePtr picture, Vector3 position, int order) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetLocalPosition(position);
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->sprite = std::move(picture);
  sprite->sortingOrder = order;
  return go;
}
}  // namespace

void BuildDemoScene() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = Palette::Sky;

  GameObject* sky = SpriteObject("Sky", SkyPicture(), {0, 0, 0}, -100);
  // The picture is 8 / 12.8 = 0.625 units wide, hence the factor 40; the height becomes 10.5
  // units.
  sky->transform()->SetLocalScale({40, 1.05f, 1});  // 25 units: wider than the view of any usual window

  GameObject* sun = SpriteObject("Sun", SunPicture(), {5.6f, 3.0f, 0}, -90);
  sun->AddComponent<Spinner>()->degreesPerSecond = 15;
  sun->GetComponent<Spinner>()->cycleColours = false;

  // A braced list is evaluated from left to right, so the two draws keep their order and a given
  // random state yields the same speeds.
  const float cloudSpeeds[] = {Random::Range(0.3f, 0.6f), Random::Range(0.5f, 0.9f)};
  GameObject* cloud1 = SpriteObject("Cloud", CloudPicture(), {-4, 3.3f, 0}, -80);
  cloud1->AddComponent<Drifter>()->speed = cloudSpeeds[0];
  GameObject* cloud2 = SpriteObject("Cloud", CloudPicture(), {2, 2.2f, 0}, -80);
  cloud2->transform()->SetLocalScale({0.7f, 0.7f, 1});
  cloud2->AddComponent<Drifter>()->speed = cloudSpeeds[1];

  SpriteObject("Hill", HillPicture(), {0, -5.2f, 0}, -50)->transform()->SetLocalScale({1.1f, 1, 1});

  GameObject* ball = SpriteObject("Ball", BallPicture(), {3.5f, 1.5f, 0}, 10);
  auto* bouncer = ball->AddComponent<Bouncer>();

  GameObject* bunny = SpriteObject("Bunny", BunnyPicture(), {-4, kGround, 0}, 5);
  auto* walker = bunny->AddComponent<Walker>();

  GameObject* star = SpriteObject("Star", StarPicture(), {0.5f, 0.6f, 0}, 8);
  auto* spinner = star->AddComponent<Spinner>();

  GameObject* title = GameObject::Create("Title");
  title->transform()->SetLocalPosition({0, 4.1f, 0});
  auto* text = title->AddComponent<TextMesh>();
  text->text = "Flumbits";
  text->fontSize = 0.9f;
  text->bold = true;
  text->color = Palette::Ink;
  text->sortingOrder = 20;

  auto* reporter = GameObject::Create("Demo")->AddComponent<DemoReporter>();
  // Setting these after the component is added is early enough, because the report first reads
  // them after a one-second wait.
  reporter->ball = bouncer;
  reporter->bunny = walker;
  reporter->star = spinner;
}
