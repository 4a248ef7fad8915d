#pragma once
// The two records of the cross-promotion feeds: a picture of the more-apps button, and an entry of
// the panel (an app with its titles, store pages and pictures).

#include <map>
#include <string>

#include "platform/base/Picture.h"

class GameObject;

struct ButtonApp {
  std::string id;
  std::string imagesrc;
  PicturePtr sprite;
};

struct PanelApp {
  std::string id;
  // Language code to title.
  std::map<std::string, std::string> title;
  std::string googleplayurl, applestoreurl, amazonstoreurl, appbundleid;
  std::string iconsrc, bannersrc;
  bool iconActive = false, bannerActive = false;
  PicturePtr icon, banner;

  // The title in the profile's language, else the "en" title, else "".
  std::string TitleFor(const std::string& language) const;
  // Clones `appTemplate` as its sibling showing this app (nothing for this game itself); the clone is
  // named after `id`, sits last under its parent, and a press on it opens `amazonstoreurl`.
  GameObject* Inflate(GameObject* appTemplate) const;
  // Logs the record's fields.
  void Check() const;
};

// A feed's `id` names cache files: only plain names (letters, digits, '.', '-', '_'; not "." or
// ".."; at most 64 characters) are taken.
bool IsSafeCacheName(const std::string& id);
