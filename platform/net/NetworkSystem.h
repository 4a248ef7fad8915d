#pragma once
// The engine's network workers: a few threads that run WebRequests with libcurl, and the frame-side
// hand-over of their results. Made on the first request; when the engine goes, running transfers are
// aborted and the threads joined, so no callback outlives the frame that owned it.

#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/net/WebRequest.h"

class NetworkSystem : public EngineSystem {
 public:
  NetworkSystem();
  ~NetworkSystem() override;

  void Start(const WebRequestPtr& request, const WebRequestOptions& options);
  // Hands completed requests to their owners.
  void OnInput() override;
  // Requests started and not yet handed over.
  int pending() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};
