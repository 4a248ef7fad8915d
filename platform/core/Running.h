#pragma once
// Running<T>: a member that holds running state (a routine or tween handle, a channel the behaviour
// owns, a counter, a flag) and is NOT copied. Cloning copies components by value; a clone must start
// as the template was made, not where the original happens to stand, so a copy of a Running<T> starts
// from the value the member was declared with:
//
//   Running<RoutineHandle> _sunIdle;          // a copy starts with no routine
//   Running<bool> _canMakeSounds = true;      // a copy starts true, whatever the original holds
//   Running<int> _touchAmount;                // a copy starts at 0
//
// With every piece of running state in one, a behaviour copies by default: no hand-written copy
// constructor has to list the authored fields (and forget one).
//
// A Running<T> reads and writes as a T: a class type (RoutineHandle, std::vector, Ref) is its base,
// so its members are called directly; a plain value converts to and from T. Beware `auto`: a lambda
// `[this] { return _flag; }` or `auto n = _count;` deduces Running<T> and copies it, which gives the
// start value; write the type (`-> bool`, `int n = _count;`) or use value().

#include <type_traits>
#include <utility>

namespace detail {
template <class T> class RunningValue {
 public:
  RunningValue() = default;
  RunningValue(T start) : start_(start), value_(start) {}
  RunningValue(const RunningValue& o) : start_(o.start_), value_(o.start_) {}
  RunningValue& operator=(const RunningValue& o) {
    start_ = o.start_;
    value_ = o.start_;
    return *this;
  }
  RunningValue& operator=(T v) {
    value_ = v;
    return *this;
  }

  operator T&() { return value_; }
  operator const T&() const { return value_; }
  T& value() { return value_; }
  const T& value() const { return value_; }

  RunningValue& operator++() {
    ++value_;
    return *this;
  }
  RunningValue& operator--() {
    --value_;
    return *this;
  }
  T operator++(int) { return value_++; }
  T operator--(int) { return value_--; }
  RunningValue& operator+=(T v) {
    value_ += v;
    return *this;
  }
  RunningValue& operator-=(T v) {
    value_ -= v;
    return *this;
  }

 private:
  T start_{};
  T value_{};
};

template <class T> class RunningObject : public T {
 public:
  RunningObject() = default;
  RunningObject(T start) : T(start), start_(std::move(start)) {}
  RunningObject(const RunningObject& o) : T(o.start_), start_(o.start_) {}
  RunningObject& operator=(const RunningObject& o) {
    start_ = o.start_;
    T::operator=(o.start_);
    return *this;
  }
  RunningObject& operator=(T v) {
    T::operator=(std::move(v));
    return *this;
  }

  T& value() { return *this; }
  const T& value() const { return *this; }

 private:
  T start_{};
};
}  // namespace detail

template <class T>
using Running = std::conditional_t<std::is_class_v<T>, detail::RunningObject<T>, detail::RunningValue<T>>;
