/*
 * Each hook adds one line of text to a single list, so a test can check which calls were made,
 * with what, and in which order by comparing lists.
 */
#pragma once
// A stand-in for the application frame: installs the toolkit's hooks and records every call.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/AudioClip.h"
#include "toolkit/AppServices.h"

class Level;

struct FakeApp {
  std::vector<std::string> calls;
  std::vector<Level*> endedLevels;
  AudioClipPtr wrongAnswer = std::make_shared<AudioClip>("wrong", std::vector<float>(4800, 0.0f));
  Color wrongColor{1, 0, 0, 1};

  // A missing clip is recorded as "null" instead of being dereferenced.
  static std::string Name(const AudioClipPtr& clip) { return clip ? clip->name() : std::string("null"); }

  // The hooks capture this, so the object must stay where it is until its destructor uninstalls
  // them.
  void Install() {
    AppServices::Hooks h;
    // A flag shows only when set: "PlaySound pick", or "PlaySound pick random".
    h.PlaySound = [this](const AudioClipPtr& c, bool r) { calls.push_back("PlaySound " + Name(c) + (r ? " random" : "")); };
    h.PlayMusic = [this](const AudioClipPtr& c, bool x) { calls.push_back("PlayMusic " + Name(c) + (x ? " crossfade" : "")); };
    h.StopMusic = [this](bool f) { calls.push_back(std::string("StopMusic") + (f ? " fade" : "")); };
    h.PlayNarration = [this](const AudioClipPtr& c, bool t) {
      calls.push_back("PlayNarration " + Name(c) + (t ? " translated" : ""));
    };
    h.OnEndLevel = [this](Level* level) {
      calls.push_back("OnEndLevel");
      endedLevels.push_back(level);
    };
    h.wrongAnswer = [this] { return wrongAnswer; };
    h.wrongColor = [this] { return wrongColor; };
    // The wrong colour with alpha 0, worked out at each call, so it follows changes to wrongColor.
    h.wrongColorStart = [this] { return Color(wrongColor.r, wrongColor.g, wrongColor.b, 0); };
    AppServices::Install(std::move(h));
  }
  ~FakeApp() { AppServices::Uninstall(); }
};
