#pragma once
// An HTTP GET that runs on a worker thread and is handed to the frame when it completes.
//
// Start one with WebRequest::Get(address); poll isDone() from a routine (WaitUntil). The result is
// delivered at the start of a frame (the network system's input phase), so everything that reads
// it sees the same state for the whole frame, and a headless run sees it at a frame boundary.
//
// Only http and https addresses are fetched, also across redirects (at most `maxRedirects` of them).
// A response larger than `maxBytes`, a connection slower than the time-outs or the low-speed limit, a
// status of 400 or more
// all end the request with an error text and no data. Nothing here throws.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct WebRequestOptions {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  size_t maxBytes = 8u * 1024u * 1024u;
  long maxRedirects = 5;
  // A transfer slower than this many bytes a second for this many seconds ends, so a server that
  // drips its answer does not hold a worker for the whole time-out.
  long lowSpeedBytesPerSecond = 300;
  long lowSpeedSeconds = 5;
};

class WebRequest {
 public:
  // The request starts at once on the current engine's network workers.
  static std::shared_ptr<WebRequest> Get(std::string address, WebRequestOptions options = {});

  const std::string& address() const { return address_; }
  // Delivered to the frame (with data or with an error).
  bool isDone() const { return done_; }
  bool succeeded() const { return done_ && error_.empty(); }
  // Empty while running and after a success.
  const std::string& error() const { return error_; }
  long responseCode() const { return responseCode_; }
  const std::vector<uint8_t>& data() const { return data_; }
  std::string text() const { return std::string(data_.begin(), data_.end()); }

  // Stops a running request; it is delivered as failed ("aborted") at the next frame.
  void Abort();

  // Used by the network system: what the worker and the frame both see.
  struct Shared {
    std::atomic<bool> abort{false};
  };
  explicit WebRequest(std::string address);
  void Deliver(std::vector<uint8_t> data, std::string error, long responseCode);
  const std::shared_ptr<Shared>& shared() const { return shared_; }

 private:
  std::string address_;
  bool done_ = false;
  std::string error_;
  long responseCode_ = 0;
  std::vector<uint8_t> data_;
  std::shared_ptr<Shared> shared_;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

// True for an address this layer will fetch or open: http:// or https:// followed by a host, with
// no spaces or control characters anywhere.
bool IsWebAddress(const std::string& address);
