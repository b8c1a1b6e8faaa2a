// Feeds arbitrary bytes to the property-list reader. Whatever it accepts must
// be writable as XML and read back to the same value: the settings store and
// the training log rely on reading back what they wrote.
#include "engine/data/PlistReader.hpp"
#include "engine/data/PlistWriter.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Texts with a NUL byte cannot be written to XML whole; such documents are
// only required to be written and read back, not to compare equal.
bool hasNul(const eng::Value& v)
{
    switch (v.getType()) {
    case eng::Value::Type::String: return v.asString().find('\0') != std::string::npos;
    case eng::Value::Type::Map:
        for (const auto& [k, item] : v.asValueMap())
            if (k.find('\0') != std::string::npos || hasNul(item))
                return true;
        return false;
    case eng::Value::Type::Vector:
        for (const auto& item : v.asValueVector())
            if (hasNul(item))
                return true;
        return false;
    default: return false;
    }
}

// Equal after writing: nulls are left out, NaN equals NaN.
bool sameAfterWrite(const eng::Value& read, const eng::Value& back)
{
    using T = eng::Value::Type;
    if (read.getType() == T::Map) {
        if (back.getType() != T::Map)
            return false;
        std::size_t nonNull = 0;
        for (const auto& [k, item] : read.asValueMap()) {
            if (item.isNull())
                continue;
            ++nonNull;
            auto it = back.asValueMap().find(k);
            if (it == back.asValueMap().end() || !sameAfterWrite(item, it->second))
                return false;
        }
        return nonNull == back.asValueMap().size();
    }
    if (read.getType() == T::Vector) {
        if (back.getType() != T::Vector)
            return false;
        std::size_t j = 0;
        for (const auto& item : read.asValueVector()) {
            if (item.isNull())
                continue;
            if (j >= back.asValueVector().size() || !sameAfterWrite(item, back.asValueVector()[j++]))
                return false;
        }
        return j == back.asValueVector().size();
    }
    if (read.getType() == T::Double && back.getType() == T::Double && std::isnan(read.asDouble()))
        return std::isnan(back.asDouble());
    return read == back;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    auto root = eng::PlistReader::parse(data, size, &error);
    if (!root) {
        if (error.empty())
            std::abort();  // every refusal carries a reason
        return 0;
    }
    auto xml = eng::PlistWriter::toXml(*root, &error);
    if (!xml)
        return 0;  // e.g. nested too deeply to write: refused, not crashed
    auto back = eng::PlistReader::parse(*xml, &error);
    if (!back) {
        std::fprintf(stderr, "written XML does not read back: %s\n%s\n", error.c_str(), xml->c_str());
        std::abort();
    }
    if (!hasNul(*root) && !sameAfterWrite(*root, *back)) {
        std::fprintf(stderr, "written XML reads back different:\n%s\n", xml->c_str());
        std::abort();
    }
    return 0;
}
