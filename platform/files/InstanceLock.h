#pragma once
// One running game per data folder: a lock on a file in the folder, held for as long as this object
// lives. The operating system lets go of it when the process ends in any way, so the file a killed
// game leaves behind blocks no one; the file itself is never removed (removing it would let a third
// start lock a new file while the second still holds the old one).

#include <string>

class InstanceLock {
 public:
  enum class Outcome {
    Acquired,  // this process holds the lock now
    InUse,     // another live process holds it
    Failed,    // the file could not be opened or locked (`error` says why)
  };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock on the file at `path`, creating the file if it is missing (an existing file is
  // neither written nor truncated). Never waits.
  Outcome Acquire(const std::string& path, std::string* error = nullptr);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
