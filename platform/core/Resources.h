#pragma once
// Assets registered under paths such as "Narrations/en/intro" or "Bathing_Items/Sponge_Blue".
// An asset is either registered ready-made or made on demand by a factory (and can then be
// released again). Loading a folder returns its assets in registration order.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Resources {
namespace detail {
using Factory = std::function<std::shared_ptr<void>()>;
void AddEntry(const std::string& path, std::type_index type, std::shared_ptr<void> asset, Factory factory);
std::shared_ptr<void> LoadEntry(const std::string& path, std::type_index type);
std::vector<std::shared_ptr<void>> LoadFolder(const std::string& folder, std::type_index type);
}  // namespace detail

template <class T> void Add(const std::string& path, std::shared_ptr<T> asset) {
  detail::AddEntry(path, typeid(T), std::static_pointer_cast<void>(std::move(asset)), {});
}
template <class T> void AddFactory(const std::string& path, std::function<std::shared_ptr<T>()> make) {
  detail::AddEntry(path, typeid(T), nullptr, [make = std::move(make)] { return std::static_pointer_cast<void>(make()); });
}
// The asset of that type at that path, or null.
template <class T> std::shared_ptr<T> Load(const std::string& path) {
  return std::static_pointer_cast<T>(detail::LoadEntry(path, typeid(T)));
}
// Every asset of that type directly in the folder or below it, in registration order.
template <class T> std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
  std::vector<std::shared_ptr<T>> out;
  for (auto& p : detail::LoadFolder(folder, typeid(T))) out.push_back(std::static_pointer_cast<T>(p));
  return out;
}
bool Exists(const std::string& path);
// Drops the loaded copy of a factory-made asset; the next Load makes it again.
void Release(const std::string& path);
bool IsLoaded(const std::string& path);
}  // namespace Resources
