#pragma once
// libcurl, opened when the first web request runs rather than when the program starts: the library
// and the two dozen libraries it brings (TLS, Kerberos, LDAP, SSH...) cost the start-up of a game
// that may never make a request. The few functions the network workers call are looked up once.
//
// Without the library every request fails with an error text that says so; nothing else changes.

#include <curl/curl.h>

#include <string>

class CurlLibrary {
 public:
  // Opens the first of `fileNames` that loads, and initialises it; nothing is opened for none.
  explicit CurlLibrary(std::initializer_list<const char*> fileNames);
  ~CurlLibrary();
  CurlLibrary(const CurlLibrary&) = delete;
  CurlLibrary& operator=(const CurlLibrary&) = delete;

  // The library the program itself uses, opened on the first call (from any thread, once).
  static const CurlLibrary& Shared();

  // True when every function below is there.
  bool loaded() const { return loaded_; }
  // Why it is not loaded (empty when it is).
  const std::string& error() const { return error_; }

  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;

 private:
  void* handle_ = nullptr;
  void (*globalCleanup_)() = nullptr;
  bool loaded_ = false;
  std::string error_;
};
