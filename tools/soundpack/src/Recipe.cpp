/*
 * Splits a recipe into its type word and a map of key=value strings, and turns those strings into
 * numbers or lists when a caller asks. One position moves left to right through the source, and
 * the lookups read the map it filled. A missing key is no error here: the caller gets its fallback
 * or an empty list.
 */
#include "Recipe.hpp"

#include <cstdlib>
#include <sstream>

bool Recipe::parse(const std::string& source, Recipe& out, std::string& error)
{
    out = Recipe();
    out.source_ = source;
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < source.size() && (source[pos] == ' ' || source[pos] == '\t'))
            ++pos;
    };
    skipBlanks();
    const std::size_t typeEnd = source.find_first_of(" \t", pos);
    out.type_ = source.substr(pos, typeEnd == std::string::npos ? std::string::npos : typeEnd - pos);
    if (out.type_.empty()) {
        error = "empty recipe";
        return false;
    }
    pos = typeEnd == std::string::npos ? source.size() : typeEnd;
    // Each round starts at the blank or the end left by the one before: "blip f=800 seed=2" stores
    // f, then seed, then stops.
    while (true) {
        skipBlanks();
        if (pos >= source.size())
            break;
        const std::size_t eq = source.find('=', pos);
        const std::size_t blank = source.find_first_of(" \t", pos);
        // A blank before the next '=' means that '=' belongs to a later word: in "blip f g=1" the
        // f is refused.
        if (eq == std::string::npos || (blank != std::string::npos && blank < eq)) {
            error = "setting without '=' at \"" + source.substr(pos) + "\"";
            return false;
        }
        const std::string key = source.substr(pos, eq - pos);
        if (key == "text") {
            // Blanks and further '=' signs stay in the value, so a setting placed after text=
            // becomes part of the text.
            out.values_[key] = source.substr(eq + 1);
            break;
        }
        const std::size_t end = source.find_first_of(" \t", eq);
        out.values_[key] = source.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        pos = end == std::string::npos ? source.size() : end;
    }
    return true;
}

double Recipe::number(const std::string& key, double fallback) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return fallback;
    return std::strtod(it->second.c_str(), nullptr);
}

std::string Recipe::text(const std::string& key, const std::string& fallback) const
{
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

std::vector<double> Recipe::numbers(const std::string& key) const
{
    std::vector<double> out;
    auto it = values_.find(key);
    if (it == values_.end())
        return out;
    std::stringstream in(it->second);
    std::string item;
    // Empty items are skipped and hold no place: "1,,2" gives two numbers.
    while (std::getline(in, item, ','))
        if (!item.empty())
            out.push_back(std::strtod(item.c_str(), nullptr));
    return out;
}
