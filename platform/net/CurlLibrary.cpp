/*
 * Loads libcurl at run time and fills a table of function pointers from it. The constructor tries
 * the file names in order, looks up each symbol, then runs curl's global initialisation; loaded_
 * turns true only when all of that worked. Callers check loaded() before using a pointer.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

namespace {
template <class F> bool Find(void* handle, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  if (!out && error.empty()) error = std::string("the network library has no ") + name;
  return out != nullptr;
}
}  // namespace

CurlLibrary::CurlLibrary(std::initializer_list<const char*> fileNames) {
  for (const char* name : fileNames) {
    handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle_) break;
    // Only the first name's failure is kept, so a missing fallback does not hide why the preferred
    // library failed.
    if (error_.empty()) {
      const char* why = dlerror();
      error_ = std::string("the network library could not be loaded: ") + (why ? why : name);
    }
  }
  if (!handle_) {
    if (error_.empty()) error_ = "the network library could not be loaded: no file name given";
    return;
  }
  // Find writes only into an empty text, so an earlier name's failure must be cleared first.
  error_.clear();
  CURLcode (*globalInit)(long) = nullptr;
  bool all = Find(handle_, "curl_global_init", globalInit, error_);
  // Find stands left of && so that it runs even after a miss.
  all = Find(handle_, "curl_global_cleanup", globalCleanup_, error_) && all;
  all = Find(handle_, "curl_easy_init", easyInit, error_) && all;
  all = Find(handle_, "curl_easy_setopt", easySetopt, error_) && all;
  all = Find(handle_, "curl_easy_perform", easyPerform, error_) && all;
  all = Find(handle_, "curl_easy_getinfo", easyGetinfo, error_) && all;
  all = Find(handle_, "curl_easy_cleanup", easyCleanup, error_) && all;
  all = Find(handle_, "curl_easy_strerror", easyStrerror, error_) && all;
  if (all && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    error_ = "the network library could not be initialised";
    globalCleanup_ = nullptr;
    all = false;
  }
  loaded_ = all;
}

CurlLibrary::~CurlLibrary() {
  if (globalCleanup_ && loaded_) globalCleanup_();
  // The library stays mapped: its own threads (name resolution) may still be winding down.
}

const CurlLibrary& CurlLibrary::Shared() {
  // Never destroyed: workers of an engine that goes away at exit may still hold it.
  static const CurlLibrary* library = new CurlLibrary({"libcurl.so.4", "libcurl-gnutls.so.4"});
  return *library;
}
