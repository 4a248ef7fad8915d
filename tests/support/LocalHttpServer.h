/*
 * Answers HTTP requests on a loopback socket with canned responses that a test registers by path.
 * The constructor opens the socket and starts a thread in Serve, which takes one client at a time
 * until the destructor sets stop_. The test's thread and Serve share routes_ and hits_ under
 * mutex_. Silent connections are parked in held_ and slow ones move to threads in drips_, so
 * neither keeps the next client waiting.
 */
#pragma once
// A tiny HTTP server for tests, bound to 127.0.0.1 on a free port: serves fixed responses by path,
// counts the requests per path, and can hold a request unanswered until the server stops. Each
// connection is answered and closed; one thread serves them in turn.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The threads keep a pointer to this object, so it must stay in place while they run; the mutex
// member already rules out copying and moving.
class LocalHttpServer {
 public:
  // The factories below fill the fields by position, so a new field belongs at the end or each
  // list must change.
  struct Response {
    int status = 200;
    std::string body;
    std::string location;  // for redirects
    bool neverAnswer = false;
    // Above 0: the body goes one byte at a time, this many milliseconds apart, on a thread of its own.
    int dripMs = 0;

    static Response Ok(std::string body) { return {200, std::move(body), "", false}; }
    static Response Status(int status) { return {status, "status " + std::to_string(status), "", false}; }
    static Response Redirect(std::string to) { return {302, "", std::move(to), false}; }
    static Response Silent() { return {200, "", "", true}; }
    static Response Drip(std::string body, int ms) { return {200, std::move(body), "", false, ms}; }
  };

  LocalHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname reads it back, which works only after
    // bind.
    address.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 16);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last: Serve needs the listening socket, and also members declared after thread_,
    // which are all built by the time this body runs.
    thread_ = std::thread([this] { Serve(); });
  }
  // The serving thread is joined first because it alone adds to drips_ and held_; after that both
  // can be walked without a lock. Closing the held sockets ends the wait of clients that were
  // never answered.
  ~LocalHttpServer() {
    stop_ = true;
    thread_.join();
    for (std::thread& drip : drips_) drip.join();
    for (int held : held_) close(held);
    close(listener_);
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void Set(const std::string& path, Response response) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
  }
  void Remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    routes_.erase(path);
  }
  int Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      // The 20 ms limit brings the loop back to check stop_ even when nobody connects.
      if (poll(&waiting, 1, 20) <= 0) continue;
      int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[2048];
      while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd readable{client, POLLIN, 0};
        if (poll(&readable, 1, 500) <= 0) break;
        ssize_t n = read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      std::string path = "/";
      size_t first = request.find(' ');
      // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, giving the 6 characters "/a?b=1".
      // The query is part of the key for routes and hits.
      if (first != std::string::npos) path = request.substr(first + 1, request.find(' ', first + 1) - first - 1);
      Response response{404, "not found", "", false};
      {
        // The response is copied so that the lock is released before sending; a slow client then
        // can't block Set or Hits. The hit is counted before any answer, so silent requests count
        // too.
        std::lock_guard lock(mutex_);
        ++hits_[path];
        auto it = routes_.find(path);
        if (it != routes_.end()) response = it->second;
      }
      if (response.neverAnswer) {
        held_.push_back(client);
        continue;
      }
      std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " Status\r\n";
      if (!response.location.empty()) reply += "Location: " + response.location + "\r\n";
      reply += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
      if (response.dripMs > 0) {
        // Reply and body are captured by value, as the loop's own variables are gone once it
        // continues.
        drips_.emplace_back([this, client, head = reply, body = response.body, ms = response.dripMs] {
          send(client, head.data(), head.size(), MSG_NOSIGNAL);
          for (size_t i = 0; i < body.size() && !stop_; ++i) {
            if (send(client, body.data() + i, 1, MSG_NOSIGNAL) <= 0) break;
            // Waiting in slices of 10 ms lets the destructor cut a long drip short. The gap rounds
            // up to whole slices: 25 ms takes three.
            for (int waited = 0; waited < ms && !stop_; waited += 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }
          close(client);
        });
        continue;
      }
      reply += response.body;
      size_t sent = 0;
      while (sent < reply.size()) {
        // send may accept only part of the reply, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return instead of a signal that would end the test program.
        ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      close(client);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::map<std::string, int> hits_;
  std::vector<int> held_;
  std::vector<std::thread> drips_;
};
