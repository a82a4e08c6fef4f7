// Inflating zlib and gzip data (RFC 1950, 1951, 1952): what particle files'
// embedded pictures are packed with. Our own, small and table-free, so the
// engine needs no compression library on any platform; the pictures it
// unpacks are a few kilobytes, where speed does not matter. Both wrappers'
// checksums are checked (the gzip header's too); broken, truncated or
// oversized data gives false, exactly where zlib would refuse it (a
// differential fuzz target holds the two readers to that).
#include "engine/assets/Plist.h"

#include <cstdint>
#include <cstring>

namespace eng {

namespace {

constexpr int kMaxBits = 15; // the longest Huffman code deflate allows
constexpr int kLitLenCodes = 288;
constexpr int kDistCodes = 30;

// A canonical Huffman code: how many codes of each length, and the symbols
// in code order.
struct Huffman {
    uint16_t count[kMaxBits + 1] = {};
    uint16_t symbol[kLitLenCodes] = {};
};

class Inflater {
public:
    Inflater(const uint8_t* in, size_t n, std::string& out, size_t maxOut) : in_(in), n_(n), out_(out), maxOut_(maxOut)
    {}

    size_t position() const { return pos_; }

    // One whole deflate stream; false when the data is broken or too large.
    bool run()
    {
        bool last = false;
        while (!last) {
            int head = bits(3);
            if (head < 0) return false;
            last = (head & 1) != 0;
            const int type = head >> 1;
            bool ok = false;
            if (type == 0) ok = stored();
            else if (type == 1) ok = fixed();
            else if (type == 2) ok = dynamic();
            if (!ok) return false;
        }
        return true;
    }

private:
    // `need` bits, least significant first; -1 past the end of the input.
    int bits(int need)
    {
        uint32_t v = bitBuf_;
        while (bitCount_ < need) {
            if (pos_ >= n_) return -1;
            v |= (uint32_t)in_[pos_++] << bitCount_;
            bitCount_ += 8;
        }
        bitBuf_ = v >> need;
        bitCount_ -= need;
        return (int)(v & ((1u << need) - 1));
    }

    bool put(uint8_t b)
    {
        if (out_.size() >= maxOut_) return false;
        out_ += (char)b;
        return true;
    }

    bool stored()
    {
        bitBuf_ = 0; // to the next byte boundary
        bitCount_ = 0;
        if (n_ - pos_ < 4) return false;
        const unsigned len = in_[pos_] | (in_[pos_ + 1] << 8);
        const unsigned nlen = in_[pos_ + 2] | (in_[pos_ + 3] << 8);
        pos_ += 4;
        if (len != (~nlen & 0xffffu) || n_ - pos_ < len || out_.size() + len > maxOut_) return false;
        out_.append((const char*)in_ + pos_, len);
        pos_ += len;
        return true;
    }

    // What a code is for decides which incomplete sets it may be: the code
    // of the code lengths must be complete; a literal/length or distance code
    // may leave room only when it is a single one-bit code. Stricter or
    // looser than that, streams zlib refuses would be read here (and the
    // other way round), so the two readers agree on every stream.
    enum class Use { CodeLengths, Symbols, Fixed };

    // Builds a code from symbol lengths; false for an over-subscribed set or
    // an incomplete one its use does not allow.
    static bool build(Huffman& h, const uint8_t* lengths, int n, Use use)
    {
        std::memset(h.count, 0, sizeof h.count);
        for (int s = 0; s < n; ++s) ++h.count[lengths[s]];
        if (h.count[0] == n) return true; // no codes: any use of it fails in decode
        int left = 1, longest = 0;
        for (int len = 1; len <= kMaxBits; ++len) {
            left = left * 2 - h.count[len];
            if (left < 0) return false;
            if (h.count[len]) longest = len;
        }
        if (left > 0 && use != Use::Fixed && (use == Use::CodeLengths || longest != 1)) return false;
        uint16_t offs[kMaxBits + 2] = {};
        for (int len = 1; len <= kMaxBits; ++len) offs[len + 1] = (uint16_t)(offs[len] + h.count[len]);
        for (int s = 0; s < n; ++s)
            if (lengths[s]) h.symbol[offs[lengths[s]]++] = (uint16_t)s;
        return true;
    }

