#include "platform/base/PngFile.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/Log.h"

namespace {
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// libpng reports errors through a callback; longjmp back to the caller after logging the text.
void OnPngError(png_structp png, png_const_charp message) {
  auto* context = static_cast<std::string*>(png_get_error_ptr(png));
  if (context) *context = message ? message : "unknown error";
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

void LogFailure(const char* action, const std::string& path, const std::string& why) {
  Log::Error(std::string("PNG ") + action + " failed for '" + path + "': " + why);
}

// The setjmp frames live in functions with only plain locals, so no destructor is skipped by a longjmp.
bool WriteRows(FILE* file, int width, int height, png_bytep* rows, std::string& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
  if (!png) { error = "out of memory"; return false; }
  png_infop info = png_create_info_struct(png);
  if (!info) { png_destroy_write_struct(&png, nullptr); error = "out of memory"; return false; }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  // Screenshots are written while the game runs: the fastest deflate level over the left-neighbour
  // difference of each row, run-length matched, is about five times quicker than the defaults and
  // still small for drawn pictures (wide areas of one colour or a soft gradient). The pixels read
  // back are the same either way.
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Fills `pixels`, sized here once the header is known.
// Bytes in memory read by libpng; running past the end is a broken file, not a read outside.
struct MemorySource {
  const uint8_t* data;
  size_t size;
  size_t offset = 0;
};
void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (count > source->size - source->offset) png_error(png, "the picture's data ends early");
  std::memcpy(out, source->data + source->offset, count);
  source->offset += count;
}

// Decodes from a file (`file` set) or from memory (`memory` set).
bool ReadRows(FILE* file, MemorySource* memory, int& width, int& height, std::vector<Rgba8>& pixels,
              std::string& error, size_t maxPixels) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
  if (!png) { error = "out of memory"; return false; }
  png_infop info = png_create_info_struct(png);
  if (!info) { png_destroy_read_struct(&png, nullptr, nullptr); error = "out of memory"; return false; }
  std::vector<png_bytep>* rows = new std::vector<png_bytep>();
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    delete rows;
    return false;
  }
  if (file)
    png_init_io(png, file);
  else
    png_set_read_fn(png, memory, ReadFromMemory);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // Keep pictures to a sane size so a corrupt header cannot ask for gigabytes.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) png_error(png, "picture size out of range");
  // What the caller allows a picture to cost, judged from the header before any pixel is allocated.
  if (static_cast<size_t>(w) * h > maxPixels) png_error(png, "picture has more pixels than allowed");
  int colorType = png_get_color_type(png, info);
  int bitDepth = png_get_bit_depth(png, info);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != w * sizeof(Rgba8)) png_error(png, "unexpected row layout");
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  pixels.assign(static_cast<size_t>(w) * h, Rgba8{});
  rows->resize(h);
  for (png_uint_32 y = 0; y < h; ++y) (*rows)[y] = reinterpret_cast<png_bytep>(&pixels[static_cast<size_t>(y) * w]);
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  delete rows;
  return true;
}
}  // namespace

namespace PngFile {
bool Write(const Picture& picture, const std::string& path) {
  if (picture.empty()) {
    LogFailure("write", path, "the picture is empty");
    return false;
  }
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    LogFailure("write", path, std::strerror(errno));
    return false;
  }
  static_assert(sizeof(Rgba8) == 4, "Rgba8 must be four packed bytes");
  std::vector<png_bytep> rows(picture.height());
  auto* base = reinterpret_cast<png_bytep>(const_cast<Rgba8*>(picture.pixels().data()));
  for (int y = 0; y < picture.height(); ++y) rows[y] = base + static_cast<size_t>(y) * picture.width() * 4;
  std::string error;
  if (!WriteRows(file.get(), picture.width(), picture.height(), rows.data(), error)) {
    LogFailure("write", path, error);
    return false;
  }
  if (std::fflush(file.get()) != 0) {
    LogFailure("write", path, std::strerror(errno));
    return false;
  }
  return true;
}

bool Read(const std::string& path, Picture& out) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    LogFailure("read", path, std::strerror(errno));
    return false;
  }
  unsigned char signature[8] = {};
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    LogFailure("read", path, "not a PNG file");
    return false;
  }
  std::rewind(file.get());
  int width = 0, height = 0;
  std::vector<Rgba8> pixels;
  std::string error;
  if (!ReadRows(file.get(), nullptr, width, height, pixels, error, kAnyPixels)) {
    LogFailure("read", path, error);
    return false;
  }
  // Reset keeps the version counting up, so a renderer that showed the old pixels uploads the new ones.
  out.Reset(width, height);
  out.pixels() = std::move(pixels);
  return true;
}
}  // namespace PngFile

namespace PngFile {
bool Decode(const uint8_t* data, size_t size, Picture& out, std::string* error, size_t maxPixels) {
  std::string reason;
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
    reason = "not a PNG picture";
  } else {
    MemorySource source{data, size};
    int width = 0, height = 0;
    std::vector<Rgba8> pixels;
    if (ReadRows(nullptr, &source, width, height, pixels, reason, maxPixels)) {
      out.Reset(width, height);
      out.pixels() = std::move(pixels);
      return true;
    }
  }
  if (error) *error = reason;
  return false;
}
}  // namespace PngFile
