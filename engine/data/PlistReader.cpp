/*
 * Turns property-list bytes into a Value. parse() checks the size, hands binary input to
 * BinaryPlistReader and lets libplist build a node tree from anything else, which convert() then
 * copies recursively. The tree is freed when parse() returns, so the result must own copies of all
 * text and data. The first failure stops the whole conversion; no partial document is returned.
 */
#include "engine/data/PlistReader.hpp"

#include "engine/data/BinaryPlistReader.hpp"

#include <plist/plist.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace eng {

namespace {

// Deeper documents are refused rather than risking the stack; real data files
// nest three levels at most.
constexpr int kMaxDepth = 200;

// plist_t is a void pointer, hence the cast. plist_free releases a whole tree, so only the root is
// owned; the child nodes used in convert() are borrowed.
struct PlistFree {
    void operator()(void* p) const { plist_free(static_cast<plist_t>(p)); }
};

// Sets out only on success and error only on failure.
bool convert(plist_t node, Value& out, int depth, std::string& error)
{
    // The root has depth 0, so a node at depth 200 is still accepted and one at 201 is refused.
    if (depth > kMaxDepth) {
        error = "nested more than " + std::to_string(kMaxDepth) + " levels deep";
        return false;
    }
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t b = 0;
        plist_get_bool_val(node, &b);
        out = Value(b != 0);
        return true;
    }
    case PLIST_UINT: {
        std::uint64_t u = 0;
        plist_get_uint_val(node, &u);
        // Negative integers are stored in two's complement.
        auto i = static_cast<std::int64_t>(u);
        // A stored 3000000000 is above INT_MAX (2147483647) and becomes the double 3000000000.0;
        // -5 fits and stays an int.
        if (i >= INT_MIN && i <= INT_MAX)
            out = Value(static_cast<int>(i));
        else
            out = Value(static_cast<double>(i));
        return true;
    }
    case PLIST_UID: {
        std::uint64_t u = 0;
        plist_get_uid_val(node, &u);
        out = u <= static_cast<std::uint64_t>(INT_MAX) ? Value(static_cast<int>(u)) : Value(static_cast<double>(u));
        return true;
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        out = Value(d);
        return true;
    }
    case PLIST_DATE: {
        std::int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        // 10 seconds and 500000 microseconds give 10.5.
        out = Value(static_cast<double>(sec) + static_cast<double>(usec) / 1e6);
        return true;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        std::uint64_t len = 0;
        const char* p = plist_get_string_ptr(node, &len);
        // The pointer belongs to the node, so the text is copied. Passing the length keeps zero
        // bytes inside it; a null pointer reads as empty text.
        out = Value(p ? std::string(p, static_cast<std::size_t>(len)) : std::string());
        return true;
    }
    case PLIST_DATA: {
        std::uint64_t len = 0;
        const char* p = plist_get_data_ptr(node, &len);
        out = Value(p ? std::string(p, static_cast<std::size_t>(len)) : std::string());
        return true;
    }
    case PLIST_ARRAY: {
        ValueVector vec;
        std::uint32_t n = plist_array_get_size(node);
        vec.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            plist_t item = plist_array_get_item(node, i);
            if (!item) {
                error = "array element " + std::to_string(i) + " is missing";
                return false;
            }
            Value v;
            if (!convert(item, v, depth + 1, error))
                return false;
            vec.push_back(std::move(v));
        }
        out = Value(std::move(vec));
        return true;
    }
    case PLIST_DICT: {
        ValueMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        // Failures leave the loop by break instead of returning, so that the iterator is freed
        // below. Each key is libplist's allocation too and is freed as soon as it is copied.
        bool ok = true;
        while (it) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, it, &key, &item);
            if (!item) {
                std::free(key);
                break;
            }
            std::string k = key ? key : "";
            std::free(key);
            Value v;
            if (!convert(item, v, depth + 1, error)) {
                // Each dictionary level puts its key in front, so the message reads as a path from
                // the root: key "a": key "b": element of unknown type. Array levels add nothing.
                error = "key \"" + k + "\": " + error;
                ok = false;
                break;
            }
            // A later duplicate key wins, as in the file's reading order.
            map[std::move(k)] = std::move(v);
        }
        std::free(it);
        if (!ok)
            return false;
        out = Value(std::move(map));
        return true;
    }
    // One unknown element fails the document instead of being skipped.
    default:
        error = "element of unknown type";
        return false;
    }
}

} // namespace

std::optional<Value> PlistReader::parse(const std::uint8_t* data, std::size_t size, std::string* error)
{
    std::string reason;
    // Lets callers pass a null error pointer when they do not want the reason.
    auto fail = [&](std::string r) -> std::optional<Value> {
        if (error)
            *error = std::move(r);
        return std::nullopt;
    };
    if (size == 0)
        return fail("empty file");
    // libplist takes a 32-bit length, so the cast below would cut a larger size. The limit holds
    // for binary input too.
    if (size > UINT32_MAX)
        return fail("file too large");
    if (BinaryPlistReader::looksBinary(data, size)) {
        auto v = BinaryPlistReader::parse(data, size, reason);
        if (!v)
            return fail(reason);
        return v;
    }
    plist_t root = nullptr;
    plist_from_xml(reinterpret_cast<const char*>(data), static_cast<std::uint32_t>(size), &root);
    // Takes ownership before the checks, so every return frees the tree. A null root is fine, as
    // unique_ptr does not call its deleter for null.
    std::unique_ptr<void, PlistFree> owner(root);
    if (!root)
        return fail("not a valid XML property list");
    Value out;
    if (!convert(root, out, 0, reason))
        return fail(reason);
    return out;
}

} // namespace eng
