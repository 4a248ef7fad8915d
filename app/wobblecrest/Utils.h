#pragma once
// Array, list and scene helpers of the maker's library. All draws use the shared random generator.

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/wobblecrest/Routines.h"
#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/base/Picture.h"
#include "platform/base/Random.h"

class Transform;
class GameObject;
class RectTransform;

namespace Wobblecrest {

class Utils {
 public:
  using FloatMethod = Routines::FloatMethod;

  static Routine ActionRoutine(float wait, Routines::Action a) { return Routines::Do(wait, std::move(a)); }
  static Routine ActionLoopRoutine(float duration, FloatMethod method) {
    return Routines::DoWhile(duration, std::move(method));
  }

  // Shuffles so that every element leaves its place: the result is one cycle through all entries.
  template <class T> static void Shuffle(std::vector<T>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
      int k = Random::Range(0, i);
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(k)]);
    }
  }
  // Uniform in-place shuffle.
  template <class T> static void ShuffleArray(std::vector<T>& arr) {
    for (int m = static_cast<int>(arr.size()); m >= 2; --m) {
      int k = Random::Range(0, m);
      std::swap(arr[static_cast<size_t>(m - 1)], arr[static_cast<size_t>(k)]);
    }
  }
  // One uniform shuffle, drawn over the length of arr1, applied to parallel arrays.
  template <class A, class B> static void ShuffleArray2(std::vector<A>& arr1, std::vector<B>& arr2) {
    for (int m = static_cast<int>(arr1.size()); m >= 2; --m) {
      int k = Random::Range(0, m);
      std::swap(arr1[static_cast<size_t>(m - 1)], arr1[static_cast<size_t>(k)]);
      std::swap(arr2[static_cast<size_t>(m - 1)], arr2[static_cast<size_t>(k)]);
    }
  }
  template <class A, class B> static void ShuffleArray22(std::vector<A>& arr1, std::vector<B>& arr2) {
    ShuffleArray2(arr1, arr2);
  }
  template <class A, class B, class C>
  static void ShuffleArray3(std::vector<A>& arr1, std::vector<B>& arr2, std::vector<C>& arr3) {
    for (int m = static_cast<int>(arr1.size()); m >= 2; --m) {
      int k = Random::Range(0, m);
      std::swap(arr1[static_cast<size_t>(m - 1)], arr1[static_cast<size_t>(k)]);
      std::swap(arr2[static_cast<size_t>(m - 1)], arr2[static_cast<size_t>(k)]);
      std::swap(arr3[static_cast<size_t>(m - 1)], arr3[static_cast<size_t>(k)]);
    }
  }
  static std::vector<int> ShuffledIndexArray(int length) {
    auto a = IndexedArray(length);
    ShuffleArray(a);
    return a;
  }
  static std::vector<int> IndexedArray(int length) {
    std::vector<int> a;
    for (int i = 0; i < length; ++i) a.push_back(i);
    return a;
  }
  static std::vector<int> PopulatedArray(int length, int value) {
    return std::vector<int>(static_cast<size_t>(std::max(0, length)), value);
  }
  static std::vector<Color> ColoredArray(Color color, int length) {
    return std::vector<Color>(static_cast<size_t>(std::max(0, length)), color);
  }
  template <class T> static bool Contains(const std::vector<T>& arr, const T& item) {
    for (auto& e : arr)
      if (e == item) return true;
    return false;
  }
  static int ContainsInt(const std::vector<int>& arr, int item) {
    for (size_t i = 0; i < arr.size(); ++i)
      if (arr[i] == item) return static_cast<int>(i);
    return -1;
  }
  static std::vector<std::vector<int>> CopyArray2D(const std::vector<std::vector<int>>& m) { return m; }
  static Vector3 RandomVector3Unsigned(float range) {
    float x = Random::Range(0.0f, range), y = Random::Range(0.0f, range), z = Random::Range(0.0f, range);
    return {x, y, z};
  }
  static Vector2 RandomVector2(int range) {
    float x = static_cast<float>(Random::Range(0, range));
    float y = static_cast<float>(Random::Range(0, range));
    return {x, y};
  }

  // False as soon as an object on the way up that has a parent is inactive; the root's own flag is not read.
  static bool CheckActiveHerarchy(const Transform* transform);
  // The last active direct child, or null.
  static Transform* GetLastActive(const Transform* parent);
  static void ChangeLayerRecursive(GameObject* object, int layer);
  // A new picture holding a copy of the sprite's pixels.
  static PicturePtr GetSubtexture(const Picture& sprite);
  // The centre of an interface rectangle as a world point: its position in the interface (screen
  // pixels under an overlay canvas) read as a screen position by the main camera.
  static Vector3 UI2world(const RectTransform* rt);

  template <class T> static void printList(const std::vector<T>& list) { Log::Info(Line(list)); }
  template <class T> static void printArray(const std::vector<T>& arr) { Log::Info(Line(arr)); }
  // One line per row, each element preceded by a space and each row ended by a line break; logged and returned.
  template <class T> static std::string Stringify(const std::vector<std::vector<T>>& m) {
    std::string out;
    for (auto& row : m) out += Line(row) + "\n";
    Log::Info(out);
    return out;
  }

 private:
  template <class T> static std::string Line(const std::vector<T>& v) {
    std::ostringstream s;
    for (auto& e : v) s << ' ' << e;
    return s.str();
  }
};

}  // namespace Wobblecrest
