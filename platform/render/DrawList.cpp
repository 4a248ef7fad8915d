#include "platform/render/DrawList.h"

#include <algorithm>

namespace {
std::vector<DrawSource*>& Sources() {
  static std::vector<DrawSource*> sources;
  return sources;
}
}  // namespace

namespace DrawSources {
void Register(DrawSource* s) {
  auto& v = Sources();
  if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}
void Unregister(DrawSource* s) { std::erase(Sources(), s); }
void CollectAll(DrawList& out) {
  auto sources = Sources();
  for (DrawSource* s : sources) s->CollectDrawItems(out);
}
}  // namespace DrawSources
