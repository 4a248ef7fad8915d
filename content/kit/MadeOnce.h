#pragma once
// Content made once and shared by every scene that shows it:
//
//   PicturePtr Star() {
//     static PicturePtr picture;
//     return Kit::Once(picture, [] { ... return std::make_shared<Picture>(...); });
//   }
//
// The first call makes the value, later calls return it. A maker may return the shared pointer
// itself or a plain value (an AudioClip, a Picture), which is then shared. Makers may run on any
// thread and may ask for other made-once content while they make theirs.
//
// A sound is not made by the first call: the clip it returns runs the maker when its samples (or
// its length) are first needed (see AudioClip), so sounds of scenes not shown yet cost nothing
// before they play. A clip whose maker captures nothing and whose slot is a static of the program
// is kept in the sound store (SoundStore) under the maker's identity, and a later start of the same
// program reads it back instead of making it.
//
// A picture (or any value holding pixels from a source) is listed for the background makers
// (MakeQueue), which paint it ahead of its first draw; a clip is listed by the sound store. Every
// call also notes what it hands out to the content gathering of its thread (a show's template
// gathers what it holds, MakeQueue::Gather), content made long before included.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "content/kit/sound/SoundStore.h"
#include "platform/base/AudioClip.h"
#include "platform/base/MakeQueue.h"
#include "platform/base/Picture.h"

namespace Kit {
namespace detail {
// Where a static slot lies in the program's own image; 0 for a slot elsewhere (on the heap).
uint64_t StaticOffset(const void* slot);

// The sound store's key for a clip made by `Make` into `slot`: the maker's type and the slot's
// place in the program identify the recipe among all made-once clips. Makers that capture values
// (which may differ from one run to the next) are not kept.
template <class Make> uint64_t RecipeKey(const void* slot) {
  if constexpr (!std::is_empty_v<Make>) {
    return 0;
  } else {
    const uint64_t offset = StaticOffset(slot);
    if (offset == 0) return 0;
    return SoundStore::KeyOf(std::string(typeid(Make).name()) + "@" + std::to_string(offset));
  }
}
}  // namespace detail

template <class T, class Make> std::shared_ptr<T> Once(std::shared_ptr<T>& slot, Make make) {
  static std::recursive_mutex mutex;
  std::lock_guard lock(mutex);
  if (!slot) {
    if constexpr (std::is_same_v<T, AudioClip>) {
      slot = SoundStore::Lazy(detail::RecipeKey<Make>(&slot), [make]() mutable -> AudioClip {
        if constexpr (std::is_convertible_v<decltype(make()), std::shared_ptr<AudioClip>>) {
          std::shared_ptr<AudioClip> made = make();
          if (!made) return AudioClip();
          // A clip only the maker held is taken over; a clip shared elsewhere is copied.
          if (made.use_count() == 1) return std::move(*made);
          return AudioClip(*made);
        } else {
          return make();
        }
      });
    } else if constexpr (std::is_convertible_v<decltype(make()), std::shared_ptr<T>>) {
      slot = make();
    } else {
      slot = std::make_shared<T>(make());
    }
    if constexpr (std::is_same_v<T, Picture>) MakeQueue::List(slot);  // noted as it is listed
  } else if constexpr (std::is_same_v<T, Picture> || std::is_same_v<T, AudioClip>) {
    MakeQueue::Note(slot);
  }
  return slot;
}
}  // namespace Kit
