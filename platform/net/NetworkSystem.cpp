#include "platform/net/NetworkSystem.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {
constexpr int kWorkers = 2;

struct Job {
  std::weak_ptr<WebRequest> request;
  std::shared_ptr<WebRequest::Shared> shared;
  std::string address;
  WebRequestOptions options;
};

struct Done {
  std::weak_ptr<WebRequest> request;
  std::vector<uint8_t> data;
  std::string error;
  long responseCode = 0;
};

struct Transfer {
  std::vector<uint8_t>* data;
  size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* abort;
  const std::atomic<bool>* closing;
};

size_t OnBytes(char* bytes, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (transfer->data->size() + n > transfer->maxBytes) {
    transfer->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  transfer->data->insert(transfer->data->end(), bytes, bytes + n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  return (transfer->abort->load() || transfer->closing->load()) ? 1 : 0;
}

std::once_flag curlReady;
}  // namespace

struct NetworkSystem::Impl {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::vector<Done> done;
  std::vector<std::thread> workers;
  std::atomic<bool> closing{false};
  int pending = 0;

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return closing || !jobs.empty(); });
        if (closing) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      Done result = Fetch(job);
      std::lock_guard lock(mutex);
      done.push_back(std::move(result));
    }
  }

  Done Fetch(const Job& job) {
    Done result{job.request, {}, {}, 0};
    if (!IsWebAddress(job.address)) {
      result.error = "only http and https addresses can be fetched";
      return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
      result.error = "the network library could not start a transfer";
      return result;
    }
    Transfer transfer{&result.data, job.options.maxBytes, false, &job.shared->abort, &closing};
    char curlError[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, job.address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, job.options.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.options.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "flumbits");
    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.responseCode);
    curl_easy_cleanup(curl);

    if (job.shared->abort || closing) {
      result.error = "aborted";
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = "the response is larger than " + std::to_string(job.options.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
      result.error = curlError[0] ? curlError : curl_easy_strerror(code);
    } else if (result.responseCode >= 400) {
      result.error = "HTTP " + std::to_string(result.responseCode);
    }
    if (!result.error.empty()) result.data.clear();
    return result;
  }
};

NetworkSystem::NetworkSystem() : impl_(std::make_unique<Impl>()) {
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

NetworkSystem::~NetworkSystem() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->closing = true;
  }
  impl_->wake.notify_all();
  for (std::thread& worker : impl_->workers) worker.join();
}

void NetworkSystem::Start(const WebRequestPtr& request, const WebRequestOptions& options) {
  std::lock_guard lock(impl_->mutex);
  if (impl_->workers.empty())
    for (int i = 0; i < kWorkers; ++i) impl_->workers.emplace_back([this] { impl_->Run(); });
  impl_->jobs.push_back(Job{request, request->shared(), request->address(), options});
  ++impl_->pending;
  impl_->wake.notify_one();
}

void NetworkSystem::OnInput() {
  std::vector<Done> done;
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->done.empty()) return;
    done.swap(impl_->done);
    impl_->pending -= static_cast<int>(done.size());
  }
  for (Done& d : done)
    if (WebRequestPtr request = d.request.lock()) request->Deliver(std::move(d.data), std::move(d.error), d.responseCode);
}

int NetworkSystem::pending() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->pending;
}
