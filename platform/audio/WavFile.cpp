/*
 * Writes float frames as a WAV file and reads one back. Open puts down a header with zero lengths,
 * Write converts and appends, and Close returns to the start to write the header with the real
 * count; a failed write is remembered in failed_ until then. ReadWav loads the whole file and
 * walks its chunks up to the sound data, so the format chunk has to come first.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/base/Log.h"

namespace {
constexpr uint32_t kHeaderBytes = 44;

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Builds the 44 bytes in front of the samples. One second of stereo at 48000 Hz is 48000 * 2 * 2 =
// 192000 data bytes; the RIFF size leaves out the first 8 bytes, so it is 192000 + 36 = 192036.
// The cap on the data size keeps that sum within 32 bits.
std::vector<uint8_t> Header(int sampleRate, int channels, uint64_t frames) {
  const uint64_t dataBytes = frames * channels * 2;
  // A file past 4 GiB cannot say its length; the sizes are held at the largest they can be.
  const uint32_t data = static_cast<uint32_t>(std::min<uint64_t>(dataBytes, 0xFFFFFFFFu - kHeaderBytes));
  std::vector<uint8_t> h;
  PutTag(h, "RIFF");
  Put32(h, data + kHeaderBytes - 8);
  PutTag(h, "WAVE");
  PutTag(h, "fmt ");
  Put32(h, 16);
  Put16(h, 1);  // PCM
  Put16(h, static_cast<uint16_t>(channels));
  Put32(h, static_cast<uint32_t>(sampleRate));
  Put32(h, static_cast<uint32_t>(sampleRate * channels * 2));
  Put16(h, static_cast<uint16_t>(channels * 2));
  Put16(h, 16);
  PutTag(h, "data");
  Put32(h, data);
  return h;
}

// The top byte is widened to unsigned before its shift: as an int, a byte of 128 or more would run
// into the sign bit.
uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::optional<WavData> Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}
}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int sampleRate, int channels) {
  Close();
  path_ = path;
  channels_ = std::max(channels, 1);
  frames_ = 0;
  failed_ = false;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    Log::Error("Cannot write the sound file " + path + ": " + std::strerror(errno));
    return false;
  }
  // The header is written again with the lengths when the file is closed.
  const std::vector<uint8_t> header = Header(sampleRate, channels_, 0);
  failed_ = std::fwrite(header.data(), 1, header.size(), file_) != header.size();
  sampleRate_ = sampleRate;
  return !failed_;
}

void WavWriter::Write(const float* samples, size_t frames) {
  if (!file_ || !samples || frames == 0) return;
  const size_t count = frames * channels_;
  buffer_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    float v = samples[i];
    // NaN is tested first because clamp would let it through and lround has no defined result for
    // it. 0.5 becomes 16383.5 and is rounded to 16384; the ends are 32767 and -32767.
    v = std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f);
    buffer_[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  // The file is little-endian, as every machine this game runs on.
  if (std::fwrite(buffer_.data(), sizeof(int16_t), count, file_) != count) failed_ = true;
  frames_ += frames;
}

bool WavWriter::Close() {
  if (!file_) return !failed_;
  const std::vector<uint8_t> header = Header(sampleRate_, channels_, frames_);
  // The header has the same size whatever its lengths, so this overwrites exactly the first one
  // and no samples.
  if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(header.data(), 1, header.size(), file_) != header.size())
    failed_ = true;
  // fclose writes out what is still buffered, so a full disk may show only here.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  if (failed_) Log::Error("Cannot write the sound file " + path_ + " (the disk may be full)");
  return !failed_;
}

std::optional<WavData> ReadWav(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot open " + path);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(error, "not a WAV file");
  WavData wav;
  int format = 0, bits = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + at;
    const size_t size = Get32(chunk + 4);
    const size_t body = at + 8;
    // A chunk may claim more than the file holds: with 1000 bytes declared and 600 left, the 600
    // are read, as 300 samples of 16 bits.
    const size_t available = std::min(size, bytes.size() - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
      format = Get16(chunk + 8);
      wav.channels = Get16(chunk + 10);
      wav.sampleRate = static_cast<int>(Get32(chunk + 12));
      bits = Get16(chunk + 22);
      if (format == 0xFFFE && available >= 26) format = Get16(chunk + 32);  // extensible: the sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (wav.channels <= 0 || wav.sampleRate <= 0) return Fail(error, "the data comes before the format");
      const uint8_t* p = bytes.data() + body;
      if (format == 1 && bits == 16) {
        wav.samples.resize(available / 2);
        for (size_t i = 0; i < wav.samples.size(); ++i)
          wav.samples[i] = static_cast<int16_t>(Get16(p + 2 * i)) / 32768.0f;
      } else if (format == 3 && bits == 32) {
        wav.samples.resize(available / 4);
        for (size_t i = 0; i < wav.samples.size(); ++i) {
          const uint32_t word = Get32(p + 4 * i);
          std::memcpy(&wav.samples[i], &word, 4);
        }
      } else {
        return Fail(error, "neither 16-bit PCM nor 32-bit float");
      }
      // Drops a frame cut off at the end: 7 samples in 2 channels are 3 whole frames, so 6 stay.
      wav.samples.resize(wav.frames() * wav.channels);
      return wav;
    }
    // Chunks start at even offsets: a body of 5 bytes has one byte of padding, so the next chunk
    // is 8 + 5 + 1 = 14 bytes on.
    at = body + size + (size & 1);
  }
  return Fail(error, "no sound data");
}