    // The next symbol of `h`, one bit at a time; -1 on a bad or missing code.
    int decode(const Huffman& h)
    {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len <= kMaxBits; ++len) {
            const int b = bits(1);
            if (b < 0) return -1;
            code |= b;
            const int count = h.count[len];
            if (code - first < count) return h.symbol[index + (code - first)];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

    bool codes(const Huffman& lit, const Huffman& dist)
    {
        static const uint16_t kLenBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const uint8_t kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static const uint16_t kDistBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                               33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static const uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        while (true) {
            int sym = decode(lit);
            if (sym < 0) return false;
            if (sym < 256) {
                if (!put((uint8_t)sym)) return false;
                continue;
            }
            if (sym == 256) return true;
            sym -= 257;
            if (sym >= 29) return false;
            int extra = bits(kLenExtra[sym]);
            if (extra < 0) return false;
            const size_t len = kLenBase[sym] + (size_t)extra;
            const int d = decode(dist);
            if (d < 0 || d >= kDistCodes) return false;
            extra = bits(kDistExtra[d]);
            if (extra < 0) return false;
            const size_t back = kDistBase[d] + (size_t)extra;
            if (back > out_.size() || out_.size() + len > maxOut_) return false;
            // Byte by byte: a copy may overlap what it is writing.
            size_t from = out_.size() - back;
            for (size_t i = 0; i < len; ++i) out_ += out_[from + i];
        }
    }

    bool fixed()
    {
        static Huffman lit, dist;
        static bool made = false;
        if (!made) {
            uint8_t l[kLitLenCodes];
            int s = 0;
            for (; s < 144; ++s) l[s] = 8;
            for (; s < 256; ++s) l[s] = 9;
            for (; s < 280; ++s) l[s] = 7;
            for (; s < kLitLenCodes; ++s) l[s] = 8;
            build(lit, l, kLitLenCodes, Use::Fixed);
            uint8_t d[kDistCodes];
            std::memset(d, 5, sizeof d);
            build(dist, d, kDistCodes, Use::Fixed); // 30 and 31 stay unused
            made = true;
        }
        return codes(lit, dist);
    }

    bool dynamic()
    {
        const int nlen = bits(5), ndist = bits(5), ncode = bits(4);
        if (nlen < 0 || ndist < 0 || ncode < 0) return false;
        const int litCount = nlen + 257, distCount = ndist + 1;
        if (litCount > 286 || distCount > kDistCodes) return false;
        static const uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        uint8_t lengths[kLitLenCodes + kDistCodes] = {};
        for (int i = 0; i < ncode + 4; ++i) {
            const int b = bits(3);
            if (b < 0) return false;
            lengths[kOrder[i]] = (uint8_t)b;
        }
        Huffman lencode;
        if (!build(lencode, lengths, 19, Use::CodeLengths)) return false;
        int i = 0;
        while (i < litCount + distCount) {
            int sym = decode(lencode);
            if (sym < 0) return false;
            if (sym < 16) {
                lengths[i++] = (uint8_t)sym;
                continue;
            }
            uint8_t value = 0;
            int repeat = 0;
            if (sym == 16) {
                if (i == 0) return false; // nothing to repeat
                value = lengths[i - 1];
                repeat = bits(2);
                if (repeat >= 0) repeat += 3;
            } else if (sym == 17) {
                repeat = bits(3);
                if (repeat >= 0) repeat += 3;
            } else {
                repeat = bits(7);
                if (repeat >= 0) repeat += 11;
            }
            if (repeat < 0 || i + repeat > litCount + distCount) return false;
            while (repeat--) lengths[i++] = value;
        }
        if (lengths[256] == 0) return false; // no end-of-block code
        Huffman lit, dist;
        if (!build(lit, lengths, litCount, Use::Symbols) || !build(dist, lengths + litCount, distCount, Use::Symbols))
            return false;
        return codes(lit, dist);
    }

    const uint8_t* in_;
    size_t n_;
    size_t pos_ = 0;
    uint32_t bitBuf_ = 0;
    int bitCount_ = 0;
    std::string& out_;
    size_t maxOut_;
};

uint32_t adler32(const std::string& s)
{
    uint32_t a = 1, b = 0;
    for (unsigned char c : s) {
        a = (a + c) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

uint32_t crc32(const uint8_t* p, size_t n)
{
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t v = 0; v < 256; ++v) {
            uint32_t c = v;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[v] = c;
        }
        made = true;
    }
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t crc32(const std::string& s) { return crc32((const uint8_t*)s.data(), s.size()); }

uint32_t be32(const uint8_t* p)
{
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3];
}
uint32_t le32(const uint8_t* p)
{
    return ((uint32_t)p[3] << 24) | ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0];
}

// Where the deflate data of a gzip member starts, past its optional fields;
// 0 when the header is broken.
size_t gzipHeader(const uint8_t* p, size_t n)
{
    if (n < 18 || p[2] != 8) return 0;
    const uint8_t flags = p[3];
    if (flags & 0xE0) return 0; // reserved bits
    size_t at = 10;
    if (flags & 4) { // extra field
        if (n - at < 2) return 0;
        at += 2 + (size_t)(p[at] | (p[at + 1] << 8));
    }
    for (uint8_t bit : {8, 16}) { // file name, comment: zero-terminated
        if (!(flags & bit)) continue;
        while (at < n && p[at]) ++at;
        ++at;
    }
    if (flags & 2) { // the low half of the CRC-32 of the header before it
        if (at >= n || n - at < 2) return 0;
        if ((uint32_t)(p[at] | (p[at + 1] << 8)) != (crc32(p, at) & 0xffffu)) return 0;
        at += 2;
    }
    return at < n ? at : 0;
}

} // namespace

bool gunzipOrInflate(const std::string& in, std::string& out, size_t maxOut)
{
    out.clear();
    const uint8_t* p = (const uint8_t*)in.data();
    const size_t n = in.size();
    bool ok = false;
    if (n >= 2 && p[0] == 0x1f && p[1] == 0x8b) {
        const size_t start = gzipHeader(p, n);
        if (start) {
            Inflater inf(p + start, n - start, out, maxOut);
            ok = inf.run();
            const size_t tail = start + inf.position();
            ok = ok && n - tail >= 8 && le32(p + tail) == crc32(out) && le32(p + tail + 4) == (uint32_t)out.size();
        }
    } else if (n >= 2 && (p[0] & 0x0f) == 8 && (p[0] >> 4) <= 7 && ((p[0] << 8) | p[1]) % 31 == 0 && !(p[1] & 0x20)) {
        // zlib: deflate with a window of at most 32 KiB, no preset dictionary.
        Inflater inf(p + 2, n - 2, out, maxOut);
        ok = inf.run();
        const size_t tail = 2 + inf.position();
        ok = ok && n - tail >= 4 && be32(p + tail) == adler32(out);
    }
    if (!ok) out.clear();
    return ok;
}

} // namespace eng
