/*
 * Decodes BMP data into a packed RGB picture. ReadLayout parses the headers into a BmpLayout and
 * checks every offset and row against the data length. DecodeBmp then allocates the output and,
 * for run-length data, expands it to one index per pixel. It converts each row with ConvertRow,
 * reordering top-down pictures so that output row 0 is the bottom row. ReadBmpFile maps the file
 * read-only, decodes it and unmaps it before returning, since the picture holds its own copy.
 */
#include "render/bmp_reader.h"

#include "core/data_path.h"
#include "platform/message_box.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The file header carries the pixel-data offset at byte 10.
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint32_t kCompressionRle4 = 2;
constexpr uint32_t kCompressionBitfields = 3;
// Run-length data may skip pixels, so its size does not bound the picture; a picture may hold at most this
// many pixels per byte of run-length data (a run of two bytes gives at most 255).
constexpr uint64_t kMaxRlePixelsPerByte = 256;

// Little-endian reads; callers check the bounds first.
uint16_t Read16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Read32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// What the headers say, already checked against the length of the data.
struct BmpLayout {
  uint32_t width = 0;
  uint32_t height = 0;
  bool topDown = false;
  unsigned bitsPerPixel = 0;
  bool bitfields = false;
  bool runLength = false;
  uint32_t masks[3] = {0, 0, 0};  // R, G, B
  // Offsets are counted from the start of the input, file header included.
  size_t paletteOffset = 0;
  size_t paletteCount = 0;
  size_t paletteEntrySize = 0;
  size_t pixelOffset = 0;
  // Bytes between stored rows, padded to four; for run-length pictures, the width of the expanded
  // index buffer.
  size_t rowStride = 0;
};

// One channel of a direct-colour pixel, scaled from its mask's range to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t maximum = 0;

  // shift is the mask's lowest set bit and maximum the mask moved down to bit 0; a zero mask
  // scales every pixel to 0.
  explicit Channel(uint32_t m) : mask(m) {
    if (mask == 0) return;
    shift = std::countr_zero(mask);
    maximum = mask >> shift;
  }
  unsigned char Scale(uint32_t pixel) const {
    if (maximum == 0) return 0;
    uint64_t value = (pixel & mask) >> shift;
    // Rounded scaling: a 5-bit channel (maximum 31) holding 16 gives (16*255+15)/31 = 132.
    return static_cast<unsigned char>((value * 255 + maximum / 2) / maximum);
  }
};

