/*
 * Builds random but decodable packed streams for the 2.0 method by writing canonical prefix codes
 * through a bit writer. Generator holds what a decoder also tracks: the current tables, the
 * previous lengths that new ones are delta-coded against, the block kind and channel, the
 * four-entry distance history and the running output count. WriteTables emits a block header and
 * the length tables. Run then emits literals, matches, multimedia samples or an occasional table
 * switch, checking each match distance against the output so far so every copy stays inside it.
 * The solid parts share one Generator, so each part continues that state.
 */
#include "stream_generator.h"

#include <algorithm>
#include <random>

namespace pack_test {

namespace {

class BitWriter {
 public:
  // Writes the low `bits` bits of value, most significant first, shifting them into the current
  // byte from the bottom; bits = 0 writes nothing.
  void Put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      current_ = uint8_t(current_ << 1 | ((value >> i) & 1));
      if (++count_ == 8) {
        bytes_.push_back(current_);
        current_ = 0;
        count_ = 0;
      }
    }
  }
  std::vector<uint8_t> Finish() {
    // Pads the last partial byte with zero bits.
    if (count_) Put(0, 8 - count_);
    // Room for look-ahead, but less than the 5 bytes after which a decoder looks for a table switch
    // at the end of an entry.
    bytes_.insert(bytes_.end(), 3, 0);
    return bytes_;
  }

 private:
  std::vector<uint8_t> bytes_;
  uint8_t current_ = 0;
  int count_ = 0;
};

// Code lengths for the symbols in `used` (a complete prefix code when two or more are used), made by
// splitting the set at random until each part is one symbol; no code is longer than 15 bits.
void RandomLengths(std::vector<int> used, std::vector<uint8_t>& lengths, std::mt19937& random) {
  std::fill(lengths.begin(), lengths.end(), 0);
  // A single symbol cannot form a complete code, so it simply gets length 1 (code 0).
  if (used.size() == 1) {
    lengths[used[0]] = 1;
    return;
  }
  std::shuffle(used.begin(), used.end(), random);
  struct Part {
    size_t begin, end;
    int depth;
  };
  std::vector<Part> work = {{0, used.size(), 0}};
  while (!work.empty()) {
    Part p = work.back();
    work.pop_back();
    size_t n = p.end - p.begin;
    if (n == 1) {
      lengths[used[p.begin]] = uint8_t(p.depth);
      continue;
    }
    // Deep parts split evenly so that 15 bits always suffice (at most 298 symbols).
    size_t left = p.depth >= 6 ? n / 2 : 1 + random() % (n - 1);
    work.push_back({p.begin, p.begin + left, p.depth + 1});
    work.push_back({p.begin + left, p.end, p.depth + 1});
  }
}

// Canonical codes from lengths, as the decoder assigns them.
std::vector<uint32_t> Codes(const std::vector<uint8_t>& lengths) {
  std::vector<uint32_t> codes(lengths.size());
  uint32_t code = 0;
  for (int length = 1; length <= 15; ++length) {
    for (size_t s = 0; s < lengths.size(); ++s)
      if (lengths[s] == length) codes[s] = code++;
    // Within one length, codes rise in symbol order, and the shift starts the next length's range.
    // Example: lengths {2,1,2} give symbol 1 code 0; code then becomes binary 10, so symbols 0 and
    // 2 get 10 and 11.
    code <<= 1;
  }
  return codes;
}

struct Table {
  std::vector<uint8_t> lengths;
  std::vector<uint32_t> codes;
  std::vector<int> used;
  void Set(std::vector<int> symbols, std::mt19937& random, size_t size) {
    // Clearing to `size` zeros first means only the symbols passed in get a code, which is what
    // Has checks.
    lengths.assign(size, 0);
    used = symbols;
    RandomLengths(symbols, lengths, random);
    codes = Codes(lengths);
  }
  void Put(BitWriter& out, int symbol) const { out.Put(codes[symbol], lengths[symbol]); }
  bool Has(int symbol) const { return lengths[symbol] != 0; }
};

