/*
 * Gives each Object its own life record, even when copied, and clears it at the end.
 */
#include "platform/core/Object.h"

Object::Object() : life_(std::make_shared<detail::ObjectLife>()) { life_->object = this; }
Object::Object(const Object&) : Object() {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() { ReleaseLife(); }
void Object::ReleaseLife() {
  if (life_) life_->object = nullptr;
}
