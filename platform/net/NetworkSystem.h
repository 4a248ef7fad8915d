#pragma once
// The engine's network workers: a few threads that run WebRequests with libcurl, and the frame-side
// hand-over of their results. Made on the first request; when the engine goes, running transfers are
// aborted and the threads joined, so no callback outlives the frame that owned it.
//
// libcurl is opened by the first transfer (on a worker, see CurlLibrary); where it cannot be, every
// request fails with the reason, and the first such failure is logged as an error.

#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/net/WebRequest.h"

class CurlLibrary;

class NetworkSystem : public EngineSystem {
 public:
  NetworkSystem();
  ~NetworkSystem() override;

  void Start(const WebRequestPtr& request, const WebRequestOptions& options);
  // The library the workers use instead of the program's own (for tests); only before the first
  // request, and it must outlive this system.
  void UseLibrary(const CurlLibrary* library);
  // Hands completed requests to their owners.
  void OnInput() override;
  // Requests started and not yet handed over.
  int pending() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};
