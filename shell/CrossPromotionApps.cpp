/*
 * Turns a panel record into a clickable entry in the scene, and checks which feed ids may name
 * cache files. An entry is cloned from a template, filled with the icon and the title for the
 * user's language, and given its own press handler. The id check works on the text alone and
 * touches no file.
 */
#include "shell/CrossPromotionApps.h"

#include "app/BuildSettings.h"
#include "app/ManagerUser.h"
#include "app/User.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/net/Browser.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

std::string PanelApp::TitleFor(const std::string& language) const {
  // With titles for "en" and "es", "es" gives its own title and "fr" falls back to "en".
  if (auto it = title.find(language); it != title.end()) return it->second;
  if (auto it = title.find("en"); it != title.end()) return it->second;
  return "";
}

GameObject* PanelApp::Inflate(GameObject* appTemplate) const {
  // Callers must expect null, both without a template and for the running game's own bundle id.
  if (!appTemplate || appbundleid == BuildSettings::BundleIdentifier) return nullptr;
  Transform* parent = appTemplate->transform()->parent();
  GameObject* entry = Instantiate(appTemplate, parent);
  entry->SetActive(true);
  // The first child is taken as the holder, with the picture as its child 0 and the label as its
  // child 1. A missing level is skipped.
  Transform* holder = entry->transform()->childCount() > 0 ? entry->transform()->GetChild(0) : nullptr;
  if (holder && holder->childCount() > 0)
    if (auto* image = holder->GetChild(0)->gameObject()->GetComponent<Image>()) image->sprite = icon;
  if (holder && holder->childCount() > 1)
    if (auto* label = holder->GetChild(1)->gameObject()->GetComponent<Text>())
      label->text = TitleFor(ManagerUser::UserInfo ? ManagerUser::UserInfo->language() : std::string("en"));
  entry->transform()->SetAsLastSibling();
  entry->name = id;
  auto* button = entry->GetComponent<Button>();
  if (!button) button = entry->AddComponent<Button>();
  // Copied into the handler, so a later press does not depend on this record still existing.
  std::string address = amazonstoreurl;
  button->onClick.Add([address] { Browser::OpenURL(address); });
  return entry;
}

void PanelApp::Check() const {
  Log::Info("id: " + id + " googleplayurl: " + googleplayurl + " applestoreurl: " + applestoreurl +
            " amazonstoreurl: " + amazonstoreurl + " appbundleid: " + appbundleid + " iconsrc: " + iconsrc +
            " bannersrc: " + bannersrc + " iconActive: " + (iconActive ? "True" : "False") +
            " bannerActive: " + (bannerActive ? "True" : "False"));
}

bool IsSafeCacheName(const std::string& id) {
  if (id.empty() || id.size() > 64 || id == "." || id == "..") return false;
  // Refuses two dots anywhere: "a..b" fails although its characters are all allowed, while "a.b-1"
  // passes.
  if (id.find("..") != std::string::npos) return false;
  for (unsigned char c : id) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                 c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}
