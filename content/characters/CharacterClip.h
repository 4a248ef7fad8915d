#pragma once
// How the characters' animations are written: a Clip gathers keys per bone and slot and writes them
// into the rig's data when it goes out of scope. Loops are closed on their first key (a loop always
// ends where it starts), and what follows the head (manes, ears, trunks) is derived from the head's
// and body's motion unless an animation keys it itself, so follow-through comes with every move.
// Actions start with a short move the other way and settle with a little overshoot; bodies squash to
// about 85 % and stretch to about 115 %. Internal to content/characters.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/characters/CharacterRig.h"
#include "platform/skeleton/Keyframe.h"

namespace CharacterRig::Moves {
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
}  // namespace CharacterRig::Moves
