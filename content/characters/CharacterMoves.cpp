// Every animation of the characters, written once against the shared rig.
//
// A Clip gathers keys per bone and slot and writes them when it goes out of scope. Loops are closed
// on their first key (a loop always ends where it starts), and what follows the head (manes, ears,
// trunks) is derived from the head's and body's motion unless an animation keys it itself, so
// follow-through comes with every move. Actions start with a short move the other way and settle
// with a little overshoot; bodies squash to about 85 % and stretch to about 115 %.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/characters/CharacterRig.h"
#include "platform/skeleton/Keyframe.h"

namespace CharacterRig {
namespace {
constexpr KeyCurve kEase = KeyCurve::EaseInOut();
constexpr KeyCurve kRise = KeyCurve::Bezier(0.25f, 0.6f, 0.45f, 1);  // leaves fast, slows at the top
constexpr KeyCurve kFall = KeyCurve::Bezier(0.55f, 0, 0.75f, 0.4f);  // speeds up towards the ground

template <typename T>
struct K {
  float t;
  T v;
  KeyCurve c = kEase;
};
using Fk = std::vector<K<float>>;
using Vk = std::vector<K<Vector2>>;
using Ck = std::vector<K<Color>>;
using Ak = std::vector<std::pair<float, std::string>>;

template <typename T>
std::vector<Key<T>> ToKeys(std::vector<K<T>> keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const K<T>& a, const K<T>& b) { return a.t < b.t; });
  std::vector<Key<T>> out;
  for (const K<T>& k : keys) out.push_back({k.t, k.v, k.c});
  return out;
}

// Value of keys (sorted) at a time, with the engine's own sampling.
template <typename T>
T At(const std::vector<K<T>>& keys, float time) {
  return SampleKeys(ToKeys(keys), time);
}

const Color kCold{0.72f, 0.86f, 1.0f};
const Color kChilly{0.86f, 0.93f, 1.0f};
const Color kAngry{1.0f, 0.9f, 0.88f};
const Color kHot{1.0f, 0.7f, 0.6f};
const Color kSlimy{0.86f, 1.0f, 0.8f};
const Color kSour{1.0f, 1.0f, 0.78f};
const Color kPlain{1, 1, 1};

class Clip {
 public:
  Clip(const Rig& rig, std::string name, float duration, bool loop)
      : rig_(rig), name_(std::move(name)), duration_(duration), loop_(loop) {}
  Clip(const Clip&) = delete;
  ~Clip() { Write(); }

  float D() const { return duration_; }
  Species S() const { return rig_.species; }

  Clip& Rot(const std::string& bone, Fk keys) { return Add(rot_[bone], std::move(keys)); }
  Clip& Move(const std::string& bone, Vk keys) { return Add(move_[bone], std::move(keys)); }
  Clip& Scale(const std::string& bone, Vk keys) { return Add(scale_[bone], std::move(keys)); }
  Clip& Alpha(const std::string& slot, Fk keys) { return Add(alpha_[slot], std::move(keys)); }
  Clip& Colour(const std::string& slot, Ck keys) { return Add(colour_[slot], std::move(keys)); }
  Clip& Show(const std::string& slot, Ak keys) {
    auto& list = show_[slot];
    list.insert(list.end(), keys.begin(), keys.end());
    return *this;
  }
  Clip& Eyes(Ak keys) { return Show("eye_l", keys).Show("eye_r", keys); }
  Clip& Mouth(Ak keys) { return Show("mouth", std::move(keys)); }
  Clip& Brows(Ak keys) { return Show("brows", std::move(keys)); }
  // The face at a moment: eyes, mouth and brows ("" hides the brows).
  Clip& Face(float t, const char* eyes, const char* mouth, const char* brows = "") {
    return Eyes({{t, eyes}}).Mouth({{t, mouth}}).Brows({{t, brows}});
  }
  // Eyes shut for a blink at `t`, opening again to `back`.
  Clip& Blink(float t, const char* back = "open") { return Eyes({{t, "shut"}, {t + 0.12f, back}}); }
  // Both arms, raised by an angle: above 0 out and up, below 0 in across the chest.
  Clip& Arms(const Fk& keys) { return ArmL(keys).ArmR(keys); }
  Clip& ArmL(Fk keys) {
    for (auto& k : keys) k.v = -k.v;
    return Rot("arm_l", std::move(keys));
  }
  Clip& ArmR(Fk keys) { return Rot("arm_r", std::move(keys)); }
  // Every skin slot tinted (cold, anger, gold).
  Clip& Tint(const Ck& keys) {
    for (const std::string& slot : rig_.skinSlots) Colour(slot, keys);
    return *this;
  }
  Clip& FaceTint(const Ck& keys) {
    for (const std::string& slot : rig_.faceSlots) Colour(slot, keys);
    return *this;
  }
  // Breathing: the chest swells by `amount` `cycles` times over [from, to].
  Clip& Breathe(int cycles, float amount = 0.025f, float from = 0, float to = -1) {
    if (to < 0) to = duration_;
    Vk keys;
    const float step = (to - from) / static_cast<float>(cycles);
    for (int i = 0; i < cycles; ++i) {
      const float t = from + step * static_cast<float>(i);
      keys.push_back({t, {1, 1}});
      keys.push_back({t + step * 0.45f, {1 + amount * 0.5f, 1 + amount}});
    }
    keys.push_back({to, {1, 1}});
    Scale("torso", keys);
    // The head rides on the chest.
    Vk head;
    for (const auto& k : keys) head.push_back({k.t, {0, (k.v.y - 1) * 1.2f}});
    return Move("head", head);
  }
  // A jump: crouch, stretch up, rise to `height`, fall, squash on landing, settle with an
  // overshoot. Returns the landing time.
  float Hop(float t0, float height, float air, float squash = 1) {
    const float up = t0 + 0.2f, apex = up + air * 0.5f, land = up + air;
    Move("body", {{t0, {0, 0}}, {t0 + 0.12f, {0, -0.02f}}, {up, {0, 0}, kRise}, {apex, {0, height}, kFall}, {land, {0, 0}}});
    const float s = squash;
    Scale("body", {{t0, {1, 1}},
                   {t0 + 0.12f, {1 + 0.14f * s, 1 - 0.15f * s}},
                   {up, {1 - 0.1f * s, 1 + 0.14f * s}},
                   {apex, {0.98f, 1.03f}},
                   {land - 0.03f, {1 - 0.06f * s, 1 + 0.08f * s}},
                   {land + 0.06f, {1 + 0.14f * s, 1 - 0.15f * s}},
                   {land + 0.18f, {0.96f, 1.05f}},
                   {land + 0.3f, {1, 1}}});
    const float shrink = std::max(0.55f, 1 - height * 0.4f);
    Scale("shadow", {{up, {1, 1}}, {apex, {shrink, shrink}}, {land, {1, 1}}});
    return land;
  }
  // Tiny quick shakes of a bone over [from, to].
  Clip& Shiver(const std::string& bone, float from, float to, Vector2 amount, float period = 0.06f) {
    Vk keys{{from, {0, 0}, KeyCurve::Linear()}};
    int i = 0;
    for (float t = from + period; t < to - period * 0.5f; t += period, ++i)
      keys.push_back({t, i % 2 ? amount * -1.0f : amount, KeyCurve::Linear()});
    keys.push_back({to, {0, 0}});
    return Move(bone, keys);
  }
  // An effect slot fading in over `fade` from `in` and out by `out`.
  Clip& Effect(const std::string& slot, float in, float out, float fade = 0.15f) {
    return Alpha(slot, {{0, 0}, {in, 0}, {in + fade, 1}, {std::max(in + fade, out - fade), 1}, {out, 0}});
  }
  // Ears drooping (above 0, up to 1) or springing up (below 0).
  Clip& Ears(const Fk& droop) {
    switch (rig_.species) {
      case Species::Unicorn: return EarPair("ear_l", "ear_r", droop, 25, "", "", 0);
      case Species::Elephant: return EarPair("ear_l", "ear_r", droop, 28, "", "", 0);
      case Species::Rabbit: return EarPair("ear_l", "ear_r", droop, 30, "ear_l_tip", "ear_r_tip", 70);
    }
    return *this;
  }
  Clip& Event(float t, std::string name) {
    events_.push_back({t, std::move(name)});
    return *this;
  }

