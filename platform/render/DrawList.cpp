#include "platform/render/DrawList.h"

#include <algorithm>
#include <utility>

DrawQuad& DrawList::NewQuad() {
  if (quadCount_ == quads_.size()) quads_.push_back({});
  QuadItem& slot = quads_[quadCount_++];
  slot.quad = DrawQuad{};
  slot.sequence = sequence_++;
  return slot.quad;
}

DrawText& DrawList::NewText() {
  if (textCount_ == texts_.size()) texts_.push_back({});
  TextItem& slot = texts_[textCount_++];
  // Keep the string's buffer: a frame of the same texts then allocates nothing.
  std::string buffer = std::move(slot.text.text);
  buffer.clear();
  slot.text = DrawText{};
  slot.text.text = std::move(buffer);
  slot.sequence = sequence_++;
  return slot.text;
}

namespace {
std::vector<DrawSource*>& Sources() {
  static std::vector<DrawSource*> sources;
  return sources;
}
}  // namespace

namespace DrawSources {
void Register(DrawSource* s) {
  auto& v = Sources();
  if (s && std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}
void Unregister(DrawSource* s) { std::erase(Sources(), s); }
void CollectAll(DrawList& out) {
  // A snapshot, so a source may register or unregister others while collecting; the buffer is
  // kept between frames.
  static std::vector<DrawSource*> snapshot;
  snapshot.assign(Sources().begin(), Sources().end());
  for (DrawSource* s : snapshot)
    if (std::find(Sources().begin(), Sources().end(), s) != Sources().end()) s->CollectDrawItems(out);
}
}  // namespace DrawSources