std::vector<int> RandomSubset(int size, int minimum, std::mt19937& random, std::vector<int> required = {}) {
  std::vector<int> all(size);
  for (int i = 0; i < size; ++i) all[i] = i;
  std::shuffle(all.begin(), all.end(), random);
  // count is uniform in minimum..size. Required symbols missing from that prefix are appended, so
  // a symbol never appears twice.
  int count = minimum + int(random() % uint32_t(size - minimum + 1));
  std::vector<int> chosen(all.begin(), all.begin() + count);
  for (int r : required)
    if (std::find(chosen.begin(), chosen.end(), r) == chosen.end()) chosen.push_back(r);
  return chosen;
}

// These are the symbol counts of the main, distance, repeat-length and per-channel multimedia
// tables.
constexpr int kMain = 298, kDistance = 48, kRepeat = 28, kAudio = 257;
constexpr uint32_t kLengthBase[28] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10,  12,  14,  16,  20,
                                      24, 28, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224};
constexpr int kLengthExtra[28] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
constexpr int kDistanceExtra[48] = {0,  0,  0,  0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,
                                    7,  7,  8,  8,  9,  9,  10, 10, 11, 11, 12, 12, 13, 13, 14, 14,
                                    15, 15, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16};
constexpr uint32_t kShortBase[8] = {0, 4, 8, 16, 32, 64, 128, 192};
constexpr int kShortExtra[8] = {2, 2, 3, 4, 5, 6, 6, 6};

uint32_t DistanceBase(int slot) {
  // Each base is the running sum of the earlier slots' spans 1 << extra: slots 0..3 start at 0..3,
  // slot 4 at 4, slot 5 at 6. The table is built once, on the first call.
  static std::vector<uint32_t> base = [] {
    std::vector<uint32_t> b(48);
    uint32_t v = 0;
    for (int i = 0; i < 48; ++i) {
      b[i] = v;
      v += 1u << kDistanceExtra[i];
    }
    return b;
  }();
  return base[slot];
}

class Generator {
 public:
  Generator(uint32_t seed, double multimediaShare) : random_(seed), multimediaShare_(multimediaShare) {}

  // One entry's stream; `first` writes the opening tables, later entries go on with the current ones.
  GeneratedStream Run(int symbols, bool first = true) {
    GeneratedStream result;
    // A fresh writer per part, so each part's bytes are padded and returned on their own.
    out_ = BitWriter();
    uint64_t start = produced_;
    if (first) WriteTables(result);
    // This is set before the loop, so a part that continues an earlier multimedia block reports it
    // even without a switch.
    result.multimedia = audio_;
    for (int i = 0; i < symbols; ++i) {
      // A table switch: 269 in an LZ block, 256 in the current channel of a multimedia block. Never as
      // the last symbol: a switch after an entry's last byte is read at the end of that entry, which
      // unar does not do (it fails on the next entry of a solid archive, then crashes).
      if (i + 1 < symbols && random() % 200 == 0) {
        if (audio_)
          audioTables_[channel_].Put(out_, 256);
        else
          main_.Put(out_, 269);
        WriteTables(result);
        continue;
      }
      if (audio_) {
        const Table& t = audioTables_[channel_];
        int s;
        // 256 is the switch symbol here, so it is drawn again; another symbol always exists
        // because RandomSubset chose at least two.
        do s = t.used[random() % t.used.size()];
        while (s == 256);
        t.Put(out_, s);
        ++produced_;
        channel_ = (channel_ + 1) % channels_;
        continue;
      }
      EmitLz();
    }
    result.packed = out_.Finish();
    // This counts only this part's output, while produced_ itself spans all parts, so matches may
    // reach back into earlier parts.
    result.minimumSize = uint32_t(produced_ - start);
    return result;
  }

 private:
  uint32_t random() { return random_(); }