// An unrecognised header size is UnknownFormat; every other fault is ConversionError.
BmpStatus ReadLayout(const unsigned char* bytes, size_t length, BmpLayout* layout) {
  // Without the BM signature the data is taken to start at the information header.
  const bool hasFileHeader = length >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  const size_t headerStart = hasFileHeader ? kFileHeaderSize : 0;
  if (length < headerStart + 4) return BmpStatus::UnknownFormat;
  const unsigned char* header = bytes + headerStart;
  const uint32_t headerSize = Read32(header);
  if (headerSize != kCoreHeaderSize && headerSize != kInfoHeaderSize) return BmpStatus::UnknownFormat;
  // The check above guarantees length >= headerStart + 4, so this subtraction cannot wrap.
  if (length - headerStart < headerSize) return BmpStatus::ConversionError;

  uint32_t compression = kCompressionNone;
  uint32_t colorsUsed = 0;
  int64_t height = 0;
  // Core-header sizes are unsigned 16-bit, so only the information header can hold a negative
  // width or height.
  if (headerSize == kCoreHeaderSize) {
    layout->width = Read16(header + 4);
    height = Read16(header + 6);
    layout->bitsPerPixel = Read16(header + 10);
    layout->paletteEntrySize = 3;
  } else {
    const int32_t width = static_cast<int32_t>(Read32(header + 4));
    if (width <= 0) return BmpStatus::ConversionError;
    layout->width = static_cast<uint32_t>(width);
    height = static_cast<int32_t>(Read32(header + 8));
    layout->bitsPerPixel = Read16(header + 14);
    compression = Read32(header + 16);
    colorsUsed = Read32(header + 32);
    layout->paletteEntrySize = 4;
  }
  layout->topDown = height < 0;
  const uint64_t rows = height < 0 ? uint64_t(-height) : uint64_t(height);
  // A height of INT32_MIN negates to 2^31 rows, which this rejects, so the height fits an int.
  if (layout->width == 0 || rows == 0 || rows > INT32_MAX) return BmpStatus::ConversionError;
  layout->height = static_cast<uint32_t>(rows);

  const unsigned bits = layout->bitsPerPixel;
  const bool paletted = bits == 1 || bits == 4 || bits == 8;
  if (!paletted && bits != 16 && bits != 24 && bits != 32) return BmpStatus::ConversionError;
  if (compression == kCompressionBitfields) {
    if (bits != 16 && bits != 32) return BmpStatus::ConversionError;
    layout->bitfields = true;
  } else if (compression == kCompressionRle8 || compression == kCompressionRle4) {
    // Run-length pictures are always stored bottom-up.
    if (bits != (compression == kCompressionRle8 ? 8u : 4u) || layout->topDown) return BmpStatus::ConversionError;
    layout->runLength = true;
  } else if (compression != kCompressionNone) {
    return BmpStatus::ConversionError;
  }

  uint64_t cursor = headerStart + headerSize;
  if (layout->bitfields) {
    if (length - cursor < 12) return BmpStatus::ConversionError;
    for (int i = 0; i < 3; ++i) layout->masks[i] = Read32(bytes + cursor + 4 * i);
    cursor += 12;
  } else if (bits == 16) {
    // Plain 16-bit pixels are 5-5-5.
    layout->masks[0] = 0x7C00, layout->masks[1] = 0x03E0, layout->masks[2] = 0x001F;
  }

  if (paletted) {
    const uint64_t maxColors = uint64_t(1) << bits;
    // A colorsUsed of 0 means the full palette: 8 bits gives 256 entries of 4 bytes, 1024 bytes.
    const uint64_t count = colorsUsed ? colorsUsed : maxColors;
    if (count > maxColors) return BmpStatus::ConversionError;
    const uint64_t paletteBytes = count * layout->paletteEntrySize;
    if (paletteBytes > length - cursor) return BmpStatus::ConversionError;
    layout->paletteOffset = cursor;
    layout->paletteCount = count;
    cursor += paletteBytes;
  } else {
    // An optional palette may follow a direct-colour header; the pixels come after it.
    cursor += uint64_t(colorsUsed) * layout->paletteEntrySize;
  }

  const uint32_t fileHeaderOffset = hasFileHeader ? Read32(bytes + 10) : 0;
  // A nonzero offset from the file header wins over the computed position.
  const uint64_t pixelOffset = fileHeaderOffset != 0 ? fileHeaderOffset : cursor;
  if (pixelOffset > length) return BmpStatus::ConversionError;
  layout->pixelOffset = pixelOffset;
  if (layout->runLength) {
    const uint64_t pixels = uint64_t(layout->width) * layout->height;
    // For example, 640 x 480 = 307200 pixels needs at least 1200 bytes of run-length data.
    if (pixels / kMaxRlePixelsPerByte > length - pixelOffset) return BmpStatus::ConversionError;
    layout->rowStride = layout->width;  // rows of the expanded index buffer, one byte per pixel
    return BmpStatus::Ok;
  }
  // Rows pad to four bytes: a 24-bit row three pixels wide gives (72+31)/32*4 = 12 bytes.
  const uint64_t stride = (uint64_t(layout->width) * bits + 31) / 32 * 4;
  // Dividing rather than multiplying keeps stride * height from overflowing; every stored row then
  // lies inside the data.
  if (stride > (length - pixelOffset) / layout->height) return BmpStatus::ConversionError;
  layout->rowStride = stride;
  return BmpStatus::Ok;
}

