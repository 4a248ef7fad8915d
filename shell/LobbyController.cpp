/*
 * Runs the lobby's intro as a chain of routines: AnimationIn waits for BallIn, brings in the logo
 * and then loads the next scene. Movement comes from tweens whose handles are kept in tweens_,
 * while the characters' poses come from skeleton animations. Awake records the unicorn's place
 * before anything moves it, and Reset returns to that pose. A replay has to stop the routines and
 * the tweens before it resets, since both write to the same objects.
 */
#include "shell/LobbyController.h"

#include "app/ManagerUser.h"
#include "app/Transition.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "shell/AppDefaultButton.h"
#include "toolkit/AppServices.h"
#include "toolkit/tween/CodeAnimation.h"

namespace {
using Curve = CodeAnimation::CurveType;
}  // namespace

const char* LobbyController::NextScene() {
  // Without user info the run counts as the first one.
  const bool first = ManagerUser::UserInfo ? ManagerUser::UserInfo->FirstTime : true;
  return first ? "Lab" : "Washing";
}

// Gives the object that the intro moves in the unicorn's place: its parent, or the unicorn itself
// when it has none. Null when there is no unicorn.
Transform* LobbyController::UnicornAnchor() const {
  SkeletonAnimation* unicorn = _unicorn.get();
  if (!unicorn) return nullptr;
  Transform* anchor = unicorn->transform()->parent();
  return anchor ? anchor : unicorn->transform();
}

void LobbyController::Awake() {
  if (Transform* anchor = UnicornAnchor()) {
    // The pose is recorded before Reset, which writes these fields back to the anchor; the other
    // order would put the unicorn at the fields' defaults.
    _unicornInitPosition = anchor->localPosition;
    _unicornInitScale = anchor->localScale;
  }
  Reset();
}

void LobbyController::Start() { intro_ = StartRoutine(AnimationIn(1)); }

void LobbyController::Update() {
  if (Input::GetKeyUp(KeyCode::Space)) Replay(2);
}

void LobbyController::Replay(float _delay) {
  // Stopping comes first: a routine or tween still running would move things away from the start
  // pose that Reset sets.
  StopIntro();
  Reset();
  intro_ = StartRoutine(AnimationIn(_delay));
}

void LobbyController::StopIntro() {
  // The intro, its ball routine and the pending boings are all routines of this behaviour.
  StopAllRoutines();
  intro_.Reset();
  for (RoutineHandle& tween : tweens_) CodeAnimation::Stop(tween);
  tweens_.clear();
}

void LobbyController::Keep(RoutineHandle tween) {
  // Finished tweens are dropped on each call, so the list does not grow with every bounce.
  std::erase_if(tweens_, [](const RoutineHandle& h) { return h.done(); });
  tweens_.push_back(std::move(tween));
}

void LobbyController::Play(const AudioClipPtr& clip, bool randomize) {
  if (clip) AppServices::PlaySound(clip, randomize);
}

void LobbyController::Reset() {
  gagOver_ = false;
  if (_appLogo) _appLogo->gameObject()->SetActive(false);
  if (GameObject* holder = _playButtonAnchor.get()) {
    holder->transform()->SetLocalScale(Vector3::zero());
    if (auto* button = holder->GetComponentInChildren<AppDefaultButton>(true)) button->Enable(false);
  }
  for (SkeletonAnimation* character : {_unicorn.get(), _elephant.get(), _rabbit.get()}) {
    if (!character) continue;
    // Track 0 carries the body's pose, and track 1 is used for the mud laid over it.
    character->AnimationState().SetAnimation(0, "lobby_idle", true);
    // The mud of an earlier intro is not part of the start pose.
    character->AnimationState().ClearTrack(1);
  }
  if (Transform* anchor = UnicornAnchor()) {
    anchor->SetLocalPosition(_unicornInitPosition);
    anchor->SetLocalScale(_unicornInitScale);
  }
  if (GameObject* ball = _ball.get()) {
    // The burst switched the ball off, so a replay has to switch it on again.
    ball->SetActive(true);
    ball->transform()->SetLocalPosition(kBallStart);
  }
}

// With a delay of 1 the scene changes after 1 + 5.5 + 0.5 + 3 = 10 seconds; a replay with a delay
// of 2 takes 11.
Routine LobbyController::AnimationIn(float _delay) {
  AppServices::PlayMusic(_mainMusic, false);
  co_await Wait(_delay);
  co_await BallIn();
  gagOver_ = true;
  co_await Wait(kAfterBall);
  LogoIn();
  AppServices::StopMusic(false);
  Play(_flumbitsThemeSFX, false);
  co_await Wait(kLogoTime);
  Transition::Load(NextScene());
}

void LobbyController::LogoIn() {
  SkeletonAnimation* logo = _appLogo.get();
  if (!logo) return;
  logo->gameObject()->SetActive(true);
  logo->AnimationState().SetAnimation(0, "in", false);
  // The idle loop is queued behind "in", so it takes over when the entrance has played.
  logo->AnimationState().AddAnimation(0, "idle", true, 0);
}

void LobbyController::PlayButtonIn() {
  GameObject* holder = _playButtonAnchor.get();
  if (!holder) return;
  Keep(CodeAnimation::Animate(holder->transform(), 1, Curve::OUT_ELASTIC, {.xScale = 1, .yScale = 1, .zScale = 1}));
  // The button is enabled after one second, the length of the growth tween, so it is not pressable
  // while it grows.
  StartRoutine(EnableButtonLater(1));
}

Routine LobbyController::EnableButtonLater(float seconds) {
  co_await WaitRealtime(seconds);
  // The holder is looked up after the wait, as it may have gone meanwhile.
  if (GameObject* holder = _playButtonAnchor.get())
    if (auto* button = holder->GetComponentInChildren<AppDefaultButton>(true)) button->Enable(true);
}

