/*
 * Writes a Value as XML in two steps: build() makes a matching libplist tree recursively, then
 * toXml() prints it and copies the text. A null node alone is no failure, since a null value gives
 * one too. The error text, empty until something fails, tells them apart, so it is checked first.
 * Attached nodes belong to their parent, and freeing the root frees them all.
 */
#include "engine/data/PlistWriter.hpp"

#include <plist/plist.h>

#include <cstdint>
#include <memory>

namespace eng {

namespace {

// The same limit as in PlistReader, so nesting accepted here is not refused there.
constexpr int kMaxDepth = 200;

struct PlistFree {
    void operator()(void* p) const { plist_free(static_cast<plist_t>(p)); }
};

// A new node for v, or null for a null value; error set when v cannot be written.
plist_t build(const Value& v, int depth, std::string& error)
{
    if (depth > kMaxDepth) {
        error = "nested more than " + std::to_string(kMaxDepth) + " levels deep";
        return nullptr;
    }
    switch (v.getType()) {
    case Value::Type::Null: return nullptr;
    case Value::Type::Boolean: return plist_new_bool(v.asBool() ? 1 : 0);
    case Value::Type::Integer:
        return plist_new_uint(static_cast<std::uint64_t>(static_cast<std::int64_t>(v.asInt())));
    case Value::Type::Float:
    case Value::Type::Double: return plist_new_real(v.asDouble());
    case Value::Type::String: return plist_new_string(v.asString().c_str());
    case Value::Type::Vector: {
        plist_t arr = plist_new_array();
        for (const Value& item : v.asValueVector()) {
            plist_t n = build(item, depth + 1, error);
            // Frees the items attached so far together with the array.
            if (!error.empty()) {
                plist_free(arr);
                return nullptr;
            }
            // Skipping a null moves later items up: {1, null, 3} is written as two elements.
            if (n)
                plist_array_append_item(arr, n);
        }
        return arr;
    }
    case Value::Type::Map: {
        plist_t dict = plist_new_dict();
        for (const auto& [key, item] : v.asValueMap()) {
            plist_t n = build(item, depth + 1, error);
            if (!error.empty()) {
                plist_free(dict);
                return nullptr;
            }
            // The key of a null value is left out as well, so it reads back as absent.
            if (n)
                plist_dict_set_item(dict, key.c_str(), n);
        }
        return dict;
    }
    }
    return nullptr;
}

} // namespace

std::optional<std::string> PlistWriter::toXml(const Value& root, std::string* error)
{
    std::string reason;
    plist_t node = build(root, 0, reason);
    std::unique_ptr<void, PlistFree> owner(node);
    // No reason together with no node can only mean a null root.
    if (!reason.empty() || !node) {
        if (error)
            *error = reason.empty() ? "nothing to write (null root)" : reason;
        return std::nullopt;
    }
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    if (!xml) {
        if (error)
            *error = "could not produce XML";
        return std::nullopt;
    }
    // Copied because the buffer is libplist's and must go back through plist_to_xml_free.
    std::string out(xml, length);
    plist_to_xml_free(xml);
    return out;
}

std::optional<std::string> PlistWriter::toXml(const ValueMap& root, std::string* error)
{
    return toXml(Value(root), error);
}

} // namespace eng