// Expands RLE8 or RLE4 data into one palette index per pixel, bottom row first. Pixels the data skips keep
// index 0; runs that pass the end of a row are clipped. Data that ends without its end mark keeps what it
// has drawn.
void ExpandRunLength(const unsigned char* data, size_t length, const BmpLayout& layout, unsigned char* indices) {
  const bool fourBit = layout.bitsPerPixel == 4;
  const uint64_t width = layout.width, height = layout.height;
  uint64_t x = 0, y = 0;
  auto put = [&](unsigned char index) {
    // Pixels outside the picture advance x but are not written.
    if (x < width && y < height) indices[y * width + x] = index;
    ++x;
  };
  size_t pos = 0;
  while (pos + 2 <= length && y < height) {
    // A pair is either a repeated run (count > 0) or an escape (count 0). The escape's second byte
    // selects end of line, end of picture, a delta or an absolute run.
    const unsigned count = data[pos], value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      // RLE4 runs alternate the high and low nibble of value, high first.
      for (unsigned i = 0; i < count; ++i) put(fourBit ? (i % 2 ? value & 15 : value >> 4) : value);
    } else if (value == 0) {
      x = 0, ++y;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      if (pos + 2 > length) return;
      // A delta moves right and up, toward higher rows, since row 0 is the bottom.
      x += data[pos], y += data[pos + 1];
      pos += 2;
    } else {
      // An absolute run of value pixels takes value bytes in RLE8, or half that rounded up in
      // RLE4. For example, 5 RLE4 pixels take 3 bytes, padded to 4.
      const size_t bytes = fourBit ? (value + 1) / 2 : value;
      if (bytes > length - pos) return;
      for (unsigned i = 0; i < value; ++i) {
        const unsigned char b = data[pos + (fourBit ? i / 2 : i)];
        put(fourBit ? (i % 2 ? b & 15 : b >> 4) : b);
      }
      pos += bytes + bytes % 2;  // absolute runs are padded to a 16-bit boundary
    }
  }
}

// Converts one stored row to R, G, B. False when a palette index lies outside the palette.
bool ConvertRow(const unsigned char* bytes, const BmpLayout& layout, const unsigned char* row, unsigned char* out) {
  const unsigned bits = layout.bitsPerPixel;
  const uint32_t width = layout.width;
  if (bits <= 8) {
    const unsigned char* palette = bytes + layout.paletteOffset;
    // Expanded run-length rows hold one whole byte per index.
    const unsigned perByte = layout.runLength ? 1 : 8 / bits;
    const unsigned indexBits = layout.runLength ? 8 : bits;
    const unsigned indexMask = (1u << indexBits) - 1;
    for (uint32_t x = 0; x < width; ++x) {
      // Packed indices sit high bits first: at 4 bits, x = 0 uses shift 4 and x = 1 uses shift 0.
      const unsigned shift = 8 - indexBits * (x % perByte + 1);
      const size_t index = (row[x / perByte] >> shift) & indexMask;
      // colorsUsed can make the palette shorter than the index range, so each index is checked.
      if (index >= layout.paletteCount) return false;
      const unsigned char* entry = palette + index * layout.paletteEntrySize;
      // Palette entries are stored B, G, R.
      out[0] = entry[2], out[1] = entry[1], out[2] = entry[0];
      out += 3;
    }
  } else if (bits == 24 || (bits == 32 && !layout.bitfields)) {
    const unsigned step = bits / 8;
    // 24- and 32-bit pixels are stored B, G, R, then a fourth byte that is dropped.
    for (uint32_t x = 0; x < width; ++x, row += step, out += 3) out[0] = row[2], out[1] = row[1], out[2] = row[0];
  } else {
    // Reached by 16-bit pixels (default or given masks) and 32-bit pixels with bit fields.
    const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
    for (uint32_t x = 0; x < width; ++x, out += 3) {
      const uint32_t pixel = bits == 16 ? Read16(row + 2 * x) : Read32(row + 4 * x);
      out[0] = red.Scale(pixel), out[1] = green.Scale(pixel), out[2] = blue.Scale(pixel);
    }
  }
  return true;
}

void ShowError(const std::string& text) { ShowMessage(text, "Error", MessageIcon::Error); }

}  // namespace

void FreeRgbImage(RgbImage* image) {
  if (!image) return;
  std::free(image->data);
  std::free(image);
}

