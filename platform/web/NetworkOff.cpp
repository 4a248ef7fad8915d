// The browser build makes no network requests (the cross-promotion feeds stay off there): every
// request is delivered as failed at the next frame, with the reason, and said once.

#include <vector>

#include "platform/base/Log.h"
#include "platform/net/NetworkSystem.h"

struct NetworkSystem::Impl {
  std::vector<std::weak_ptr<WebRequest>> refused;
  bool said = false;
};

NetworkSystem::NetworkSystem() : impl_(std::make_unique<Impl>()) {}
NetworkSystem::~NetworkSystem() = default;

void NetworkSystem::UseLibrary(const CurlLibrary*) {}

void NetworkSystem::Start(const WebRequestPtr& request, const WebRequestOptions&) {
  impl_->refused.push_back(request);
}

void NetworkSystem::OnInput() {
  if (impl_->refused.empty()) return;
  std::vector<std::weak_ptr<WebRequest>> refused;
  refused.swap(impl_->refused);
  if (!impl_->said) Log::Warning("No web requests in the browser: the network feeds are off there");
  impl_->said = true;
  for (auto& weak : refused)
    if (WebRequestPtr request = weak.lock()) request->Deliver({}, "no web requests in the browser", 0);
}

int NetworkSystem::pending() const { return static_cast<int>(impl_->refused.size()); }
