/*
 * Sizes coin flights, animates them and books their amounts. ScorePoints and PayPoints turn an
 * amount into coin and star counts, work out a path and start a routine, Earn or Pay, which
 * launches the coins and walks the counter through CountStep. During a flight the counter is only
 * a display: the routine keeps its own running number, and the profile holds the old balance until
 * Book. Star bursts use the emitter that Start clones and do nothing without it.
 */
#include "shell/Wallet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "app/Main.h"
#include "app/ManagerScenes.h"
#include "app/ManagerUser.h"
#include "app/wobblecrest/Utils.h"
#include "platform/base/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "shell/CoinAnimation.h"
#include "toolkit/AppServices.h"

Ref<Wallet> Wallet::instance;

namespace {
// Coins are counted as whole numbers (a float has none left above 2^24), within the saved range.
int64_t Coins() { return ManagerUser::UserInfo ? ManagerUser::UserInfo->coins : 0; }
// Sums are made in 64 bits and clamped before they are narrowed, so 2147483600 + 100 becomes
// 2147483647 instead of wrapping. The lower bound is the 32-bit minimum, not zero.
int64_t InRange(int64_t coins) {
  return std::clamp<int64_t>(coins, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}
// Takes a change, not a new total, and reads the balance afresh, so flights that overlap each add
// their own amount. Without a profile nothing is booked or saved.
void Book(int64_t change) {
  if (!ManagerUser::UserInfo) return;
  ManagerUser::UserInfo->coins = static_cast<int32_t>(InRange(Coins() + change));
  ManagerUser::DataSave();
}
Vector3 Flat(Vector3 v) { return {v.x, v.y, 0}; }
}  // namespace

// Members left out of this list fall back to their defaults in the header, so a new setting must
// be added here or copies lose it.
Wallet::Wallet(const Wallet& o)
    : Behaviour(o),
      scoreObject(o.scoreObject),
      logoObject(o.logoObject),
      maxScore(o.maxScore),
      minCoins(o.minCoins),
      maxCoins(o.maxCoins),
      minStars(o.minStars),
      maxStars(o.maxStars),
      starsPerScore(o.starsPerScore),
      timePadding(o.timePadding),
      duration(o.duration),
      coinPrefab(o.coinPrefab),
      particlesPrefab(o.particlesPrefab),
      midPoint(o.midPoint),
      soundStars(o.soundStars),
      soundCoin1(o.soundCoin1),
      soundCoin2(o.soundCoin2),
      coinsCounter(o.coinsCounter) {}

void Wallet::Awake() {
  // A duplicate leaves before it registers a listener; its sceneListener_ stays 0 and its
  // OnDestroy leaves the live instance alone.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
  // The listener holds a Ref instead of `this`, and tests it on each call. The load mode is
  // ignored, so additive loads refresh the camera too.
  Ref<Wallet> self(this);
  sceneListener_ = SceneManager::AddSceneLoadedListener([self](Scene, LoadSceneMode) {
    if (Wallet* w = self.get()) w->TakeCamera();
  });
  cam = Camera::main();
}

void Wallet::OnDestroy() {
  if (sceneListener_) SceneManager::RemoveSceneLoadedListener(sceneListener_);
  sceneListener_ = 0;
  if (instance.get() == this) instance = Ref<Wallet>();
}

void Wallet::TakeCamera() {
  cam = Camera::main();
  // The emitter exists only after Start, so a scene load before that sets just the camera; Start
  // calls this again once it has the clone.
  if (ParticleSystem* stars = starsPS.get()) {
    stars->main.simulationSpace = ParticleSystemSimulationSpace::Custom;
    stars->main.customSimulationSpace = cam ? cam->transform() : nullptr;
  }
}

void Wallet::Start() {
  GameObject* clone = particlesPrefab ? Instantiate(particlesPrefab.get(), transform()) : nullptr;
  ParticleSystem* emitter = clone ? clone->GetComponentInChildren<ParticleSystem>(true) : nullptr;
  if (!emitter) {
    Log::Info("Was null!");
    return;
  }
  starsPS = emitter;
  TakeCamera();
  ShowCounter(static_cast<double>(Coins()));
  CoinAnimation::coinsSound = soundCoin2;
}

std::string Wallet::CounterText(double value) {
  // nearbyint rounds halves to the even neighbour; adding 0 turns -0 into 0.
  const double rounded = std::nearbyint(value) + 0.0;
  char text[48];
  std::snprintf(text, sizeof text, "%.0f", rounded);
  return text;
}

void Wallet::ShowCounter(double value) {
  if (Text* counter = coinsCounter.get()) counter->text = CounterText(value);
}

void Wallet::ComputeFlight(int amount) {
  // A maximum below one coin would make every size infinite or not a number.
  const float full = static_cast<float>(std::max(1, maxScore));
  const float f = std::clamp(static_cast<float>(amount) / full, 0.0f, 1.0f);
  // The cast drops fractions. With the default settings an amount of 25 gives f = 0.25, so 22
  // stars (from 22.5) and 3 coins (from 3.25).
  nStars = static_cast<int>(static_cast<float>(minStars) + static_cast<float>(maxStars - minStars) * f);
  nCoins = static_cast<int>(static_cast<float>(minCoins) + static_cast<float>(maxCoins - minCoins) * f);
}

void Wallet::LaunchCoin(int i, float speed, Vector3 from, Vector3 bend, Vector3 to) {
  if (!coinPrefab) return;
  GameObject* coin = Instantiate(coinPrefab.get(), from, Quaternion::identity());
  if (!coin) return;
  if (CoinAnimation* flight = coin->GetComponent<CoinAnimation>()) {
    // Coin i lands about duration + i * timePadding after the flight began, and the bend and end
    // points move by `speed` over that time. With speed 2 and the defaults, coin 3 is shifted by 2
    // * 1.3 = 2.6.
    const float shift = speed * (duration + timePadding * static_cast<float>(i));
    flight->start = from;
    flight->mid = {bend.x + shift, bend.y, bend.z};
    flight->end = {to.x + shift, to.y, to.z};
    flight->duration = duration;
    flight->ps = starsPS;
  }
  AppServices::PlaySound(soundCoin1, false);
}

Routine Wallet::CountStep(int64_t from, int64_t to) {
  float t = 0;
  while (true) {
    // The clamp makes the last pass show exactly `to`, even when a long frame carries t past 1.
    const double f = std::min(t, 1.0f);
    ShowCounter(static_cast<double>(from) + static_cast<double>(to - from) * f);
    if (t >= 1) break;
    co_await NextFrame();
    // A step lasts at least one frame, also with no padding.
    t += timePadding > 0 ? Time::deltaTime() / timePadding : 1.0f;
  }
}

void Wallet::ScorePoints(int score, float speed) {
  Vector3 centre = cam ? cam->transform()->position() : (Camera::main() ? Camera::main()->transform()->position() : Vector3());
  ScorePoints(Flat(centre), score, speed);
}

void Wallet::ScorePoints(Vector3 position, int score, float speed) {
  ComputeFlight(score);
  StarsExplosion(nStars, position, true);
  start = Flat(position);
  mid = Flat(Wobblecrest::Utils::UI2world(midPoint.get()));
  end = Flat(Wobblecrest::Utils::UI2world(scoreObject.get()));
  // The path and count go in by value, because a later call overwrites these members while this
  // routine is still running.
  StartRoutine(Earn(score, speed, start, mid, end, nCoins));
}

Routine Wallet::Earn(int score, float speed, Vector3 from, Vector3 bend, Vector3 to, int coins) {
  int64_t counter = Coins();
  for (int i = 0; i < coins; ++i) {
    LaunchCoin(i, speed, from, bend, to);
    co_await Wait(timePadding);
  }
  // Counting begins when the first coin lands: 3 coins at the defaults take 0.3 s to launch,
  // leaving 0.7 s of the 1 s flight. A longer row leaves nothing to wait for.
  const float rest = duration - timePadding * static_cast<float>(coins);
  if (rest > 0) co_await Wait(rest);
  for (int i = 0; i < coins; ++i) {
    // Whole-number division drops the remainder: 25 over 3 coins counts 8 each, 24 in all. The
    // final ShowCounter after Book corrects the display.
    const int64_t target = InRange(counter + score / coins);
    co_await CountStep(counter, target);
    counter = target;
  }
  Book(score);
  ShowCounter(static_cast<double>(Coins()));
}

void Wallet::PayPoints(Vector3 position, int cost, float speed, Action action) {
  ComputeFlight(cost);
  start = Flat(Wobblecrest::Utils::UI2world(scoreObject.get()));
  mid = Flat(Wobblecrest::Utils::UI2world(midPoint.get()));
  end = Flat(position);
  StartRoutine(Pay(cost, speed, start, mid, end, nCoins, nStars, std::move(action)));
}

Routine Wallet::Pay(int cost, float speed, Vector3 from, Vector3 bend, Vector3 to, int coins, int stars,
                    Action action) {
  int64_t counter = Coins();
  for (int i = 0; i < coins; ++i) {
    LaunchCoin(i, speed, from, bend, to);
    const int64_t target = InRange(counter - cost / coins);
    // The counter step also spaces the launches, so paying has no separate wait between coins as
    // Earn does.
    co_await CountStep(counter, target);
    counter = target;
  }
  co_await Wait(duration);
  // Widened before the minus sign, since negating the smallest int would overflow.
  Book(-static_cast<int64_t>(cost));
  ShowCounter(static_cast<double>(Coins()));
  // Runs after the booking, so the action already finds the reduced balance.
  if (action) action();
  StarsExplosion(stars, to, true);
}

void Wallet::ScoreObjectActive(bool b) {
  if (scoreObject) scoreObject->gameObject()->SetActive(b && !Main::Free);
}

void Wallet::LogoActive(bool b) {
  if (logoObject) logoObject->SetActive(b);
}

void Wallet::Show() {
  ScoreObjectActive(true);
  LogoActive(true);
}

void Wallet::Hide() {
  ScoreObjectActive(false);
  LogoActive(false);
}

void Wallet::onTouch() { ManagerScenes::LoadSceneAdditive("Shop"); }

void Wallet::StarsExplosion(int n) {
  Vector3 centre = cam ? cam->transform()->position() : Vector3();
  StarsExplosion(n, centre, true);
}

void Wallet::StarsExplosion(int n, Vector3 position, bool sound) {
  ParticleSystem* stars = starsPS.get();
  if (!stars) return;
  stars->transform()->SetPosition({position.x, position.y, 0});
  stars->Emit(n);
  if (sound) AppServices::PlaySound(soundStars, false);
}

void Wallet::StarsExplosionUI(int n, const RectTransform* rect) {
  if (!rect) return;
  // The rectangle's world centre is passed on as a screen position, which relies on a canvas laid
  // out in screen pixels.
  StarsExplosionUI(n, rect->worldCenter().xy());
}

void Wallet::StarsExplosionUI(int n, Vector2 screenPosition) {
  Camera* camera = cam ? cam.get() : Camera::main();
  Vector3 world = camera ? camera->ScreenToWorldPoint(Vector3(screenPosition)) : Vector3(screenPosition);
  StarsExplosion(n, world, true);
}
