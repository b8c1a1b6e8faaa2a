/*
 * Turns a binary property list held in memory into a Value tree. parse() checks the header and
 * hands the buffer to a Parser, which reads the trailer first, since that says where the offset
 * table is and which object is the root, then descends from the root through object(), readArray()
 * and readDict(). Each reference goes through offsetOf() to a position in the file. Value count,
 * memory charge and error text are shared by the whole descent; a failure anywhere ends it, and
 * parse() returns nothing rather than a partial tree.
 */
#include "engine/data/BinaryPlistReader.hpp"

#include <climits>
#include <cstring>
#include <vector>

namespace eng {

namespace {

constexpr int kMaxDepth = 200;
constexpr std::size_t kMaxValues = 1000000;
// What the values built may take in memory, about. References let a small file
// name one large string many times, and each reference is a copy.
constexpr std::uint64_t kMaxBytes = std::uint64_t{64} << 20;
// A dictionary entry's share of its tree, beyond its key and value.
constexpr std::uint64_t kEntryBytes = 64;
constexpr std::size_t kTrailerSize = 32;

// Borrows the buffer, which must outlive it. Good for one run(), as the counters and error_ are
// not reset.
class Parser {
public:
    Parser(const std::uint8_t* data, std::size_t size) : d_(data), size_(size) {}

    std::optional<Value> run(std::string& error)
    {
        Value out;
        if (!readTrailer() || !object(top_, out, 0)) {
            error = error_;
            return std::nullopt;
        }
        return out;
    }

private:
    // Keeps the first reason, the one closest to the cause, and returns false so that callers can
    // write return fail(...).
    bool fail(std::string why)
    {
        if (error_.empty())
            error_ = std::move(why);
        return false;
    }

    // Counts n more bytes of what is built; false past the bound.
    bool charge(std::uint64_t n)
    {
        // n is tested first so that the subtraction cannot wrap; bytes_ itself stays at or below
        // kMaxBytes.
        if (n > kMaxBytes || bytes_ > kMaxBytes - n)
            return fail("it would take more than " + std::to_string(kMaxBytes >> 20) + " MB in memory");
        bytes_ += n;
        return true;
    }

    // Big-endian unsigned integer of n bytes (1..8) at pos.
    bool readUInt(std::size_t pos, std::size_t n, std::uint64_t& out)
    {
        // The subtraction is reached only once pos <= size_ holds, so it cannot wrap, while pos +
        // n might.
        if (n == 0 || n > 8 || pos > size_ || size_ - pos < n)
            return fail("integer outside the file");
        out = 0;
        for (std::size_t i = 0; i < n; ++i)
            out = (out << 8) | d_[pos + i];
        return true;
    }

    bool readTrailer()
    {
        // Room for 8 bytes of header and the 32 of the trailer. This also keeps the three reads
        // below inside the buffer, which is why their results are not looked at.
        if (size_ < 8 + kTrailerSize)
            return fail("binary property list too short");
        const std::size_t t = size_ - kTrailerSize;
        offsetSize_ = d_[t + 6];
        refSize_ = d_[t + 7];
        std::uint64_t count, top, table;
        readUInt(t + 8, 8, count);
        readUInt(t + 16, 8, top);
        readUInt(t + 24, 8, table);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8)
            return fail("bad integer sizes in the trailer");
        if (count == 0 || top >= count)
            return fail("bad object count in the trailer");
        // Dividing avoids an overflow of count * offsetSize_. A 42-byte file has t = 10; with
        // table = 9 and 1-byte offsets there is room for (10 - 9) / 1 = 1 object. The check also
        // keeps count, and so the size of inProgress_, below the file size.
        if (table < 8 || table >= t || (t - table) / offsetSize_ < count)
            return fail("offset table outside the file");
        count_ = count;
        top_ = top;
        table_ = static_cast<std::size_t>(table);
        inProgress_.assign(static_cast<std::size_t>(count), false);
        return true;
    }

    bool offsetOf(std::uint64_t ref, std::size_t& pos)
    {
        if (ref >= count_)
            return fail("reference to object " + std::to_string(ref) + " of " + std::to_string(count_));
        std::uint64_t off;
        if (!readUInt(table_ + static_cast<std::size_t>(ref) * offsetSize_, offsetSize_, off))
            return false;
        // Objects lie between the header and the offset table, so the marker byte at pos can be
        // read without another check.
        if (off < 8 || off >= table_)
            return fail("object " + std::to_string(ref) + " outside the object area");
        pos = static_cast<std::size_t>(off);
        return true;
    }

