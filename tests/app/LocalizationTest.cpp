/*
 * Switches the profile's language code and checks what translated labels and pictures show as a
 * result. The language is read through the shared ManagerUser::UserInfo, so each case sets it
 * before any translation can be applied. The Text or Image is added first and the translating
 * component after it on the same object; frames are then run, because the automatic change comes
 * with a frame and not with the creation.
 */
#include "ProfileFixture.h"
#include "app/localization/AutotranslatedImage.h"
#include "app/localization/AutotranslatedText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
class LocalizationTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    ManagerUser::UserInfo = std::make_shared<User>();
  }
  void Speak(const char* code) { ManagerUser::UserInfo->Language = code; }
};

// "en" stands twice to show that the earlier entry wins, and "fa" is left out so that the tests
// can ask for a language without a match.
std::vector<TextTranslation> Texts() {
  return {{"en", "Hello"}, {"es", "Hola"}, {"en", "Second hello"}, {"ko", "안녕"}};
}
}  // namespace

TEST_F(LocalizationTest, PlainTextAppliesOneFrameAfterCreationFirstMatchWins) {
  Speak("en");
  auto* go = GameObject::Create("label");
  auto* text = go->AddComponent<Text>();
  text->text = "authored";
  AutotranslatedText proto;
  proto.translations = Texts();
  go->AddComponent<AutotranslatedText>(proto);
  EXPECT_EQ(text->text, "authored");
  Frames(1);
  EXPECT_EQ(text->text, "Hello");
}

TEST_F(LocalizationTest, UpdateTextInTheFrameOfCreationAppliesOnceAtOnce) {
  Speak("es");
  auto* go = GameObject::Create("label");
  auto* text = go->AddComponent<Text>();
  AutotranslatedText proto;
  proto.translations = Texts();
  auto* t = go->AddComponent<AutotranslatedText>(proto);
  // Called before any frame has run, this must also use up the automatic update; if that stayed
  // pending, "Hola" would overwrite the game's own text during the three frames below.
  t->UpdateText();
  EXPECT_EQ(text->text, "Hola");
  text->text = "changed by the game";
  Frames(3);
  EXPECT_EQ(text->text, "changed by the game");  // not applied a second time
}

TEST_F(LocalizationTest, PlainTextWithoutMatchStaysQuiet) {
  Speak("fa");
  auto* go = GameObject::Create("label");
  auto* text = go->AddComponent<Text>();
  text->text = "authored";
  AutotranslatedText proto;
  proto.translations = Texts();
  go->AddComponent<AutotranslatedText>(proto);
  Frames(3);
  EXPECT_EQ(text->text, "authored");
  // The log is checked at every level: the plain label keeps its authored text without a word,
  // while the rich one below warns.
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(LocalizationTest, RichLabelReportsMissingLanguageAFrameAfterItsFirstFrame) {
  Speak("fa");
  auto* go = GameObject::Create("rich");
  auto* text = go->AddComponent<Text>();
  text->richText = true;
  text->text = "<b>authored</b>";
  AutotranslatedRichText proto;
  proto.translations = Texts();
  go->AddComponent<AutotranslatedRichText>(proto);
  Frames(1);  // its first frame
  EXPECT_TRUE(log.messages().empty());
  Frames(1);
  EXPECT_EQ(log.texts(LogLevel::Warning),
            (std::vector<std::string>{"AutotranslatedRichText: Language not found (fa)"}));
  EXPECT_EQ(text->text, "<b>authored</b>");
  // A failed lookup does not disable the component: after a change of language, a call by hand
  // finds the new entry and applies it without waiting for a frame.
  Speak("ko");
  go->GetComponent<AutotranslatedRichText>()->UpdateText();
  EXPECT_EQ(text->text, "안녕");
}

TEST_F(LocalizationTest, ImageSwapsItsPictureOnItsFirstFrame) {
  // All three pictures have the same size; the checks compare pointers, so they tell which object
  // was assigned.
  auto en = std::make_shared<Picture>(2, 2);
  auto de = std::make_shared<Picture>(2, 2);
  auto authored = std::make_shared<Picture>(2, 2);
  for (const char* code : {"de", "ru"}) {
    Speak(code);
    // The expected warnings are exact lists, so the "de" line of the first pass must be gone
    // before "ru" is tried.
    log.Clear();
    auto* go = GameObject::Create("flag");
    auto* image = go->AddComponent<Image>();
    image->sprite = authored;
    AutotranslatedImage proto;
    proto.translations = {{"en", en}, {"de", de}};
    go->AddComponent<AutotranslatedImage>(proto);
    Frames(1);
    if (std::string(code) == "de") {
      EXPECT_EQ(image->sprite, de);
      EXPECT_EQ(log.texts(LogLevel::Warning), (std::vector<std::string>{"Language: de"}));
    } else {
      EXPECT_EQ(image->sprite, authored);
      EXPECT_EQ(log.texts(LogLevel::Warning), (std::vector<std::string>{"Language: NOPE"}));
    }
  }
}
