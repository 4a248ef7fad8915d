/*
 * Forwards owner lookups to the GameObject; without one, the transform is null, name and tag are
 * empty strings, and CompareTag is false even for an empty tag.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string none;
  return gameObject_ ? gameObject_->name : none;
}

const std::string& Component::tag() const {
  static const std::string none;
  return gameObject_ ? gameObject_->tag : none;
}

bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->tag == t; }
