/*
 * Creates a GET request, queues it on the current engine's NetworkSystem and stores the result
 * that system delivers. The worker never touches the request's own fields; it sees only the shared
 * abort flag.
 */
#include "platform/net/WebRequest.h"

#include <atomic>

#include "platform/core/Engine.h"
#include "platform/net/NetworkSystem.h"

WebRequest::WebRequest(std::string address) : address_(std::move(address)), shared_(std::make_shared<Shared>()) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string address, WebRequestOptions options) {
  auto request = std::make_shared<WebRequest>(std::move(address));
  Engine::current().GetSystem<NetworkSystem>().Start(request, options);
  return request;
}

void WebRequest::Abort() { shared_->abort = true; }

void WebRequest::Deliver(std::vector<uint8_t> data, std::string error, long responseCode) {
  done_ = true;
  error_ = std::move(error);
  responseCode_ = responseCode;
  // The body is kept only on success.
  if (error_.empty()) data_ = std::move(data);
}

bool IsWebAddress(const std::string& address) {
  size_t hostStart = 0;
  if (address.rfind("https://", 0) == 0)
    hostStart = 8;
  else if (address.rfind("http://", 0) == 0)
    hostStart = 7;
  else
    return false;
  if (address.size() <= hostStart || address[hostStart] == '/') return false;
  // Unsigned, so bytes of 0x80 and above are not mistaken for control characters.
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}
