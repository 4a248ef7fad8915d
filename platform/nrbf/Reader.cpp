/*
 * Turns a byte stream into one ClassRecord or one error text. Read checks the size, has
 * ParseStream fill a ParsedStream with every object, and then ResolveRoot copies out the object
 * the header names. Parsing must have succeeded before ResolveRoot runs, since it follows ids and
 * indexes that the parser has already checked.
 */
#include "platform/nrbf/Reader.h"

#include <exception>

#include "platform/nrbf/StreamParser.h"

namespace nrbf {

namespace {

ReadResult Failure(std::string error) { return {std::nullopt, std::move(error)}; }

std::string Quoted(const std::string& text) {
  // Appended piece by piece: "'" + text + "'" makes GCC 12 warn of an overlap that cannot happen.
  std::string quoted(1, '\'');
  quoted.append(text, 0, 60);
  quoted += '\'';
  return quoted;
}

// `objectId` must name a class instance, because the index stored with it is used on
// `stream.instances`. The root is tested first so that a self-reference gets its own message.
std::string ObjectError(const ParsedStream& stream, const std::string& member, int32_t objectId) {
  if (objectId == stream.rootId) return "member " + Quoted(member) + " refers back to the root object itself";
  const StoredObject& object = stream.objects.at(objectId);
  const ClassMetadata& metadata = stream.metadata[stream.instances[object.index].metadataIndex];
  return "member " + Quoted(member) + " holds an object of class " + Quoted(metadata.name) +
         "; only null, primitive and string members are supported";
}

// The root object as a ClassRecord, with references to strings resolved.
ReadResult ResolveRoot(const ParsedStream& stream) {
  auto root = stream.objects.find(stream.rootId);
  if (root == stream.objects.end())
    return Failure("the header names root object " + std::to_string(stream.rootId) +
                   ", which the stream does not define");
  if (root->second.kind != StoredObject::Kind::Class)
    return Failure("the root object " + std::to_string(stream.rootId) + " is a string, not a class instance");

  const ClassInstance& instance = stream.instances[root->second.index];
  const ClassMetadata& metadata = stream.metadata[instance.metadataIndex];
  ClassRecord record;
  record.className = metadata.name;
  record.libraryName = metadata.libraryName;
  record.members.reserve(instance.slots.size());
  // Members may share one string; each gets a copy, so the copies are counted.
  size_t stringBytes = 0;
  // Slots and member names run in parallel: the parser sizes the slots from the name list of the
  // same metadata.
  for (size_t i = 0; i < instance.slots.size(); ++i) {
    const Slot& slot = instance.slots[i];
    const std::string& name = metadata.memberNames[i];
    Value value;
    switch (slot.kind) {
      case Slot::Kind::Null:
        break;
      case Slot::Kind::Primitive:
        value = slot.primitive;
        break;
      case Slot::Kind::Reference: {
        const StoredObject& target = stream.objects.at(slot.objectId);  // the parser checked every reference
        if (target.kind != StoredObject::Kind::String) return Failure(ObjectError(stream, name, slot.objectId));
        const std::string& text = stream.strings[target.index];
        stringBytes += text.size();
        // Checked before the copy is made. With a shared string of 204800 bytes, the first member
        // passes and the second brings the sum to 409600, over the limit of 262144.
        if (stringBytes > kMaxStreamSize)
          return Failure("the root's string members add up to more than " + std::to_string(kMaxStreamSize) +
                         " bytes");
        value = Value(text);
        break;
      }
      case Slot::Kind::NestedObject:
        // An object written in place is refused just like a reference to one, but only in the
        // root; other objects may hold them.
        return Failure(ObjectError(stream, name, slot.objectId));
    }
    record.members.push_back({name, std::move(value)});
  }
  return {std::move(record), {}};
}

}  // namespace

// A stream of exactly kMaxStreamSize bytes is still accepted. The result holds either a record or
// an error, never both.
ReadResult Read(std::span<const uint8_t> bytes) {
  if (bytes.size() > kMaxStreamSize)
    return Failure("the stream is " + std::to_string(bytes.size()) + " bytes long, more than the " +
                   std::to_string(kMaxStreamSize) + " accepted");
  // The parser throws nothing itself; this keeps a failed allocation from escaping as well.
  try {
    // Lives only for this call, so ResolveRoot has to copy names and strings into the record.
    ParsedStream stream;
    std::string error;
    if (!ParseStream(bytes, stream, error)) return Failure(std::move(error));
    return ResolveRoot(stream);
  } catch (const std::exception& e) {
    return Failure(std::string("reading failed: ") + e.what());
  } catch (...) {
    return Failure("reading failed");
  }
}

}  // namespace nrbf