BmpStatus DecodeBmp(const unsigned char* bytes, size_t length, RgbImage** image) {
  *image = nullptr;
  BmpLayout layout;
  const BmpStatus status = ReadLayout(bytes, length, &layout);
  if (status != BmpStatus::Ok) return status;

  // The headers were checked against the length of the input, so this product cannot overflow.
  const size_t outRowBytes = size_t(layout.width) * 3;
  // The record and its pixels are separate blocks, as FreeRgbImage expects.
  auto* result = static_cast<RgbImage*>(std::malloc(sizeof(RgbImage)));
  unsigned char* data = static_cast<unsigned char*>(std::malloc(outRowBytes * layout.height));
  if (!result || !data) {
    std::free(result);
    std::free(data);
    return BmpStatus::OutOfMemory;
  }
  // Run-length pictures are first expanded to one index per pixel; the rows then convert like 8-bit rows.
  unsigned char* indices = nullptr;
  const unsigned char* rows = bytes + layout.pixelOffset;
  if (layout.runLength) {
    // Zeroed so that pixels the data skips take index 0.
    indices = static_cast<unsigned char*>(std::calloc(size_t(layout.width) * layout.height, 1));
    if (!indices) {
      std::free(result);
      std::free(data);
      return BmpStatus::OutOfMemory;
    }
    ExpandRunLength(rows, length - layout.pixelOffset, layout, indices);
    rows = indices;
  }
  bool converted = true;
  // Stops at the first row holding an out-of-range index.
  for (uint32_t y = 0; y < layout.height && converted; ++y) {
    // Bottom-up data is copied in order; top-down data is read from its last row, so output row 0
    // is always the bottom.
    const uint32_t storedRow = layout.topDown ? layout.height - 1 - y : y;
    const unsigned char* row = rows + size_t(storedRow) * layout.rowStride;
    converted = ConvertRow(bytes, layout, row, data + size_t(y) * outRowBytes);
  }
  // Freed before the failure check so both paths release the index buffer.
  std::free(indices);
  if (!converted) {
    std::free(result);
    std::free(data);
    return BmpStatus::ConversionError;
  }
  result->width = static_cast<int>(layout.width);
  result->height = static_cast<int>(layout.height);
  result->data = data;
  *image = result;
  return BmpStatus::Ok;
}

RgbImage* ReadBmpFile(const char* fileName) {
  const std::string path = ResolveDataPath(fileName ? fileName : "");
  const std::string openFailure = std::string("Failed to open DIB file ") + (fileName ? fileName : "") + ".\n";
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    ShowError(openFailure);
    return nullptr;
  }
  struct stat info {};
  void* mapped = MAP_FAILED;
  // Empty or non-regular files are not mapped and report the open failure.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
    mapped = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  // The mapping stays valid after its descriptor is closed.
  close(fd);
  if (mapped == MAP_FAILED) {
    ShowError(openFailure);
    return nullptr;
  }

  RgbImage* image = nullptr;
  const BmpStatus status = DecodeBmp(static_cast<const unsigned char*>(mapped), size_t(info.st_size), &image);
  // The picture owns its own pixel copy, so the mapping is released before any message is shown.
  munmap(mapped, size_t(info.st_size));
  switch (status) {
    case BmpStatus::Ok: break;
    case BmpStatus::UnknownFormat: ShowError("Unknown DIB file format."); break;
    case BmpStatus::OutOfMemory: ShowError("Out of memory."); break;
    case BmpStatus::ConversionError: ShowError("Image file conversion error."); break;
  }
  return image;
}

RgbImage* LoadBmpImage(const char* fileName) {
  if (!fileName) return nullptr;
  // This check makes a missing or unreadable file return null without a message; later failures
  // show ReadBmpFile's messages.
  if (access(ResolveDataPath(fileName).c_str(), R_OK) != 0) return nullptr;
  return ReadBmpFile(fileName);
}

PictureFault BmpFault(const char* fileName) {
  const std::string path = ResolveDataPath(fileName ? fileName : "");
  // Existence is checked before readability, so a readable file means decoding failed.
  if (access(path.c_str(), F_OK) != 0) return PictureFault::Missing;
  if (access(path.c_str(), R_OK) != 0) return PictureFault::Unreadable;
  return PictureFault::Undecodable;
}
