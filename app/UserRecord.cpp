/*
 * Converts the profile to and from the bytes of one serialized class record. Serialize builds the
 * record member by member and hands it to the writer; Deserialize reads the bytes back, checks the
 * class name, then looks up each member by name and checks its type. The two sides must agree on
 * member names and types, so a change to one needs the same change in the other.
 */
#include "app/UserRecord.h"

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace UserRecord {

std::vector<uint8_t> Serialize(const User& user) {
  nrbf::ClassRecord record;
  record.className = "User";
  record.libraryName = kLibraryName;
  record.members = {
      {"Language", user.Language ? nrbf::Value(*user.Language) : nrbf::Value(nrbf::Null{})},
      {"FirstTime", nrbf::Value(user.FirstTime)},
      {"Muted", nrbf::Value(user.Muted)},
      {"Advertisement", nrbf::Value(user.Advertisement)},
      {"coins", nrbf::Value(user.coins)},
  };
  return nrbf::Write(record);
}

namespace {
// Leaves `out` untouched on failure and names the member in the error, such as "member Muted is
// missing" when the lookup gives null.
bool ReadBool(const nrbf::ClassRecord& r, const char* name, bool& out, std::string& error) {
  const nrbf::Value* v = r.Find(name);
  if (!v || !std::holds_alternative<bool>(v->data)) {
    error = std::string("member ") + name + (v ? " is not a boolean" : " is missing");
    return false;
  }
  out = std::get<bool>(v->data);
  return true;
}
}  // namespace

bool Deserialize(std::span<const uint8_t> bytes, User& out, std::string& error) {
  nrbf::ReadResult result = nrbf::Read(bytes);
  if (!result.ok()) {
    error = result.error;
    return false;
  }
  const nrbf::ClassRecord& r = *result.record;
  // The record is known by its class name and member names; its library name may be anything.
  if (r.className != "User") {
    error = "the record is a " + r.className + ", not a User";
    return false;
  }
  // Filled first and copied to `out` only at the end, so a failed read leaves the caller's profile
  // as it was.
  User user;
  const nrbf::Value* language = r.Find("Language");
  if (!language || !(language->IsNull() || language->IsString())) {
    error = language ? "member Language is not a string" : "member Language is missing";
    return false;
  }
  if (language->IsNull()) user.Language.reset();
  else user.Language = std::get<std::string>(language->data);
  if (!ReadBool(r, "FirstTime", user.FirstTime, error) || !ReadBool(r, "Muted", user.Muted, error) ||
      !ReadBool(r, "Advertisement", user.Advertisement, error))
    return false;
  const nrbf::Value* coins = r.Find("coins");
  // The type check is exact: a number held as another type is refused, not converted.
  if (!coins || !std::holds_alternative<int32_t>(coins->data)) {
    error = coins ? "member coins is not a 32-bit integer" : "member coins is missing";
    return false;
  }
  user.coins = std::get<int32_t>(coins->data);
  out = user;
  return true;
}

}  // namespace UserRecord
