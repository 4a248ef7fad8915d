/*
 * Reads the language from ManagerUser's profile at each call, without caching.
 */
#include "app/localization/Translation.h"

#include "app/ManagerUser.h"

std::string CurrentLanguage() { return ManagerUser::UserInfo ? ManagerUser::UserInfo->language() : std::string(); }
