#pragma once
// Templates that content makes once per engine and registers as resources. Templates live as long as
// the engine that made them, so the list is made again when any of its templates is gone (under a
// new engine); each template is registered under its resource path as it is made.
//
//   static EngineTemplates<Item> items;
//   return items.Get([](auto add) { for (...) add("Bathing_Items/" + name, MakeTemplate(...)); });

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

template <class T> class EngineTemplates {
 public:
  // The templates in the order they were made; `make(add)` makes them when the list is not alive,
  // calling add(path, template) for each.
  template <class Make> std::vector<T*> Get(Make make) {
    bool alive = !kept_.empty();
    for (const Ref<T>& t : kept_) alive = alive && static_cast<bool>(t);
    if (!alive) {
      kept_.clear();
      make([this](const std::string& path, T* made) {
        kept_.emplace_back(made);
        // The resource shares the engine's template: both live as long as the engine.
        Resources::Add<T>(path, std::shared_ptr<T>(made, [](T*) {}));
      });
    }
    std::vector<T*> out;
    for (const Ref<T>& t : kept_) out.push_back(t.get());
    return out;
  }

 private:
  std::vector<Ref<T>> kept_;
};