    // Length from the marker's low nibble, or from the integer that follows it.
    bool length(std::size_t& pos, std::uint8_t info, std::uint64_t& len)
    {
        // A nibble below 15 is the length itself. Otherwise an integer follows: 0x11 means 1 << 1
        // = 2 bytes, so the string start 0x5F 0x11 0x01 0x00 announces 256 characters, and pos
        // ends up on the first of them.
        if (info != 0x0F) {
            len = info;
            return true;
        }
        if (pos >= table_)
            return fail("length outside the object area");
        std::uint8_t m = d_[pos];
        if ((m >> 4) != 0x1 || (m & 0x0F) > 3)
            return fail("bad length marker");
        std::size_t n = std::size_t{1} << (m & 0x0F);
        if (!readUInt(pos + 1, n, len))
            return false;
        pos += 1 + n;
        return true;
    }

    // True when [pos, pos + n) lies inside the object area.
    bool span(std::size_t pos, std::uint64_t n)
    {
        // Compared by subtraction, as a huge n from the file could make pos + n wrap.
        if (pos > table_ || n > table_ - pos)
            return fail("object contents outside the object area");
        return true;
    }

    static void appendUtf8(std::string& s, std::uint32_t c)
    {
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    bool object(std::uint64_t ref, Value& out, int depth)
    {
        if (depth > kMaxDepth)
            return fail("nested more than " + std::to_string(kMaxDepth) + " levels deep");
        // Counts visits, not distinct objects: an object referenced three times is built and
        // counted three times.
        if (++values_ > kMaxValues)
            return fail("more than " + std::to_string(kMaxValues) + " values");
        if (!charge(sizeof(Value)))
            return false;
        std::size_t pos;
        if (!offsetOf(ref, pos))
            return false;
        const std::uint8_t marker = d_[pos++];
        const std::uint8_t info = marker & 0x0F;
        switch (marker >> 4) {
        case 0x0:
            if (marker == 0x08 || marker == 0x09) {
                out = Value(marker == 0x09);
                return true;
            }
            if (marker == 0x00) {
                out = Value();
                return true;
            }
            return fail("unknown marker");
        case 0x1: {
            if (info > 4)
                return fail("bad integer size");
            std::size_t n = std::size_t{1} << info;
            std::uint64_t u;
            // 16-byte integers: the low 8 bytes carry the value.
            if (!readUInt(pos + (n == 16 ? 8 : 0), n == 16 ? 8 : n, u))
                return false;
            // Only 8- and 16-byte integers are signed; shorter ones are unsigned, so one byte of
            // 0xFF is 255 while eight of them are -1. What does not fit an int becomes a double.
            if (n >= 8) {
                auto i = static_cast<std::int64_t>(u);
                out = (i >= INT_MIN && i <= INT_MAX) ? Value(static_cast<int>(i)) : Value(static_cast<double>(i));
            } else {
                out = u <= static_cast<std::uint64_t>(INT_MAX) ? Value(static_cast<int>(u)) : Value(static_cast<double>(u));
            }
            return true;
        }
        case 0x2:
        case 0x3: {
            // Dates share the code for reals: a date is an 8-byte real and comes out as a plain
            // double.
            if ((marker >> 4) == 0x3 && marker != 0x33)
                return fail("bad date marker");
            if (info != 2 && info != 3)
                return fail("bad real size");
            std::uint64_t u;
            if (!readUInt(pos, info == 2 ? 4 : 8, u))
                return false;
            if (info == 2) {
                std::uint32_t w = static_cast<std::uint32_t>(u);
                float f;
                std::memcpy(&f, &w, sizeof f);
                out = Value(static_cast<double>(f));
            } else {
                double dd;
                std::memcpy(&dd, &u, sizeof dd);
                out = Value(dd);
            }
            return true;
        }
        case 0x4:
        case 0x5: {
            std::uint64_t len;
            if (!length(pos, info, len) || !span(pos, len) || !charge(len))
                return false;
            out = Value(std::string(reinterpret_cast<const char*>(d_ + pos), static_cast<std::size_t>(len)));
            return true;
        }
        case 0x6: {
            // Counts UTF-16 units of two bytes. Bounding it by table_ / 2 first keeps chars * 2
            // and chars * 3 from overflowing.
            std::uint64_t chars;
            // Up to three bytes of UTF-8 for each UTF-16 unit.
            if (!length(pos, info, chars) || chars > table_ / 2 || !span(pos, chars * 2) || !charge(chars * 3))
                return false;
            std::string s;
            for (std::uint64_t i = 0; i < chars; ++i) {
                std::uint32_t c = (std::uint32_t{d_[pos + 2 * i]} << 8) | d_[pos + 2 * i + 1];
                if (c >= 0xD800 && c < 0xDC00 && i + 1 < chars) {
                    std::uint32_t lo = (std::uint32_t{d_[pos + 2 * i + 2]} << 8) | d_[pos + 2 * i + 3];
                    if (lo >= 0xDC00 && lo < 0xE000) {
                        // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra
                        // ++i skips the second unit.
                        c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                        ++i;
                    } else {
                        // Only this unit is replaced; the one after it is decoded on its own in
                        // the next round.
                        c = 0xFFFD;
                    }
                } else if (c >= 0xD800 && c < 0xE000) {
                    c = 0xFFFD;  // unpaired surrogate
                }
                appendUtf8(s, c);
            }
            out = Value(std::move(s));
            return true;
        }
        case 0x8: {
            std::uint64_t u;
            // The nibble holds the byte count minus one; readUInt() refuses counts above 8.
            if (!readUInt(pos, std::size_t{info} + 1, u))
                return false;
            out = u <= static_cast<std::uint64_t>(INT_MAX) ? Value(static_cast<int>(u)) : Value(static_cast<double>(u));
            return true;
        }
        case 0xA:
        case 0xD: {
            const bool dict = (marker >> 4) == 0xD;
            std::uint64_t n;
            if (!length(pos, info, n))
                return false;
            // n * 2 may wrap for a huge n, but the n > table_ test rejects that before refs is
            // used.
            const std::uint64_t refs = dict ? n * 2 : n;
            if (n > table_ || !span(pos, refs * refSize_) || !charge(dict ? n * kEntryBytes : 0))
                return false;
            const auto self = static_cast<std::size_t>(ref);
            // The marks cover the containers on the path from the root to here. Two siblings may
            // share an object, as its mark is gone by the second visit; an object met inside
            // itself is refused.
            if (inProgress_[self])
                return fail("object " + std::to_string(ref) + " contains itself");
            inProgress_[self] = true;
            bool ok = dict ? readDict(pos, n, out, depth) : readArray(pos, n, out, depth);
            inProgress_[self] = false;
            return ok;
        }
        default:
            return fail("unknown marker");
        }
    }

    bool readArray(std::size_t pos, std::uint64_t n, Value& out, int depth)
    {
        ValueVector vec;
        vec.reserve(static_cast<std::size_t>(n));
        for (std::uint64_t i = 0; i < n; ++i) {
            std::uint64_t r;
            Value v;
            if (!readUInt(pos + static_cast<std::size_t>(i) * refSize_, refSize_, r) || !object(r, v, depth + 1))
                return false;
            vec.push_back(std::move(v));
        }
        out = Value(std::move(vec));
        return true;
    }

    bool readDict(std::size_t pos, std::uint64_t n, Value& out, int depth)
    {
        ValueMap map;
        for (std::uint64_t i = 0; i < n; ++i) {
            std::uint64_t kr, vr;
            // All key references come first, then all value references: with n = 3, entry 1 uses
            // slots 1 and 4.
            if (!readUInt(pos + static_cast<std::size_t>(i) * refSize_, refSize_, kr) ||
                !readUInt(pos + static_cast<std::size_t>(n + i) * refSize_, refSize_, vr))
                return false;
            Value key;
            if (!object(kr, key, depth + 1))
                return false;
            if (key.getType() != Value::Type::String)
                return fail("dictionary key is not a string");
            Value v;
            if (!object(vr, v, depth + 1)) {
                // Set directly, since fail() would keep the old text. Each level puts its key in
                // front, giving key "a": key "b": reason.
                error_ = "key \"" + key.asString() + "\": " + error_;
                return false;
            }
            // With a repeated key the last entry wins.
            map[key.asString()] = std::move(v);
        }
        out = Value(std::move(map));
        return true;
    }

    const std::uint8_t* d_;
    std::size_t size_;
    std::size_t offsetSize_ = 0;
    std::size_t refSize_ = 0;
    std::uint64_t count_ = 0;
    std::uint64_t top_ = 0;
    // Start of the offset table, and so the end of the object area.
    std::size_t table_ = 0;
    std::size_t values_ = 0;
    std::uint64_t bytes_ = 0;
    std::vector<bool> inProgress_;
    std::string error_;
};

} // namespace

bool BinaryPlistReader::looksBinary(const std::uint8_t* data, std::size_t size)
{
    return size >= 6 && std::memcmp(data, "bplist", 6) == 0;
}

std::optional<Value> BinaryPlistReader::parse(const std::uint8_t* data, std::size_t size, std::string& error)
{
    if (size < 8 || std::memcmp(data, "bplist00", 8) != 0) {
        error = "unsupported binary property list version";
        return std::nullopt;
    }
    auto v = Parser(data, size).run(error);
    if (!v)
        error = "not a valid binary property list: " + error;
    return v;
}

} // namespace eng
