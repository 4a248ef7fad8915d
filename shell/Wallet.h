#pragma once
// Wallet: the coin counter in the corner of the screen and the coins that fly into it (earning) or
// out of it (paying). The balance is the profile's `coins`; it changes only at the end of a flight,
// in one step, and is saved at once. Each flight bursts stars, launches a row of coins one after
// another along a curved path and counts the counter up or down in steps, one per coin.
//
// One wallet at a time: a wallet woken while another lives destroys its object at once; the live
// one is Wallet::instance and survives scene loads (after each load it takes the new main camera).
// With the build flag Free the counter box stays hidden whatever is asked.

#include <cstdint>
#include <functional>

#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class Wallet : public Behaviour {
  COMPONENT(Wallet)

 public:
  using Action = std::function<void()>;

  static Ref<Wallet> instance;

  // The counter box: target of earned coins, source of paid ones.
  Ref<RectTransform> scoreObject;
  // The game's logo shown with the wallet.
  Ref<GameObject> logoObject;
  // The amount that gives the full number of coins and stars, and the counts for 0 and for it.
  int maxScore = 100;
  int minCoins = 1, maxCoins = 10;
  int minStars = 10, maxStars = 60;
  float starsPerScore = 1;
  // Seconds between two coins, and length of one counter step.
  float timePadding = 0.1f;
  // Flight time of one coin.
  float duration = 1;
  // The coin template (it carries a CoinAnimation) and the star emitter template.
  Ref<GameObject> coinPrefab;
  Ref<GameObject> particlesPrefab;
  // The bend point of the coin path.
  Ref<RectTransform> midPoint;
  AudioClipPtr soundStars, soundCoin1, soundCoin2;
  Ref<Text> coinsCounter;

  // The current flight.
  Vector3 start, mid, end;
  int nCoins = 0, nStars = 0;
  Ref<ParticleSystem> starsPS;
  Ref<Camera> cam;

  Wallet() = default;
  // A copy keeps the settings, not the flight, the emitter clone or the scene listener.
  Wallet(const Wallet& o);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ScorePoints(int score, float speed);
  void ScorePoints(Vector3 position, int score, float speed);
  void PayPoints(Vector3 position, int cost, float speed, Action action = {});

  void ScoreObjectActive(bool b);
  void LogoActive(bool b);
  void Show();
  void Hide();
  // Opens the shop over the game.
  void onTouch();

  void StarsExplosion(int n);
  void StarsExplosion(int n, Vector3 position, bool sound);
  void StarsExplosionUI(int n, const RectTransform* rect);
  void StarsExplosionUI(int n, Vector2 screenPosition);

  // Sets nStars and nCoins for an amount (a score or a cost).
  void ComputeFlight(int amount);
  // How the counter writes a value: rounded to the nearest whole number (halves to even).
  static std::string CounterText(double value);

 private:
  void LaunchCoin(int i, float speed, Vector3 from, Vector3 bend, Vector3 to);
  void ShowCounter(double value);
  // One counter step: from `from` to `to` over timePadding seconds, frame by frame.
  Routine CountStep(int64_t from, int64_t to);
  Routine Earn(int score, float speed, Vector3 from, Vector3 bend, Vector3 to, int coins);
  Routine Pay(int cost, float speed, Vector3 from, Vector3 bend, Vector3 to, int coins, int stars, Action action);
  void TakeCamera();

  int sceneListener_ = 0;
};