// Plays the sound even without a character; with one, a single jump is followed by the queued idle
// loop.
void LobbyController::Boing(SkeletonAnimation* character) {
  Play(_boingSFX, true);
  if (!character) return;
  character->AnimationState().SetAnimation(0, "lobby_jump", false);
  character->AnimationState().AddAnimation(0, "lobby_idle", true, 0);
}

Routine LobbyController::BoingLater(Ref<SkeletonAnimation> character, float delay) {
  co_await Wait(delay);
  Boing(character.get());
}

Routine LobbyController::BallIn() {
  // Held weakly: the scene may end while the routine waits.
  Ref<Transform> ball(_ball ? _ball->transform() : nullptr);
  // Each call tweens the axes it is given and leaves the others alone. A steady x and an eased y,
  // run side by side, make the arc of a bounce.
  auto ballTo = [this, &ball](float time, Curve curve, std::optional<float> x, std::optional<float> y) {
    if (Transform* b = ball.get()) Keep(CodeAnimation::Animate(b, time, curve, {.x = x, .y = y}));
  };
  const float half = ballTouchTime * 0.5f;

  // 1. In from the left onto the rabbit's head.
  ballTo(half, Curve::LINEAR, kRabbitPoint.x, std::nullopt);
  ballTo(half, Curve::IN_QUAD, std::nullopt, kRabbitPoint.y);
  // The jump starts 0.25 s into the half-second drop, so the rabbit is already moving when the
  // ball lands.
  StartRoutine(BoingLater(_rabbit, half * 0.5f));
  co_await Wait(half);

  // 2. Over to the elephant and back to the rabbit.
  for (int bounce = 0; bounce < 1; ++bounce) {
    Play(_touchBubbleSFX, true);
    // The x tween spans the whole second, from -3.68 to 3, while y takes two halves: up to 2.5
    // slowing down, then down to 0.86 speeding up. The way back mirrors it.
    ballTo(ballTouchTime, Curve::LINEAR, kElephantPoint.x, std::nullopt);
    ballTo(half, Curve::OUT_QUAD, std::nullopt, maxBallY);
    co_await Wait(half);
    ballTo(half, Curve::IN_QUAD, std::nullopt, kElephantPoint.y);
    StartRoutine(BoingLater(_elephant, half * 0.5f));
    co_await Wait(half);

    Play(_touchBubbleSFX, true);
    ballTo(ballTouchTime, Curve::LINEAR, kRabbitPoint.x, std::nullopt);
    ballTo(half, Curve::OUT_QUAD, std::nullopt, maxBallY);
    co_await Wait(half);
    ballTo(half, Curve::IN_QUAD, std::nullopt, kRabbitPoint.y);
    StartRoutine(BoingLater(_rabbit, half * 0.5f));
    co_await Wait(half);
    Play(_touchBubbleSFX, true);
  }

  // 3. The ball rises over the middle and the unicorn jumps at it.
  ballTo(0.5f, Curve::LINEAR, 0.0f, std::nullopt);
  ballTo(0.5f, Curve::OUT_QUAD, std::nullopt, maxBallY - 0.5f);
  Play(_unicornJumpSFX, true);
  Play(_yeahSFX, false);
  if (_unicorn) _unicorn->AnimationState().SetAnimation(0, "lobby_jump", false);
  // Held weakly like the ball, because it is used again after a wait.
  Ref<Transform> anchor(UnicornAnchor());
  if (anchor) {
    Keep(CodeAnimation::Animate(anchor.get(), 0.5f, Curve::LINEAR,
                                {.xScale = _unicornFinalScale.x, .yScale = _unicornFinalScale.y,
                                 .x = _unicornFinalPosition.x}));
    // The leap peaks at -4.92 + 2 = -2.92 after 0.25 s, halfway through the sideways move, and
    // that is when the ball bursts.
    Keep(CodeAnimation::Animate(anchor.get(), 0.25f, Curve::OUT_QUAD, {.y = _unicornFinalPosition.y + 2}));
  }
  co_await Wait(0.25f);

  // 4. The ball bursts; the unicorn falls.
  Play(_explodeSFX, false);
  if (_ball) _ball->SetActive(false);
  if (_ballonExplosionParticles) _ballonExplosionParticles->Play();
  if (anchor)
    Keep(CodeAnimation::Animate(anchor.get(), 0.25f, Curve::IN_QUAD, {.delay = 0.25f, .y = _unicornFinalPosition.y}));
  co_await Wait(0.25f);

  // 5. Into the mud; the others are surprised.
  Play(_mudFallSFX, false);
  if (_mudParticles) _mudParticles->Play();
  if (SkeletonAnimation* unicorn = _unicorn.get()) {
    unicorn->AnimationState().SetAnimation(0, "no", true);
    // The mud goes on track 1 so that the looping "no" on track 0 keeps playing under it.
    unicorn->AnimationState().AddAnimation(1, "mud", true, 0.3f);
  }
  for (SkeletonAnimation* character : {_rabbit.get(), _elephant.get()})
    if (character) character->AnimationState().SetAnimation(0, "surprise", false);
  if (_rabbit) _rabbit->AnimationState().AddAnimation(0, "cute_idle", true, 2);
  if (_elephant) _elephant->AnimationState().AddAnimation(0, "face_water", true, 2.5f);
  co_await Wait(1);

  // 6 to 8. "Oh no", and the others laugh.
  Play(_ohnoSFX, false);
  co_await Wait(1);
  Play(_laugh1SFX, false);
  co_await Wait(0.5f);
  Play(_laugh2SFX, false);
}
