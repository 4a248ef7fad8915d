/*
 * Runs web requests on background threads and hands the results back on the thread that calls
 * OnInput. Start queues a Job under the mutex and wakes a worker; Run takes it, Fetch performs the
 * transfer with the mutex released, and the Done waits until OnInput swaps the list out and
 * delivers it. Workers use only the job's copies and the shared abort flag, and never lock the
 * weak pointer to the request. Queue, result list and pending count are all guarded by the one
 * mutex.
 */
#include "platform/net/NetworkSystem.h"


#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/net/CurlLibrary.h"

namespace {
// Also the number of transfers that can run at once: with two running, a third job stays queued
// until one ends.
constexpr int kWorkers = 2;

// The weak pointer lets a request die while queued; shared is owned here, so the abort flag
// outlives it.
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
  bool noLibrary = false;  // failed because the network library is missing
};

// Lives on Fetch's stack, which is enough because easyPerform returns only after the last
// callback.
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
  // Tested before appending, so data never grows past the limit: with maxBytes 10 and 8 held, a
  // chunk of 2 is kept and one of 3 stops the transfer.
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
}  // namespace

struct NetworkSystem::Impl {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::vector<Done> done;
  std::vector<std::thread> workers;
  // Atomic because OnProgress and Fetch read it without the mutex.
  std::atomic<bool> closing{false};
  int pending = 0;
  // Set before the workers start; they only read it.
  const CurlLibrary* library = nullptr;
  bool reportedNoLibrary = false;

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return closing || !jobs.empty(); });
        // Tested before the queue is used, so jobs still waiting at shutdown are dropped without a
        // result.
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
    const CurlLibrary& lib = library ? *library : CurlLibrary::Shared();
    if (!lib.loaded()) {
      result.error = lib.error();
      result.noLibrary = true;
      return result;
    }
    CURL* curl = lib.easyInit();
    if (!curl) {
      result.error = "the network library could not start a transfer";
      return result;
    }
    Transfer transfer{&result.data, job.options.maxBytes, false, &job.shared->abort, &closing};
    char curlError[CURL_ERROR_SIZE] = {};
    lib.easySetopt(curl, CURLOPT_URL, job.address.c_str());
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easySetopt(curl, CURLOPT_MAXREDIRS, job.options.maxRedirects);
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.options.connectTimeoutMs);
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, job.options.totalTimeoutMs);
    // This only catches a size the server announces; OnBytes enforces the limit on what really
    // arrives.
    lib.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.options.maxBytes));
    if (job.options.lowSpeedBytesPerSecond > 0 && job.options.lowSpeedSeconds > 0) {
      lib.easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, job.options.lowSpeedBytesPerSecond);
      lib.easySetopt(curl, CURLOPT_LOW_SPEED_TIME, job.options.lowSpeedSeconds);
    }
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, OnBytes);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    // curl calls the progress function only when this is 0; without it neither abort flag would
    // stop a running transfer.
    lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    lib.easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    lib.easySetopt(curl, CURLOPT_ERRORBUFFER, curlError);
    lib.easySetopt(curl, CURLOPT_USERAGENT, "flumbits");
    CURLcode code = lib.easyPerform(curl);
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.responseCode);
    lib.easyCleanup(curl);

    // Order matters: stopping from a callback also gives a curl error code, so the specific
    // reasons are tested before the general one.
    if (job.shared->abort || closing) {
      result.error = "aborted";
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = "the response is larger than " + std::to_string(job.options.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
      result.error = curlError[0] ? curlError : lib.easyStrerror(code);
    } else if (result.responseCode >= 400) {
      result.error = "HTTP " + std::to_string(result.responseCode);
    }
    // Drops a partial body or an HTTP error page; the response code is kept.
    if (!result.error.empty()) result.data.clear();
    return result;
  }
};

NetworkSystem::NetworkSystem() : impl_(std::make_unique<Impl>()) {}

void NetworkSystem::UseLibrary(const CurlLibrary* library) {
  std::lock_guard lock(impl_->mutex);
  // Ignored once workers exist, since they read the pointer without the mutex.
  if (impl_->workers.empty()) impl_->library = library;
}

// The mutex must be free before joining, because a worker needs it to store its last result and to
// see closing.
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
    // Counted off even if the request is gone: 3 pending with 2 done leaves 1.
    impl_->pending -= static_cast<int>(done.size());
  }
  // The mutex is released here, so code reached from Deliver can call Start without deadlock.
  for (Done& d : done) {
    if (d.noLibrary && !impl_->reportedNoLibrary) {
      impl_->reportedNoLibrary = true;
      Log::Error("Web requests cannot be made: " + d.error);
    }
    if (WebRequestPtr request = d.request.lock()) request->Deliver(std::move(d.data), std::move(d.error), d.responseCode);
  }
}

int NetworkSystem::pending() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->pending;
}