  void WriteTables(GeneratedStream& result) {
    // The share is scaled to the 32-bit range: 0 never picks a multimedia block, and 1 picks one
    // on all but the largest draw.
    bool audio = random() < multimediaShare_ * 4294967295.0;
    bool keepOld = random() % 2;
    out_.Put(audio, 1);
    out_.Put(keepOld, 1);
    // Without keepOld the delta base is cleared, so each length is coded against zero.
    if (!keepOld) std::fill(old_.begin(), old_.end(), 0);
    std::vector<uint8_t> lengths;
    if (audio) {
      result.multimedia = true;
      channels_ = 1 + int(random() % 4);
      // A channel index left over from a block with more channels would be out of range.
      if (channel_ >= channels_) channel_ = 0;
      out_.Put(uint32_t(channels_ - 1), 2);
      for (int c = 0; c < channels_; ++c) {
        audioTables_[c].Set(RandomSubset(kAudio, 2, random_, {256}), random_, kAudio);
        lengths.insert(lengths.end(), audioTables_[c].lengths.begin(), audioTables_[c].lengths.end());
      }
    } else {
      // 269 makes later switches possible, and one random literal guarantees that EmitLz's
      // fallback finds a literal.
      main_.Set(RandomSubset(kMain, 2, random_, {269, int(random() % 256)}), random_, kMain);
      distance_.Set(RandomSubset(kDistance, 1, random_), random_, kDistance);
      repeat_.Set(RandomSubset(kRepeat, 1, random_), random_, kRepeat);
      lengths = main_.lengths;
      lengths.insert(lengths.end(), distance_.lengths.begin(), distance_.lengths.end());
      lengths.insert(lengths.end(), repeat_.lengths.begin(), repeat_.lengths.end());
    }
    audio_ = audio;
    // The lengths go through a 19-symbol code: 0..15 add to the previous table's length, 16 repeats the
    // last length, 17 and 18 write runs of zeros.
    Table lengthCode;
    std::vector<int> all(19);
    for (int i = 0; i < 19; ++i) all[i] = i;
    lengthCode.Set(all, random_, 19);
    // Each length-code length is written in 4 bits, and RandomLengths keeps them within 15.
    for (int i = 0; i < 19; ++i) out_.Put(lengthCode.lengths[i], 4);
    size_t i = 0;
    while (i < lengths.size()) {
      size_t run = 1;
      while (i + run < lengths.size() && lengths[i + run] == lengths[i]) ++run;
      // Forms are picked at random so decoders see each of them: 18 codes 11..138 zeros, 17 codes
      // 3..10 zeros, 16 repeats the previous length 3..6 times. Example: a run of 200 zeros may
      // become 18 with 127, covering 138 and leaving 62.
      if (lengths[i] == 0 && run >= 11 && random() % 2) {
        size_t n = std::min<size_t>(run, 138);
        lengthCode.Put(out_, 18);
        out_.Put(uint32_t(n - 11), 7);
        i += n;
      } else if (lengths[i] == 0 && run >= 3 && random() % 2) {
        size_t n = std::min<size_t>(run, 10);
        lengthCode.Put(out_, 17);
        out_.Put(uint32_t(n - 3), 3);
        i += n;
      } else if (i > 0 && lengths[i] == lengths[i - 1] && run >= 3 && random() % 2) {
        size_t n = std::min<size_t>(run, 6);
        lengthCode.Put(out_, 16);
        out_.Put(uint32_t(n - 3), 2);
        i += n;
      } else {
        // Delta modulo 16 against the previous table: an old length of 5 and a new one of 3 write
        // (3 - 5) & 15 = 14.
        lengthCode.Put(out_, (lengths[i] - old_[i]) & 15);
        ++i;
      }
    }
    // old_ holds 4 * 257 = 1028 lengths, enough for four multimedia tables and more than the 298 +
    // 48 + 28 = 374 LZ lengths.
    std::copy(lengths.begin(), lengths.end(), old_.begin());
  }

