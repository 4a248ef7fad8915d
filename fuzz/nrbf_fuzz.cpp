// The save-file reader on arbitrary bytes. Besides the sanitizers' checks: every failure carries an
// error text, and whatever reads successfully writes out in a form that reads back to the same record.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nrbf::ReadResult first = nrbf::Read(std::span<const uint8_t>(data, size));
  if (!first.ok()) {
    if (first.error.empty()) std::abort();
    return 0;
  }
  const std::vector<uint8_t> written = nrbf::Write(*first.record);
  // Strings that several members share are written once per member, so the copy may be longer.
  if (written.size() > nrbf::kMaxStreamSize) return 0;
  const nrbf::ReadResult second = nrbf::Read(written);
  if (!second.ok()) std::abort();
  // Compared as bytes, so that a NaN member still counts as equal to itself.
  if (nrbf::Write(*second.record) != written) std::abort();
  return 0;
}
