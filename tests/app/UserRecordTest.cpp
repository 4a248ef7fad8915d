/*
 * Checks the conversion between a User and its serialized record: first a round trip, then
 * hand-built records that Deserialize must accept or refuse with a given error text.
 */
#include <gtest/gtest.h>

#include "app/UserRecord.h"
#include "platform/nrbf/Writer.h"

TEST(UserRecordTest, RoundTripKeepsEveryField) {
  User u;
  u.Language = "ko";
  u.FirstTime = false;
  u.Muted = true;
  u.Advertisement = false;
  u.coins = -5;
  User back;
  std::string error;
  ASSERT_TRUE(UserRecord::Deserialize(UserRecord::Serialize(u), back, error)) << error;
  EXPECT_EQ(back, u);
}

TEST(UserRecordTest, AnyLibraryNameIsAcceptedButOnlyAUserRecord) {
  nrbf::ClassRecord r;
  r.className = "User";
  r.libraryName = "SomeOtherGame, Version=1.2.3.4";
  r.members = {{"Language", nrbf::Value("de")}, {"FirstTime", nrbf::Value(true)},
               {"Muted", nrbf::Value(false)},   {"Advertisement", nrbf::Value(true)},
               {"coins", nrbf::Value(int32_t{12})}};
  User u;
  std::string error;
  ASSERT_TRUE(UserRecord::Deserialize(nrbf::Write(r), u, error)) << error;
  EXPECT_EQ(u.Language, "de");
  EXPECT_EQ(u.coins, 12);

  // Removes coins, the last member in the list, and leaves the others valid.
  r.members.pop_back();
  EXPECT_FALSE(UserRecord::Deserialize(nrbf::Write(r), u, error));
  EXPECT_EQ(error, "member coins is missing");
  // coins is still missing here, yet the error names the class: the class name is checked before
  // the members.
  r.className = "Profile";
  EXPECT_FALSE(UserRecord::Deserialize(nrbf::Write(r), u, error));
  EXPECT_EQ(error, "the record is a Profile, not a User");
}