 private:
  template <typename T>
  Clip& Add(std::vector<K<T>>& list, std::vector<K<T>> keys) {
    list.insert(list.end(), keys.begin(), keys.end());
    return *this;
  }
  Clip& EarPair(const char* l, const char* r, const Fk& droop, float degrees, const char* lt, const char* rt, float tipDegrees) {
    Fk left, right, leftTip, rightTip;
    for (const auto& k : droop) {
      // Long ears spring up straight, drawing only a little together; they never fold inward.
      const float base = k.v < 0 && tipDegrees > 0 ? k.v * 0.3f : k.v;
      const float tip = std::max(k.v, 0.0f);
      left.push_back({k.t, base * degrees, k.c});
      right.push_back({k.t, -base * degrees, k.c});
      leftTip.push_back({k.t + 0.06f, tip * tipDegrees, k.c});
      rightTip.push_back({k.t + 0.06f, -tip * tipDegrees, k.c});
    }
    Rot(l, left).Rot(r, right);
    if (*lt) Rot(lt, Clamp(leftTip)).Rot(rt, Clamp(rightTip));
    return *this;
  }
  // Keeps keys inside the clip, wrapping them round for loops.
  Fk Clamp(Fk keys) const {
    Fk out;
    for (auto k : keys) {
      if (k.t > duration_) {
        if (!loop_) continue;
        k.t -= duration_;
      }
      out.push_back(k);
    }
    return out;
  }

  bool Has(const std::string& bone) const { return rot_.count(bone) != 0; }

  // The motion of the parts that trail behind: keys sampled from a source motion, later by
  // `delay` and scaled by `gain` (and wrapped round in loops).
  Fk Trail(const Fk& source, float delay, float gain) const {
    Fk out;
    const float step = 1.0f / 30;
    const int count = std::max(2, static_cast<int>(std::ceil(duration_ / step)));
    for (int i = 0; i <= count; ++i) {
      const float t = duration_ * static_cast<float>(i) / static_cast<float>(count);
      float from = t - delay;
      if (loop_) from = std::fmod(from + duration_ * 4, duration_);
      else from = std::max(0.0f, from);
      out.push_back({t, At(source, from) * gain, KeyCurve::Linear()});
    }
    // An action ends settled, with what trails behind caught up.
    if (!loop_) out.back().v = At(source, duration_) * gain;
    return out;
  }
  // Ears flop the other way from the body's vertical speed (up when falling, down when rising).
  Fk Flop(const Vk& bodyMove, float gain, float limit) const {
    Fk out;
    const float step = 1.0f / 30;
    const int count = std::max(2, static_cast<int>(std::ceil(duration_ / step)));
    for (int i = 0; i <= count; ++i) {
      const float t = duration_ * static_cast<float>(i) / static_cast<float>(count);
      auto wrap = [&](float x) { return loop_ ? std::fmod(x + duration_ * 4, duration_) : std::clamp(x, 0.0f, duration_); };
      const float a = wrap(t - 0.1f), b = wrap(t - 0.04f);
      float speed = (At(bodyMove, b).y - At(bodyMove, a).y) / 0.06f;
      if (loop_ && b < a) speed = 0;
      out.push_back({t, std::clamp(speed * gain, -limit, limit), KeyCurve::Linear()});
    }
    if (!loop_) out.back().v = 0;
    return out;
  }

  void FollowThrough() {
    const auto head = rot_.find("head");
    const auto body = move_.find("body");
    auto follow = [&](const std::string& bone, float delay, float gain) {
      if (Has(bone) || rig_.data->FindBoneIndex(bone) < 0) return;
      Fk keys;
      if (head != rot_.end()) keys = Trail(head->second, delay, gain);
      if (body != move_.end()) {
        // Rising pushes the ears down and out; falling lifts them a little (never across the head).
        Fk flop = Flop(body->second, 22.0f, 30);
        for (auto& k : flop) {
          k.v = std::clamp(k.v, -8.0f, 30.0f);
          if (bone.find("_r") != std::string::npos) k.v = -k.v;
        }
        if (bone.rfind("ear", 0) != 0 && bone.rfind("mane", 0) != 0) flop.clear();
        if (keys.empty()) keys = flop;
        else
          for (size_t i = 0; i < keys.size() && i < flop.size(); ++i) keys[i].v += flop[i].v;
      }
      if (!keys.empty()) rot_[bone] = keys;
    };
    switch (rig_.species) {
      case Species::Unicorn:
        follow("mane_back", 0.12f, -0.6f);
        follow("mane_front", 0.08f, -0.45f);
        follow("ear_l", 0.1f, -0.35f);
        follow("ear_r", 0.1f, -0.35f);
        break;
      case Species::Elephant:
        follow("ear_l", 0.1f, -0.5f);
        follow("ear_r", 0.1f, -0.5f);
        follow("trunk2", 0.1f, -0.6f);
        follow("trunk3", 0.16f, -0.9f);
        break;
      case Species::Rabbit:
        follow("ear_l", 0.1f, -0.4f);
        follow("ear_r", 0.1f, -0.4f);
        follow("ear_l_tip", 0.18f, -0.9f);
        follow("ear_r_tip", 0.18f, -0.9f);
        break;
    }
    if (!Has("tail") && body != move_.end()) {
      Fk swish;
      for (const auto& k : Flop(body->second, 30, 25)) swish.push_back({k.t, k.v, k.c});
      rot_["tail"] = swish;
    }
  }

  // A loop ends where it starts: a key at the end takes the value of the key at 0.
  template <typename T>
  void Close(std::vector<K<T>>& keys) const {
    if (!loop_ || keys.empty()) return;
    std::stable_sort(keys.begin(), keys.end(), [](const K<T>& a, const K<T>& b) { return a.t < b.t; });
    if (keys.front().t > 0) keys.insert(keys.begin(), {0, keys.front().v, keys.front().c});
    if (keys.back().t < duration_ - 1e-4f) keys.push_back({duration_, keys.front().v});
  }