  // One LZ-block symbol whose distance stays inside what was produced so far.
  void EmitLz() {
    // There are at most eight draws; a draw is dropped when its match has no earlier distance or
    // would reach before the start of the output.
    for (int attempt = 0; attempt < 8; ++attempt) {
      int s = main_.used[random() % main_.used.size()];
      if (s < 256) {
        main_.Put(out_, s);
        ++produced_;
        return;
      }
      // 269 is a table switch, which only Run writes.
      if (s == 269) continue;
      if (s == 256) {
        // 256 repeats the last match, so one must already exist.
        if (lastDistance_ == 0) continue;
        main_.Put(out_, s);
        Copy(lastLength_, lastDistance_);
        return;
      }
      if (s < 261) {
        // The pointer has already moved past the newest entry, so 257 takes the most recent
        // distance and 260 the oldest.
        uint32_t d = oldDistances_[(oldPointer_ - (s - 256)) & 3];
        if (d == 0) continue;
        int slot = repeat_.used[random() % repeat_.used.size()];
        uint32_t extra = random() & ((1u << kLengthExtra[slot]) - 1);
        uint32_t length = kLengthBase[slot] + 2 + extra;
        // Longer distances lengthen the repeat: at d = 0x2000, slot 0 with no extra bits gives 0 +
        // 2 + 1 + 1 = 4.
        if (d >= 0x101) length += 1 + (d >= 0x2000) + (d >= 0x40000);
        main_.Put(out_, s);
        repeat_.Put(out_, slot);
        out_.Put(extra, kLengthExtra[slot]);
        Copy(length, d);
        return;
      }
      if (s < 270) {
        int slot = s - 261;
        uint32_t extra = random() & ((1u << kShortExtra[slot]) - 1);
        // Slot 2 with extra 5 gives distance 8 + 1 + 5 = 14; these matches always copy 2 bytes.
        uint32_t d = kShortBase[slot] + 1 + extra;
        if (d > produced_) continue;
        main_.Put(out_, s);
        out_.Put(extra, kShortExtra[slot]);
        Copy(2, d);
        return;
      }
      int slot = s - 270;
      int distanceSlot = distance_.used[random() % distance_.used.size()];
      uint32_t dExtra = kDistanceExtra[distanceSlot] ? random() & ((1u << kDistanceExtra[distanceSlot]) - 1) : 0;
      uint32_t d = DistanceBase(distanceSlot) + 1 + dExtra;
      if (d > produced_) continue;
      uint32_t lExtra = random() & ((1u << kLengthExtra[slot]) - 1);
      // Example: slot 0 at distance 0x3000 with no extra bits gives 3 + 1 = 4.
      uint32_t length = kLengthBase[slot] + 3 + lExtra + (d >= 0x2000) + (d >= 0x40000);
      // The bits go out in the order they are decoded: the length symbol and its extra bits, then
      // the distance symbol and its extra bits.
      main_.Put(out_, s);
      out_.Put(lExtra, kLengthExtra[slot]);
      distance_.Put(out_, distanceSlot);
      out_.Put(dExtra, kDistanceExtra[distanceSlot]);
      Copy(length, d);
      return;
    }
    // Nothing fitted: a literal from the table (one is always there).
    for (int s : main_.used)
      if (s < 256) {
        main_.Put(out_, s);
        ++produced_;
        return;
      }
  }

  void Copy(uint32_t length, uint32_t distance) {
    // Every copy, repeats and short matches included, enters the four-slot history and becomes the
    // match that symbol 256 repeats.
    lastDistance_ = oldDistances_[oldPointer_++ & 3] = distance;
    lastLength_ = length;
    produced_ += length;
  }

  std::mt19937 random_;
  double multimediaShare_;
  BitWriter out_;
  std::vector<uint8_t> old_ = std::vector<uint8_t>(kAudio * 4, 0);
  Table main_, distance_, repeat_, audioTables_[4];
  bool audio_ = false;
  int channels_ = 1, channel_ = 0;
  uint64_t produced_ = 0;
  uint32_t oldDistances_[4] = {};
  // Only its low two bits index oldDistances_, so wrapping is harmless.
  unsigned oldPointer_ = 0;
  uint32_t lastDistance_ = 0, lastLength_ = 0;
};

}  // namespace

GeneratedStream GenerateStream20(uint32_t seed, int symbols, double multimediaShare) {
  return Generator(seed, multimediaShare).Run(symbols);
}

std::vector<GeneratedStream> GenerateSolidStreams20(uint32_t seed, int parts, int symbolsEach, double multimediaShare) {
  Generator generator(seed, multimediaShare);
  std::vector<GeneratedStream> streams;
  for (int part = 0; part < parts; ++part) streams.push_back(generator.Run(symbolsEach, part == 0));
  return streams;
}

}  // namespace pack_test
