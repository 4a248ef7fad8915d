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

#include <memory>
#include <mutex>
#include <type_traits>

namespace Kit {
template <class T, class Make> std::shared_ptr<T> Once(std::shared_ptr<T>& slot, Make make) {
  static std::recursive_mutex mutex;
  std::lock_guard lock(mutex);
  if (!slot) {
    if constexpr (std::is_convertible_v<decltype(make()), std::shared_ptr<T>>)
      slot = make();
    else
      slot = std::make_shared<T>(make());
  }
  return slot;
}
}  // namespace Kit