  void Write() {
    FollowThrough();
    Animation& a = rig_.data->AddAnimation(name_);
    for (auto& [bone, keys] : rot_) {
      Close(keys);
      a.RotateKeys(bone, ToKeys(keys));
    }
    for (auto& [bone, keys] : move_) {
      Close(keys);
      a.TranslateKeys(bone, ToKeys(keys));
    }
    for (auto& [bone, keys] : scale_) {
      Close(keys);
      a.ScaleKeys(bone, ToKeys(keys));
    }
    for (auto& [slot, keys] : alpha_) {
      Close(keys);
      a.AlphaKeys(slot, ToKeys(keys));
    }
    for (auto& [slot, keys] : colour_) {
      Close(keys);
      a.ColorKeys(slot, ToKeys(keys));
    }
    for (auto& [slot, keys] : show_) {
      std::stable_sort(keys.begin(), keys.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
      // A loop's last frame shows what its first does, which is what the wrap shows next.
      if (loop_ && !keys.empty() && keys.back().first < duration_ && keys.back().second != keys.front().second)
        keys.push_back({duration_, keys.front().second});
      std::vector<AttachmentKey> list;
      for (auto& [t, name] : keys) list.push_back({t, name});
      a.AttachmentKeys(slot, std::move(list));
    }
    for (auto& [t, name] : events_) a.AddEvent(t, name);
    a.Duration = duration_;
  }

  const Rig& rig_;
  std::string name_;
  float duration_;
  bool loop_;
  std::map<std::string, Fk> rot_, alpha_;
  std::map<std::string, Vk> move_, scale_;
  std::map<std::string, Ck> colour_;
  std::map<std::string, Ak> show_;
  std::vector<std::pair<float, std::string>> events_;
};

constexpr bool kLoop = true, kOnce = false;

// ---- At rest -------------------------------------------------------------------------------------

void Idle(const Rig& r) {
  Clip c(r, "idle", 4.8f, kLoop);
  c.Face(0, "open", "smile").Breathe(2).Blink(1.3f).Blink(3.9f);
  c.Rot("head", {{0, 0}, {1.2f, 2.5f}, {2.4f, 0}, {3.6f, -2.5f}});
  c.Arms({{0, 0}, {2.4f, 4}});
  c.Rot("tail", {{0, 0}, {1.2f, 6}, {2.4f, 0}, {3.6f, -6}});
  // A glance to the side and back.
  for (const char* eye : {"eye_l", "eye_r"})
    c.Move(eye, {{0, {0, 0}}, {2.0f, {0, 0}}, {2.2f, {0.05f, 0.01f}}, {2.9f, {0.05f, 0.01f}}, {3.1f, {0, 0}}});
  if (r.species == Species::Rabbit) c.Rot("ear_r_tip", {{0, 0}, {2.9f, 0}, {3.0f, -18}, {3.12f, 6}, {3.3f, 0}});
  if (r.species == Species::Elephant) c.Rot("trunk3", {{0, 0}, {1.6f, 14}, {3.2f, -6}});
}

void LobbyIdle(const Rig& r) {
  Clip c(r, "lobby_idle", 4.8f, kLoop);
  c.Face(0, "open", "smile").Breathe(2).Blink(1.0f).Blink(3.6f);
  c.Rot("head", {{0, 0}, {0.8f, 5}, {1.6f, 0}, {2.4f, -5}, {3.2f, 0}, {4.0f, 3}});
  c.Rot("body", {{0, 0}, {0.8f, -2}, {1.6f, 0}, {2.4f, 2}, {3.2f, 0}, {4.0f, -1}});
  c.Arms({{0, 0}, {0.8f, 8}, {1.6f, 0}, {2.4f, 8}, {3.2f, 0}, {4.0f, 5}});
  c.Rot("tail", {{0, 0}, {0.8f, 8}, {1.6f, 0}, {2.4f, -8}, {3.2f, 0}, {4.0f, 6}});
  c.Mouth({{1.4f, "grin"}, {2.0f, "smile"}});
  // The eyes follow the look-around a moment ahead of the head.
  for (const char* eye : {"eye_l", "eye_r"})
    c.Move(eye, {{0, {0, 0}}, {0.6f, {-0.04f, 0.01f}}, {1.4f, {0, 0}}, {2.2f, {0.04f, 0.01f}}, {3.0f, {0, 0}}});
}

void LobbyJump(const Rig& r) {
  Clip c(r, "lobby_jump", 1.1f, kOnce);
  c.Face(0, "open", "grin").Eyes({{0.25f, "happy"}, {0.8f, "open"}}).Mouth({{1.0f, "smile"}});
  c.Hop(0, 1.0f, 0.5f);
  c.Arms({{0, 0}, {0.12f, -12}, {0.3f, 125}, {0.6f, 100}, {0.78f, 20}, {0.95f, -6}, {1.1f, 0}});
  c.Rot("head", {{0, 0}, {0.12f, -3}, {0.35f, 5}, {0.72f, -4}, {0.92f, 1.5f}, {1.1f, 0}});
  c.Rot("leg_l", {{0.2f, 0}, {0.45f, -12}, {0.68f, 0}});
  c.Rot("leg_r", {{0.2f, 0}, {0.45f, 12}, {0.68f, 0}});
}

// ---- Basic reactions -----------------------------------------------------------------------------

void Ok(const Rig& r) {
  Clip c(r, "ok", 1.2f, kOnce);
  c.Face(0, "open", "smile").Eyes({{0.22f, "happy"}, {0.95f, "open"}}).Mouth({{0.2f, "grin"}, {1.0f, "smile"}});
  c.Move("head", {{0, {0, 0}}, {0.12f, {0, 0.06f}}, {0.3f, {0, -0.12f}}, {0.45f, {0, 0.03f}}, {0.62f, {0, -0.1f}}, {0.78f, {0, 0.02f}}, {0.95f, {0, 0}}});
  c.Rot("head", {{0, 0}, {0.3f, -4}, {0.62f, -3}, {0.95f, 0}});
  c.ArmR({{0, 0}, {0.15f, -6}, {0.38f, 105}, {0.9f, 98}, {1.08f, -5}, {1.2f, 0}});
  c.Scale("body", {{0, {1, 1}}, {0.3f, {1.04f, 0.96f}}, {0.45f, {0.98f, 1.02f}}, {0.62f, {1.03f, 0.97f}}, {0.9f, {1, 1}}});
}

void No(const Rig& r) {
  Clip c(r, "no", 1.6f, kLoop);
  c.Face(0, "open", "frown", "worried").Eyes({{0.1f, "shut"}, {0.7f, "open"}}).Blink(1.3f);
  c.Move("head", {{0, {0, 0}}, {0.1f, {0.1f, 0}}, {0.25f, {-0.1f, 0}}, {0.4f, {0.1f, 0}}, {0.55f, {-0.1f, 0}}, {0.7f, {0, 0}}});
  c.Rot("head", {{0, 0}, {0.1f, -6}, {0.25f, 6}, {0.4f, -6}, {0.55f, 6}, {0.7f, 0}});
  c.Arms({{0, -6}, {0.8f, -10}});
  c.Scale("torso", {{0, {1, 0.98f}}, {0.8f, {1.01f, 0.97f}}});
}

void Laugh(const Rig& r) {
  Clip c(r, "laugh", 1.6f, kOnce);
  c.Face(0, "open", "smile").Eyes({{0.1f, "happy"}, {1.45f, "open"}}).Mouth({{0.1f, "laugh"}, {1.4f, "grin"}});
  c.Rot("head", {{0, 0}, {0.1f, -3}, {0.25f, 9}, {0.45f, 6}, {0.65f, 9}, {0.85f, 6}, {1.05f, 9}, {1.3f, 5}, {1.48f, -1.5f}, {1.6f, 0}});
  Vk bounce{{0, {0, 0}}, {0.1f, {0, -0.04f}}};
  for (float t = 0.2f; t < 1.3f; t += 0.2f) {
    bounce.push_back({t, {0, 0.09f}});
    bounce.push_back({t + 0.1f, {0, -0.02f}});
  }
  bounce.push_back({1.5f, {0, 0}});
  c.Move("torso", bounce);
  c.Move("head", {{0, {0, 0}}, {0.25f, {0, 0.06f}}, {1.3f, {0, 0.05f}}, {1.6f, {0, 0}}});
  c.Arms({{0, 0}, {0.15f, -48}, {0.4f, -42}, {0.6f, -48}, {0.8f, -42}, {1.0f, -48}, {1.3f, -40}, {1.6f, 0}});
  c.Scale("body", {{0, {1, 1}}, {0.1f, {1.05f, 0.95f}}, {0.25f, {0.97f, 1.04f}}, {1.3f, {1, 1.02f}}, {1.6f, {1, 1}}});
}

void Surprise(const Rig& r) {
  Clip c(r, "surprise", 1.0f, kOnce);
  c.Face(0, "open", "smile").Eyes({{0.06f, "shut"}, {0.14f, "wide"}}).Mouth({{0.14f, "wow"}}).Brows({{0.14f, "up"}});
  c.Hop(0, 0.35f, 0.3f, 0.8f);
  c.Arms({{0, 0}, {0.1f, -10}, {0.3f, 75}, {0.7f, 55}, {1.0f, 45}});
  c.Rot("head", {{0, 0}, {0.1f, 2}, {0.3f, -5}, {0.6f, 2}, {1.0f, 0}});
}

void SurpriseIdle(const Rig& r) {
  Clip c(r, "surprise_idle", 2.0f, kLoop);
  c.Face(0, "wide", "o", "up").Blink(1.4f, "wide").Breathe(2, 0.035f);
  c.Arms({{0, 45}, {1.0f, 50}});
  c.Rot("body", {{0, 0}, {0.5f, 1.5f}, {1.0f, 0}, {1.5f, -1.5f}});
  c.Rot("head", {{0, 0}, {0.5f, -2}, {1.0f, 0}, {1.5f, 2}});
  c.Mouth({{1.0f, "wow"}, {1.5f, "o"}});
}

void Cover(const Rig& r) {
  Clip c(r, "cover", 1.2f, kOnce);
  c.Face(0, "open", "smile").Eyes({{0.12f, "shut"}}).Mouth({{0.12f, "wavy"}}).Brows({{0.12f, "worried"}});
  c.Scale("body", {{0, {1, 1}}, {0.1f, {0.96f, 1.05f}}, {0.3f, {1.08f, 0.9f}}, {0.45f, {1.04f, 0.93f}}, {1.2f, {1.05f, 0.92f}}});
  c.Move("head", {{0, {0, 0}}, {0.1f, {0, 0.05f}}, {0.32f, {0, -0.34f}}, {0.45f, {0, -0.3f}}, {1.2f, {0, -0.31f}}});
  c.Arms({{0, 0}, {0.1f, 10}, {0.34f, -185}, {0.46f, -176}, {1.2f, -178}});
  c.Shiver("torso", 0.55f, 1.2f, {0.02f, 0});
  c.Ears({{0, 0}, {0.35f, 0.8f}, {1.2f, 0.8f}});
}

void Hit(const Rig& r) {
  Clip c(r, "hit", 0.8f, kOnce);
  c.Face(0, "squint", "o").Eyes({{0.55f, "open"}}).Mouth({{0.55f, "frown"}}).Brows({{0.05f, "worried"}, {0.7f, ""}});
  c.Rot("head", {{0, 0}, {0.06f, -13}, {0.3f, 5}, {0.5f, -1.5f}, {0.8f, 0}});
  c.Move("head", {{0, {0, 0}}, {0.06f, {0.14f, 0.04f}}, {0.3f, {-0.03f, 0}}, {0.55f, {0, 0}}});
  c.Scale("body", {{0, {1, 1}}, {0.06f, {1.12f, 0.87f}}, {0.22f, {0.96f, 1.05f}}, {0.4f, {1.01f, 0.99f}}, {0.8f, {1, 1}}});
  c.Effect("fx_stars", 0.04f, 0.7f, 0.08f).Rot("stars", {{0, 0, KeyCurve::Linear()}, {0.8f, -240}});
  c.Arms({{0, 0}, {0.06f, 30}, {0.35f, -5}, {0.8f, 0}});
}

void Dodge(const Rig& r) {
  Clip c(r, "dodge", 0.9f, kOnce);
  c.Face(0, "wide", "o", "up").Eyes({{0.55f, "happy"}, {0.85f, "open"}}).Mouth({{0.5f, "grin"}}).Brows({{0.5f, ""}});
  c.Move("body", {{0, {0, 0}}, {0.1f, {0.08f, 0}}, {0.26f, {-0.7f, 0}}, {0.5f, {-0.68f, 0}}, {0.72f, {0.06f, 0}}, {0.9f, {0, 0}}});
  c.Rot("body", {{0, 0}, {0.1f, -3}, {0.26f, 14}, {0.5f, 12}, {0.72f, -4}, {0.9f, 0}});
  c.Scale("body", {{0, {1, 1}}, {0.1f, {1.05f, 0.95f}}, {0.26f, {0.94f, 1.06f}}, {0.5f, {1, 1}}});
  c.Arms({{0, 0}, {0.26f, 50}, {0.6f, 30}, {0.9f, 0}});
}

void Scare(const Rig& r) {
  Clip c(r, "scare", 1.2f, kOnce);
  c.Face(0, "open", "smile").Eyes({{0.1f, "wide"}}).Mouth({{0.1f, "wow"}, {0.75f, "wavy"}}).Brows({{0.1f, "worried"}});
  const float land = c.Hop(0, 0.5f, 0.36f, 1.1f);
  c.Arms({{0, 0}, {0.12f, -10}, {0.3f, 150}, {0.6f, 140}, {0.85f, -30}, {1.2f, -35}});
  c.Shiver("torso", land + 0.1f, 1.2f, {0.025f, 0});
  c.Effect("fx_sweat", 0.25f, 1.2f);
}

void Angry(const Rig& r) {
  Clip c(r, "angry", 1.2f, kOnce);
  c.Face(0, "open", "smile").Brows({{0.1f, "angry"}}).Mouth({{0.25f, "teeth"}}).Blink(0.12f);
  c.Scale("body", {{0, {1, 1}}, {0.15f, {0.95f, 1.07f}}, {0.3f, {1.13f, 0.87f}}, {0.45f, {0.97f, 1.03f}}, {0.62f, {1, 1}}});
  c.Move("body", {{0, {0, 0}}, {0.15f, {0, 0.12f}}, {0.3f, {0, 0}}});
  c.Tint({{0, kPlain}, {0.25f, kPlain}, {0.45f, kAngry}});
  c.Alpha("flush", {{0, 0}, {0.25f, 0}, {0.45f, 1}});
  c.Arms({{0, 0}, {0.15f, -8}, {0.32f, 38}, {0.5f, 32}, {1.2f, 34}});
  c.Rot("head", {{0, 0}, {0.15f, 3}, {0.32f, -3}, {0.5f, 0}});
  c.Move("head", {{0, {0, 0}}, {0.32f, {0, -0.06f}}, {0.6f, {0, -0.03f}}});
  c.Effect("fx_steam", 0.35f, 1.2f, 0.1f).Scale("fx", {{0.35f, {0.4f, 0.4f}}, {0.55f, {1.15f, 1.15f}}, {0.7f, {1, 1}}});
}

void AngryIdle(const Rig& r) {
  Clip c(r, "angry_idle", 2.0f, kLoop);
  c.Face(0, "open", "frown", "angry").Mouth({{0.9f, "teeth"}, {1.4f, "frown"}}).Blink(1.7f);
  c.Tint({{0, kAngry}});
  c.Alpha("flush", {{0, 1}, {1.0f, 0.8f}});
  c.Arms({{0, 34}, {1.0f, 38}});
  c.Scale("torso", {{0, {1, 1}}, {0.8f, {1.02f, 1.03f}}, {1.0f, {1.04f, 1.06f}}, {1.3f, {0.99f, 0.98f}}});
  c.Rot("leg_r", {{0, 0}, {0.2f, 10}, {0.35f, 0}, {0.55f, 10}, {0.7f, 0}});
  c.Alpha("fx_steam", {{0, 0}, {0.95f, 0}, {1.1f, 1}, {1.6f, 1}, {1.9f, 0}});
  c.Move("fx", {{0, {0, 0}}, {0.95f, {0, 0}}, {1.9f, {0, 0.3f}}, {1.95f, {0, 0}}});
  c.Rot("head", {{0, 0}, {1.0f, -2}, {1.2f, 2}});
}

// ---- Cute and dances ------------------------------------------------------------------------------

void Cute(const Rig& r) {
  Clip c(r, "cute", 1.6f, kOnce);
  c.Face(0, "open", "smile").Eyes({{0.3f, "happy"}, {1.4f, "open"}});
  c.Rot("head", {{0, 0}, {0.12f, -3}, {0.38f, 15}, {0.5f, 12}, {1.2f, 12}, {1.45f, -2}, {1.6f, 0}});
  c.Arms({{0, 0}, {0.12f, 8}, {0.38f, -62}, {0.5f, -56}, {1.25f, -58}, {1.6f, 0}});
  c.Rot("body", {{0, 0}, {0.38f, -4}, {0.8f, -2}, {1.2f, -4}, {1.6f, 0}});
  c.Scale("body", {{0, {1, 1}}, {0.12f, {0.97f, 1.03f}}, {0.38f, {1.05f, 0.95f}}, {0.55f, {0.99f, 1.01f}}, {1.6f, {1, 1}}});
  c.Scale("cheeks", {{0, {1, 1}}, {0.4f, {1.3f, 1.3f}}, {1.3f, {1.3f, 1.3f}}, {1.6f, {1, 1}}});
  c.Effect("fx_hearts", 0.3f, 1.5f).Move("fx", {{0.3f, {0, -0.2f}}, {1.5f, {0, 0.35f}}});
  c.Scale("fx", {{0.3f, {0.4f, 0.4f}}, {0.55f, {1.12f, 1.12f}}, {0.7f, {1, 1}}});
}

void Cute2(const Rig& r) {
  Clip c(r, "cute2", 1.6f, kOnce);
  c.Face(0, "open", "smile").Eyes({{0.2f, "heart"}, {1.4f, "open"}}).Mouth({{0.2f, "grin"}, {1.4f, "smile"}});
  c.Hop(0, 0.3f, 0.34f, 0.8f);
  c.Arms({{0, 0}, {0.12f, 10}, {0.35f, -150}, {1.2f, -150}, {1.6f, 0}});
  c.Rot("head", {{0, 0}, {0.35f, -8}, {0.6f, 8}, {0.85f, -8}, {1.1f, 8}, {1.4f, -1}, {1.6f, 0}});
  c.Scale("cheeks", {{0, {1, 1}}, {0.35f, {1.3f, 1.3f}}, {1.3f, {1.3f, 1.3f}}, {1.6f, {1, 1}}});
  c.Effect("fx_hearts", 0.35f, 1.5f).Move("fx", {{0.35f, {0, -0.2f}}, {1.5f, {0, 0.3f}}});
}

void CuteIdle(const Rig& r) {
  Clip c(r, "cute_idle", 3.2f, kLoop);
  c.Face(0, "happy", "smile").Eyes({{1.2f, "open"}, {2.2f, "shut"}, {2.32f, "open"}, {2.8f, "happy"}}).Breathe(2);
  c.Rot("head", {{0, 9}, {1.6f, -9}});
  c.Rot("body", {{0, -2}, {1.6f, 2}});
  c.Arms({{0, -56}, {1.6f, -60}});
  c.Scale("cheeks", {{0, {1.2f, 1.2f}}, {1.6f, {1.28f, 1.28f}}});
  c.Alpha("fx_hearts", {{0, 0}, {0.6f, 0.95f}, {2.0f, 0.95f}, {2.6f, 0}});
  c.Move("fx", {{0, {0, -0.1f}}, {2.6f, {0, 0.3f}}, {2.7f, {0, -0.1f}}});
}

void Dance(const Rig& r, const char* name, int style) {
  Clip c(r, name, 2.0f, kLoop);
  c.Face(0, "happy", "grin").Alpha("fx_notes", {{0, 1}});
  c.Move("fx", {{0, {-0.2f, 0}}, {1.0f, {0.2f, 0.15f}}});
  c.Rot("fx", {{0, -8}, {1.0f, 8}});
  switch (style) {
    case 1:  // a sway with arms up in turn
      c.Rot("body", {{0, 0}, {0.5f, -8}, {1.0f, 0}, {1.5f, 8}});
      c.Move("body", {{0, {0, 0}}, {0.25f, {-0.08f, 0.12f}}, {0.5f, {-0.15f, 0}}, {0.75f, {-0.08f, 0.12f}}, {1.0f, {0, 0}},
                      {1.25f, {0.08f, 0.12f}}, {1.5f, {0.15f, 0}}, {1.75f, {0.08f, 0.12f}}});
      c.Scale("body", {{0, {1.06f, 0.94f}}, {0.25f, {0.97f, 1.04f}}, {0.5f, {1.06f, 0.94f}}, {0.75f, {0.97f, 1.04f}},
                       {1.0f, {1.06f, 0.94f}}, {1.25f, {0.97f, 1.04f}}, {1.5f, {1.06f, 0.94f}}, {1.75f, {0.97f, 1.04f}}});
      c.ArmL({{0, 30}, {0.5f, 155}, {1.0f, 30}});
      c.ArmR({{0, 30}, {1.0f, 30}, {1.5f, 155}});
      c.Rot("head", {{0, 0}, {0.5f, 7}, {1.0f, 0}, {1.5f, -7}});
      c.Mouth({{1.0f, "laugh"}, {1.5f, "grin"}});
      break;
    case 2: {  // hopping on the beat, arms pumping
      Vk hop, squash;
      Fk arms, head;
      for (int i = 0; i < 4; ++i) {
        const float t = 0.5f * static_cast<float>(i);
        hop.push_back({t, {0, 0}, kRise});
        hop.push_back({t + 0.22f, {0, 0.32f}, kFall});
        hop.push_back({t + 0.42f, {0, 0}});
        squash.push_back({t, {1.14f, 0.86f}});
        squash.push_back({t + 0.12f, {0.9f, 1.12f}});
        squash.push_back({t + 0.3f, {0.98f, 1.02f}});
        squash.push_back({t + 0.42f, {1.08f, 0.92f}});
        arms.push_back({t, 20});
        arms.push_back({t + 0.22f, 115});
        head.push_back({t, i % 2 ? 5.0f : -5.0f});
      }
      c.Move("body", hop).Scale("body", squash).Arms(arms).Rot("head", head);
      c.Eyes({{0.5f, "open"}, {1.0f, "happy"}, {1.5f, "open"}}).Mouth({{0.5f, "laugh"}, {1.0f, "grin"}, {1.5f, "laugh"}});
      break;
    }
    case 3:  // the twist
      c.Rot("body", {{0, 0}, {0.25f, 12}, {0.75f, -12}, {1.25f, 12}, {1.75f, -12}});
      c.Rot("head", {{0, 0}, {0.25f, -8}, {0.75f, 8}, {1.25f, -8}, {1.75f, 8}});
      c.ArmL({{0, 70}, {0.25f, 40}, {0.75f, 100}, {1.25f, 40}, {1.75f, 100}});
      c.ArmR({{0, 70}, {0.25f, 100}, {0.75f, 40}, {1.25f, 100}, {1.75f, 40}});
      c.Scale("body", {{0, {1, 1}}, {0.5f, {1.06f, 0.9f}}, {1.0f, {1, 1}}, {1.5f, {1.06f, 0.9f}}});
      c.Move("body", {{0, {0, 0}}, {0.5f, {0, -0.08f}}, {1.0f, {0, 0}}, {1.5f, {0, -0.08f}}});
      c.Rot("leg_l", {{0, 0}, {0.25f, -12}, {0.75f, 12}, {1.25f, -12}, {1.75f, 12}});
      c.Rot("leg_r", {{0, 0}, {0.25f, -12}, {0.75f, 12}, {1.25f, -12}, {1.75f, 12}});
      c.Mouth({{0.5f, "laugh"}, {1.0f, "grin"}, {1.5f, "laugh"}});
      break;
    case 4:  // pointing up and down, hips swaying
      c.ArmR({{0, 20}, {0.2f, 168}, {0.5f, 165}, {0.7f, 20}, {1.0f, 10}, {2.0f, 20}});
      c.ArmL({{0, 10}, {1.0f, 20}, {1.2f, 168}, {1.5f, 165}, {1.7f, 20}});
      c.Move("body", {{0, {0, 0}}, {0.5f, {0.14f, 0}}, {1.0f, {0, 0}}, {1.5f, {-0.14f, 0}}});
      c.Rot("body", {{0, 0}, {0.5f, -6}, {1.0f, 0}, {1.5f, 6}});
      c.Rot("head", {{0, 0}, {0.35f, -9}, {0.8f, 0}, {1.35f, 9}, {1.8f, 0}});
      c.Scale("body", {{0, {1, 1}}, {0.25f, {1.05f, 0.95f}}, {0.5f, {1, 1}}, {0.75f, {1.05f, 0.95f}}, {1.0f, {1, 1}},
                       {1.25f, {1.05f, 0.95f}}, {1.5f, {1, 1}}, {1.75f, {1.05f, 0.95f}}});
      c.Show("eye_l", {{0.3f, "shut"}, {0.6f, "happy"}});
      c.Show("eye_r", {{1.3f, "shut"}, {1.6f, "happy"}});
      break;
    case 5: {  // a jump with a turn, then a wave overhead
      c.Move("body", {{0, {0, 0}}, {0.15f, {0, -0.02f}}, {0.25f, {0, 0}, kRise}, {0.55f, {0, 0.55f}, kFall}, {0.85f, {0, 0}},
                      {1.25f, {-0.12f, 0.05f}}, {1.6f, {0.12f, 0.05f}}, {2.0f, {0, 0}}});
      c.Scale("body", {{0, {1, 1}}, {0.15f, {1.14f, 0.85f}}, {0.25f, {0.9f, 1.14f}}, {0.4f, {0.02f, 1.05f}, KeyCurve::Linear()},
                       {0.55f, {-1, 1.04f}}, {0.7f, {-0.02f, 1.04f}, KeyCurve::Linear()}, {0.82f, {0.94f, 1.08f}},
                       {0.92f, {1.13f, 0.86f}}, {1.05f, {0.97f, 1.04f}}, {1.2f, {1, 1}}});
      c.Arms({{0, 20}, {0.15f, 0}, {0.3f, 150}, {0.85f, 150}, {1.05f, 140}, {1.25f, 165}, {1.45f, 140}, {1.65f, 165}, {1.85f, 140}});
      c.Rot("head", {{0, 0}, {1.25f, 6}, {1.6f, -6}});
      c.Mouth({{0.25f, "laugh"}, {1.0f, "grin"}});
      break;
    }
    default: break;
  }
}

// ---- Snow ------------------------------------------------------------------------------------------

void Cold(const Rig& r) {
  Clip c(r, "cold", 1.2f, kLoop);
  c.Face(0, "shut", "teeth", "worried").Tint({{0, kCold}});
  Ak chatter;
  for (int i = 0; i < 12; ++i) chatter.push_back({0.1f * static_cast<float>(i), i % 2 ? "wavy" : "teeth"});
  c.Mouth(chatter).Eyes({{0.7f, "open"}, {1.05f, "shut"}});
  c.Shiver("body", 0, 1.2f, {0.045f, 0}, 0.05f);
  c.Arms({{0, -42}, {0.6f, -46}});
  c.Rot("head", {{0, 0}, {0.3f, 2}, {0.6f, 0}, {0.9f, -2}});
  c.Scale("torso", {{0, {0.97f, 0.98f}}, {0.6f, {0.96f, 0.97f}}});
  c.Ears({{0, 0.5f}, {0.6f, 0.6f}});
}

void IceThrow(const Rig& r) {
  Clip c(r, "ice_throw", 0.9f, kOnce);
  c.Face(0, "open", "grin").Mouth({{0.35f, "laugh"}, {0.8f, "grin"}}).Eyes({{0.32f, "happy"}, {0.75f, "open"}});
  c.Tint({{0, kChilly}});
  c.Rot("body", {{0, 0}, {0.25f, 9}, {0.38f, -9}, {0.52f, -6}, {0.75f, 1.5f}, {0.9f, 0}});
  c.ArmR({{0, 0}, {0.25f, 165}, {0.38f, -40}, {0.52f, -28}, {0.75f, -5}, {0.9f, 0}});
  c.ArmL({{0, 0}, {0.25f, 25}, {0.38f, 10}, {0.9f, 0}});
  c.Scale("body", {{0, {1, 1}}, {0.25f, {0.96f, 1.05f}}, {0.38f, {1.08f, 0.92f}}, {0.55f, {0.99f, 1.01f}}, {0.9f, {1, 1}}});
  c.Event(0.3f, "throw");
}

void IceLaugh(const Rig& r) {
  Clip c(r, "ice_laugh", 1.2f, kLoop);
  c.Face(0, "happy", "laugh").Tint({{0, kChilly}}).Mouth({{0.6f, "grin"}, {0.8f, "laugh"}});
  Vk bounce;
  for (int i = 0; i < 4; ++i) {
    const float t = 0.3f * static_cast<float>(i);
    bounce.push_back({t, {0, 0}});
    bounce.push_back({t + 0.12f, {0, 0.06f}});
  }
  c.Move("torso", bounce);
  c.Rot("head", {{0, 6}, {0.3f, 9}, {0.6f, 6}, {0.9f, 9}});
  c.ArmR({{0, 70}, {0.3f, 78}, {0.6f, 70}, {0.9f, 78}});
  c.ArmL({{0, -45}, {0.6f, -40}});
}

void IceHit(const Rig& r) {
  Clip c(r, "ice_hit", 0.9f, kOnce);
  c.Face(0, "squint", "o", "worried").Mouth({{0.45f, "wavy"}}).Eyes({{0.6f, "shut"}});
  c.Tint({{0, kChilly}, {0.1f, kCold}});
  c.Rot("head", {{0, 0}, {0.06f, -12}, {0.3f, 5}, {0.5f, -1}, {0.9f, 0}});
  c.Move("head", {{0, {0, 0}}, {0.06f, {0.12f, 0.05f}}, {0.32f, {-0.02f, 0}}, {0.5f, {0, 0}}});
  c.Scale("body", {{0, {1, 1}}, {0.06f, {1.12f, 0.87f}}, {0.22f, {0.96f, 1.05f}}, {0.4f, {1, 1}}});
  c.Alpha("fx_drops", {{0, 0}, {0.05f, 1}, {0.45f, 0}});
  c.Colour("fx_drops", {{0, Color(1, 1, 1)}});
  c.Shiver("torso", 0.45f, 0.9f, {0.025f, 0}, 0.05f);
  c.Arms({{0, 0}, {0.06f, 35}, {0.4f, -30}, {0.9f, -40}});
}

void IceDodge(const Rig& r) {
  Clip c(r, "ice_dodge", 0.9f, kOnce);
  c.Face(0, "wide", "o").Eyes({{0.15f, "shut"}, {0.5f, "happy"}, {0.85f, "open"}}).Mouth({{0.45f, "grin"}});
  c.Tint({{0, kChilly}});
  c.Scale("body", {{0, {1, 1}}, {0.08f, {0.96f, 1.04f}}, {0.2f, {1.14f, 0.8f}}, {0.45f, {1.12f, 0.82f}}, {0.62f, {0.93f, 1.09f}},
                   {0.76f, {1.02f, 0.98f}}, {0.9f, {1, 1}}});
  c.Move("head", {{0, {0, 0}}, {0.08f, {0, 0.04f}}, {0.2f, {0, -0.32f}}, {0.45f, {0, -0.3f}}, {0.62f, {0, 0.05f}}, {0.9f, {0, 0}}});
  c.Arms({{0, 0}, {0.2f, -160}, {0.45f, -158}, {0.7f, 20}, {0.9f, 0}});
}

// ---- Slime -----------------------------------------------------------------------------------------

void SlimeIdle(const Rig& r) {
  Clip c(r, "slime_idle", 2.4f, kLoop);
  c.Face(0, "open", "wavy", "worried").Blink(0.8f).Blink(2.0f).Breathe(1, 0.02f);
  c.FaceTint({{0, kSlimy}});
  c.Rot("body", {{0, -2}, {1.2f, 2}});
  c.Arms({{0, -8}, {1.2f, -4}});
  c.Rot("head", {{0, 2}, {1.2f, -2}});
  c.Shiver("head", 1.5f, 1.85f, {0.03f, 0}, 0.05f);
  c.Ears({{0, 0.4f}, {1.2f, 0.5f}});
}

void SlimeHit(const Rig& r) {
  Clip c(r, "slime_hit", 0.9f, kOnce);
  c.Face(0, "squint", "o", "worried").Mouth({{0.4f, "wavy"}});
  c.FaceTint({{0, kPlain}, {0.1f, kSlimy}});
  c.Scale("body", {{0, {1, 1}}, {0.07f, {1.15f, 0.85f}}, {0.25f, {0.95f, 1.06f}}, {0.45f, {1.01f, 0.99f}}, {0.9f, {1, 1}}});
  c.Rot("head", {{0, 0}, {0.07f, 12}, {0.3f, -4}, {0.55f, 1}, {0.9f, 0}});
  c.Arms({{0, 0}, {0.07f, 95}, {0.4f, 40}, {0.9f, 0}});
  c.Alpha("fx_drops", {{0, 0}, {0.05f, 1}, {0.5f, 0}});
  c.Colour("fx_drops", {{0, Color(0.6f, 1, 0.4f)}});
}

void SlimeDodge(const Rig& r) {
  Clip c(r, "slime_dodge", 0.9f, kOnce);
  c.Face(0, "wide", "o").Eyes({{0.55f, "happy"}, {0.85f, "open"}}).Mouth({{0.5f, "grin"}});
  c.Move("body", {{0, {0, 0}}, {0.1f, {-0.08f, 0}}, {0.3f, {0.48f, 0.3f}}, {0.45f, {0.52f, 0}}, {0.6f, {0.48f, 0}}, {0.8f, {-0.05f, 0}}, {0.9f, {0, 0}}});
  c.Rot("body", {{0, 0}, {0.1f, 3}, {0.3f, -12}, {0.6f, -8}, {0.8f, 2}, {0.9f, 0}});
  c.Scale("body", {{0, {1, 1}}, {0.1f, {1.1f, 0.9f}}, {0.3f, {0.92f, 1.1f}}, {0.45f, {1.1f, 0.9f}}, {0.6f, {1, 1}}});
  c.Arms({{0, 0}, {0.3f, 90}, {0.6f, 40}, {0.9f, 0}});
}

void SlimeDisgust(const Rig& r) {
  Clip c(r, "slime_disgust", 1.6f, kLoop);
  c.Face(0, "squint", "tongue", "worried").Eyes({{1.1f, "open"}, {1.4f, "squint"}});
  c.FaceTint({{0, kSlimy}});
  c.Rot("body", {{0, 9}, {0.8f, 11}});
  c.Rot("head", {{0, 8}, {0.8f, 12}});
  c.Move("head", {{0, {-0.05f, 0}}, {0.8f, {-0.08f, 0.02f}}});
  c.Arms({{0, -25}, {0.5f, -30}, {0.8f, -22}});
  c.Shiver("torso", 0.55f, 0.95f, {0.03f, 0}, 0.05f);
  c.Ears({{0, 0.3f}, {0.8f, 0.45f}});
}

void SlimeDizzy(const Rig& r) {
  Clip c(r, "slime_dizzy", 1.6f, kLoop);
  c.Face(0, "dizzy", "wavy").FaceTint({{0, kSlimy}});
  c.Move("head", {{0, {0.09f, 0}}, {0.4f, {0, 0.06f}}, {0.8f, {-0.09f, 0}}, {1.2f, {0, -0.06f}}});
  c.Rot("head", {{0, -7}, {0.8f, 7}});
  c.Rot("body", {{0, 4}, {0.8f, -4}});
  c.Alpha("fx_stars", {{0, 1}}).Rot("stars", {{0, 0, KeyCurve::Linear()}, {1.6f, -360, KeyCurve::Linear()}});
  c.Arms({{0, 20}, {0.8f, 35}});
}

void SlimeNo(const Rig& r) {
  Clip c(r, "slime_no", 1.4f, kLoop);
  c.Face(0, "squint", "tongue", "worried").Eyes({{0.8f, "open"}, {1.2f, "squint"}});
  c.FaceTint({{0, kSlimy}});
  c.Move("head", {{0, {0, 0}}, {0.1f, {0.1f, 0}}, {0.25f, {-0.1f, 0}}, {0.4f, {0.1f, 0}}, {0.55f, {-0.1f, 0}}, {0.7f, {0, 0}}});
  c.Rot("head", {{0, 0}, {0.1f, -6}, {0.25f, 6}, {0.4f, -6}, {0.55f, 6}, {0.7f, 0}});
  c.Arms({{0, -70}, {0.35f, -78}, {0.7f, -70}, {1.05f, -76}});
  c.Rot("body", {{0, 5}, {0.7f, 7}});
}

// ---- Faces -----------------------------------------------------------------------------------------

void FaceWater(const Rig& r) {
  Clip c(r, "face_water", 2.0f, kLoop);
  c.Face(0, "squint", "grin").Mouth({{0.25f, "o"}, {0.5f, "grin"}, {0.75f, "o"}, {1.0f, "laugh"}})
      .Eyes({{1.2f, "open"}, {1.6f, "shut"}, {1.72f, "happy"}, {1.9f, "squint"}});
  c.Alpha("fx_drops", {{0, 1}, {0.8f, 1}, {1.1f, 0.2f}, {1.8f, 0.2f}});
  c.Rot("head", {{0, 0}, {0.15f, -10}, {0.3f, 10}, {0.45f, -9}, {0.6f, 8}, {0.75f, -4}, {0.9f, 0}, {1.5f, 3}});
  c.Arms({{0, 10}, {0.9f, 20}, {1.3f, 40}, {1.7f, 20}});
  c.Ears({{0, 0}, {0.2f, -0.6f}, {0.4f, 0.6f}, {0.6f, -0.5f}, {0.8f, 0.4f}, {1.0f, 0}});
  c.Scale("body", {{0, {1, 1}}, {1.0f, {1.03f, 0.97f}}, {1.2f, {0.98f, 1.02f}}, {1.5f, {1, 1}}});
}

void FaceBurned(const Rig& r) {
  Clip c(r, "face_burned", 2.0f, kLoop);
  Ak pant;
  for (int i = 0; i < 8; ++i) pant.push_back({0.25f * static_cast<float>(i), i % 2 ? "tongue" : "wow"});
  c.Face(0, "squint", "wow", "worried").Mouth(pant).Eyes({{0.9f, "open"}, {1.5f, "squint"}});
  c.FaceTint({{0, kHot}});
  c.Alpha("flush", {{0, 0.7f}, {0.5f, 1}, {1.0f, 0.7f}, {1.5f, 1}});
  c.Alpha("fx_steam", {{0, 0.6f}, {0.5f, 1}, {1.0f, 0.6f}, {1.5f, 1}});
  c.Alpha("fx_sweat", {{0, 1}});
  // Fanning the hot face with a raised hand.
  c.ArmR({{0, 138}, {0.2f, 165}, {0.4f, 138}, {0.6f, 165}, {0.8f, 138}, {1.0f, 165}, {1.2f, 138}, {1.4f, 165}, {1.6f, 138}, {1.8f, 165}});
  c.Move("leg_l", {{0, {0, 0}}, {0.25f, {0, 0.12f}}, {0.5f, {0, 0}}, {1.0f, {0, 0}}, {1.25f, {0, 0.12f}}, {1.5f, {0, 0}}});
  c.Move("leg_r", {{0, {0, 0}}, {0.5f, {0, 0}}, {0.75f, {0, 0.12f}}, {1.0f, {0, 0}}, {1.5f, {0, 0}}, {1.75f, {0, 0.12f}}});
  c.Move("body", {{0, {0, 0}}, {0.25f, {0, 0.05f}}, {0.5f, {0, 0}}, {0.75f, {0, 0.05f}}, {1.0f, {0, 0}}, {1.25f, {0, 0.05f}}, {1.5f, {0, 0}}, {1.75f, {0, 0.05f}}});
}

void FaceLemon(const Rig& r) {
  Clip c(r, "face_lemon", 1.6f, kLoop);
  c.Face(0, "squint", "pucker", "worried");
  c.FaceTint({{0, kSour}});
  c.Scale("head", {{0, {0.92f, 1.06f}}, {0.8f, {0.89f, 1.09f}}});
  c.Rot("head", {{0, 0}, {0.6f, 0}, {0.65f, -4, KeyCurve::Linear()}, {0.7f, 4, KeyCurve::Linear()}, {0.75f, -4, KeyCurve::Linear()},
                 {0.8f, 4, KeyCurve::Linear()}, {0.85f, 0}});
  c.Scale("torso", {{0, {0.98f, 0.97f}}, {0.8f, {0.97f, 0.96f}}});
  c.Arms({{0, -20}, {0.8f, -30}});
  c.Ears({{0, -0.4f}, {0.8f, -0.5f}});
  c.Scale("cheeks", {{0, {0.8f, 0.8f}}});
}

// ---- Themed: flying, space, glitter, worms ---------------------------------------------------------

void Fly(const Rig& r) {
  {
    Clip c(r, "fly_idle", 2.0f, kLoop);
    c.Face(0, "open", "grin").Blink(1.3f).Mouth({{0.9f, "laugh"}, {1.3f, "grin"}});
    c.Rot("body", {{0, -5}, {1.0f, 5}});
    c.Move("body", {{0, {0, 0}}, {0.5f, {0, 0.08f}}, {1.0f, {0, 0}}, {1.5f, {0, 0.08f}}});
    c.ArmL({{0, 82}, {1.0f, 70}});
    c.ArmR({{0, 70}, {1.0f, 82}});
    c.Rot("head", {{0, 3}, {1.0f, -3}});
    // Ears flap like wings (the elephant's most of all) and stream back.
    c.Ears({{0, -0.9f}, {0.5f, 0.5f}, {1.0f, -0.9f}, {1.5f, 0.5f}});
  }
  {
    Clip c(r, "fly_surprise", 1.0f, kOnce);
    c.Face(0, "open", "grin").Eyes({{0.06f, "shut"}, {0.14f, "wide"}}).Mouth({{0.14f, "wow"}}).Brows({{0.14f, "up"}});
    c.Move("body", {{0, {0, 0}}, {0.1f, {0, -0.08f}}, {0.3f, {0, 0.3f}}, {0.55f, {0, 0.05f}}, {0.8f, {0, 0.1f}}, {1.0f, {0, 0.08f}}});
    c.Scale("body", {{0, {1, 1}}, {0.1f, {1.1f, 0.9f}}, {0.3f, {0.92f, 1.1f}}, {0.5f, {1.02f, 0.98f}}, {0.7f, {1, 1}}});
    c.Arms({{0, 76}, {0.1f, 60}, {0.3f, 120}, {0.6f, 95}, {1.0f, 85}});
    c.Rot("head", {{0, 0}, {0.1f, 3}, {0.3f, -6}, {0.6f, 2}, {1.0f, 0}});
  }
  {
    // The plane drops away: a cartoon hang in the air (flailing, a look down, a gulp), then the fall
    // out of the bottom of the screen, where it stays until it is put back in the tub.
    Clip c(r, "fly_fall", 3.2f, kOnce);
    c.Face(0, "wide", "wow", "worried").Mouth({{0.8f, "o"}, {1.0f, "wow"}, {1.5f, "o"}}).Eyes({{1.2f, "shut"}, {1.32f, "wide"}});
    c.Rot("body", {{0, 0}, {0.15f, -6}, {0.5f, 24}, {0.9f, -20}, {1.3f, 6}, {1.8f, 0}, {2.4f, 30}, {3.2f, 60}});
    c.Move("body", {{0, {0, 0}}, {0.15f, {0, 0.15f}}, {1.5f, {0, -0.1f}}, {1.8f, {0, 0.25f}, kFall}, {3.0f, {0, -14}}, {3.2f, {0, -14}}});
    Fk flail{{0, 60}};
    for (int i = 1; i <= 10; ++i) flail.push_back({0.15f * static_cast<float>(i), i % 2 ? 165.0f : 60.0f});
    flail.push_back({1.8f, 170});
    c.ArmL(flail);
    Fk other = flail;
    for (auto& k : other) k.v = k.v > 100 ? 60.0f : 165.0f;
    other.back().v = 170;
    c.ArmR(other);
    c.Ears({{0, 0}, {0.3f, -1}, {1.8f, -1}, {2.0f, 1}});
    c.Scale("body", {{0, {1, 1}}, {0.15f, {1.06f, 0.94f}}, {0.4f, {0.94f, 1.08f}}, {1.6f, {0.96f, 1.05f}}, {1.8f, {1.08f, 0.92f}}, {2.2f, {0.9f, 1.12f}}});
  }
}

void Space(const Rig& r) {
  {
    Clip c(r, "space_idle", 3.0f, kLoop);
    c.Face(0, "open", "smile").Blink(1.1f).Blink(2.6f).Mouth({{1.4f, "grin"}, {2.2f, "smile"}}).Breathe(1, 0.02f);
    c.Move("body", {{0, {0, 0}}, {1.5f, {0, 0.25f}}});
    c.Rot("body", {{0, -6}, {1.5f, 6}});
    c.ArmL({{0, 50}, {1.5f, 70}});
    c.ArmR({{0, 64}, {1.5f, 46}});
    c.Rot("leg_l", {{0, -8}, {1.5f, 6}});
    c.Rot("leg_r", {{0, 6}, {1.5f, -8}});
    c.Rot("head", {{0, 3}, {1.5f, -3}});
    c.Ears({{0, -0.35f}, {1.5f, -0.55f}});
  }
  {
    Clip c(r, "space_surprise", 1.0f, kOnce);
    c.Face(0, "open", "smile").Eyes({{0.06f, "shut"}, {0.14f, "wide"}}).Mouth({{0.14f, "wow"}}).Brows({{0.14f, "up"}});
    c.Move("body", {{0, {0, 0}}, {0.1f, {0, -0.06f}}, {0.4f, {0, 0.35f}}, {1.0f, {0, 0.25f}}});
    c.Rot("body", {{0, 0}, {0.1f, 4}, {0.4f, -10}, {0.7f, -6}, {1.0f, -7}});
    c.Scale("body", {{0, {1, 1}}, {0.1f, {1.08f, 0.92f}}, {0.35f, {0.93f, 1.08f}}, {0.6f, {1.01f, 0.99f}}, {0.8f, {1, 1}}});
    c.Arms({{0, 55}, {0.1f, 40}, {0.4f, 130}, {0.7f, 110}, {1.0f, 115}});
    c.Ears({{0, -0.4f}, {0.4f, -0.9f}, {1.0f, -0.7f}});
  }
  {
    Clip c(r, "space_dizzy", 1.6f, kLoop);
    c.Face(0, "dizzy", "wavy");
    // A slow somersault about the middle of the body, floating a little off the ground.
    Fk spin;
    Vk about;
    const Vector2 middle{0, 2.0f};
    for (int i = 0; i <= 24; ++i) {
      const float t = 1.6f * static_cast<float>(i) / 24, a = 360.0f * static_cast<float>(i) / 24;
      const float rad = a * kDeg2Rad;
      const Vector2 turned{-middle.y * std::sin(rad), middle.y * std::cos(rad)};
      spin.push_back({t, a, KeyCurve::Linear()});
      about.push_back({t, middle - turned + Vector2{0, 0.3f}, KeyCurve::Linear()});
    }
    c.Rot("body", spin).Move("body", about);
    c.Alpha("fx_stars", {{0, 1}}).Rot("stars", {{0, 0, KeyCurve::Linear()}, {1.6f, -360, KeyCurve::Linear()}});
    c.Arms({{0, 60}, {0.8f, 80}});
    c.Rot("leg_l", {{0, -12}, {0.8f, 8}});
    c.Rot("leg_r", {{0, 12}, {0.8f, -8}});
    c.Ears({{0, -0.5f}, {0.8f, -0.8f}});
  }
}

void Gold(const Rig& r) {
  Clip c(r, "gold", 2.0f, kLoop);
  c.Face(0, "happy", "grin").Eyes({{0.9f, "open"}, {1.5f, "shut"}, {1.62f, "open"}, {1.8f, "happy"}});
  c.Alpha("gold_head", {{0, 1}}).Alpha("gold_body", {{0, 1}}).Alpha("gold_arm_l", {{0, 1}}).Alpha("gold_arm_r", {{0, 1}});
  c.Alpha("fx_sparkles", {{0, 0.45f}, {0.5f, 1}, {1.0f, 0.45f}, {1.5f, 1}});
  c.Scale("torso", {{0, {1.03f, 1.03f}}, {1.0f, {1.05f, 1.05f}}});
  c.Arms({{0, 36}, {1.0f, 40}});
  c.Rot("head", {{0, 4}, {1.0f, 7}});
  c.Rot("body", {{0, -2}, {1.0f, 2}});
}

void IdleWorms(const Rig& r) {
  Clip c(r, "idle_worms", 1.6f, kLoop);
  c.Face(0, "happy", "laugh").Mouth({{0.4f, "grin"}, {0.8f, "laugh"}, {1.2f, "grin"}});
  c.Rot("body", {{0, 0}, {0.2f, 6}, {0.4f, -6}, {0.6f, 6}, {0.8f, 0}, {1.0f, -6}, {1.2f, 6}, {1.4f, -6}});
  c.Move("torso", {{0, {0, 0}}, {0.1f, {0, 0.05f}}, {0.2f, {0, 0}}, {0.3f, {0, 0.05f}}, {0.4f, {0, 0}}, {0.9f, {0, 0}}, {1.0f, {0, 0.05f}}, {1.1f, {0, 0}}});
  c.Move("leg_l", {{0, {0, 0}}, {0.2f, {0, 0.12f}}, {0.4f, {0, 0}}, {0.8f, {0, 0}}, {1.0f, {0, 0.12f}}, {1.2f, {0, 0}}});
  c.Move("leg_r", {{0, {0, 0}}, {0.4f, {0, 0}}, {0.6f, {0, 0.12f}}, {0.8f, {0, 0}}, {1.2f, {0, 0}}, {1.4f, {0, 0.12f}}});
  c.Arms({{0, 30}, {0.2f, 90}, {0.4f, 30}, {0.6f, 90}, {0.8f, 30}, {1.0f, 90}, {1.2f, 30}, {1.4f, 90}});
  c.Rot("head", {{0, -4}, {0.4f, 4}, {0.8f, -4}, {1.2f, 4}});
}

// ---- Overlays: these key only their own slots and bones ---------------------------------------------

void Overlays(const Rig& r) {
  {
    // Short, so that a fade queued after it (the first wash) starts at once.
    Clip c(r, "mud", 0.5f, kLoop);
    c.Alpha("mud_body", {{0, 1}}).Alpha("mud_head", {{0, 1}}).Alpha("mud_leg_l", {{0, 1}}).Alpha("mud_leg_r", {{0, 1}});
  }
  {
    Clip c(r, "ice", 2.0f, kLoop);
    c.Alpha("ice_body", {{0, 1}}).Alpha("ice_head", {{0, 1}});
    c.Alpha("ice_glint", {{0, 0}, {0.8f, 0}, {1.0f, 1}, {1.25f, 0}});
  }
  {
    Clip c(r, "slime", 2.0f, kLoop);
    c.Alpha("slime_body", {{0, 1}}).Alpha("slime_head", {{0, 1}});
    c.Alpha("slime_drip", {{0, 1}, {1.3f, 1}, {1.55f, 0}, {1.75f, 0}, {1.95f, 1}});
    c.Scale("slime_drip", {{0, {0.6f, 0.4f}}, {1.2f, {1, 1.25f}}, {1.3f, {0.8f, 0.9f}}, {1.6f, {0.7f, 0.7f}}, {1.75f, {0.6f, 0.4f}}});
    c.Move("slime_drip", {{0, {0, 0}}, {1.2f, {0, -0.05f}}, {1.6f, {0, -0.7f}}, {1.7f, {0, 0}}});
  }
  {
    Clip c(r, "scubaglasses", 1.0f, kLoop);
    c.Alpha("glasses", {{0, 1}});
  }
  // The balloon grows a size with every breath and stays until the track is cleared.
  const float sizes[] = {0, 0.5f, 0.75f, 1.0f, 1.25f};
  for (int n = 1; n <= 4; ++n) {
    Clip c(r, "bubble" + std::to_string(n), 0.9f, kOnce);
    const float from = sizes[n - 1], to = sizes[n];
    c.Alpha("puff", {{0, 0}, {0.12f, 1}, {0.6f, 1}, {0.75f, 0}});
    c.Scale("puff", {{0, {0.8f, 0.8f}}, {0.15f, {1.05f, 1.05f}}, {0.5f, {1.1f, 1.1f}}, {0.7f, {0.9f, 0.9f}}});
    c.Alpha("balloon", {{0, n == 1 ? 0.0f : 1.0f}, {0.15f, 1}});
    c.Scale("balloon", {{0, {std::max(from, 0.15f), std::max(from, 0.15f)}},
                        {0.15f, {std::max(from * 0.95f, 0.15f), std::max(from * 0.92f, 0.15f)}},
                        {0.6f, {to * 1.08f, to * 1.1f}},
                        {0.75f, {to * 0.97f, to * 0.96f}},
                        {0.9f, {to, to}}});
  }
}
}  // namespace

void AddAnimations(const Rig& r) {
  Idle(r);
  LobbyIdle(r);
  LobbyJump(r);
  Ok(r);
  No(r);
  Laugh(r);
  Surprise(r);
  SurpriseIdle(r);
  Cover(r);
  Hit(r);
  Dodge(r);
  Scare(r);
  Angry(r);
  AngryIdle(r);
  Cute(r);
  Cute2(r);
  CuteIdle(r);
  Dance(r, "dance1", 1);
  Dance(r, "dance2", 2);
  Dance(r, "dance3", 3);
  Dance(r, "dance4", 4);
  Dance(r, "dance5", 5);
  Cold(r);
  IceThrow(r);
  IceLaugh(r);
  IceHit(r);
  IceDodge(r);
  SlimeIdle(r);
  SlimeHit(r);
  SlimeDodge(r);
  SlimeDisgust(r);
  SlimeDizzy(r);
  SlimeNo(r);
  FaceWater(r);
  FaceBurned(r);
  FaceLemon(r);
  Fly(r);
  Space(r);
  Gold(r);
  IdleWorms(r);
  Overlays(r);
}
}  // namespace CharacterRig
