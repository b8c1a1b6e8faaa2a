/*
 * Each name goes into a map that holds its found flag and, on first sight, into a list that keeps
 * the order, so writeTo can walk the list and find a flag for each name.
 */
#include "ResourceLog.hpp"

#include "engine/base/Log.hpp"
#include "engine/data/AtomicFile.hpp"

void ResourceLog::record(const std::string& name, bool found)
{
    auto [it, added] = found_.emplace(name, found);
    // A repeated name adds no second line, and its flag can only turn from missing to found, not
    // back.
    if (added)
        names_.push_back(name);
    else
        it->second = it->second || found;
}

bool ResourceLog::writeTo(const std::string& path) const
{
    std::string text;
    for (const std::string& n : names_)
        text += n + (found_.at(n) ? "\tfound\n" : "\tmissing\n");
    std::string error;
    if (!eng::AtomicFile::write(path, text, &error)) {
        eng::Log::error("desktop", path + ": cannot write the resource log: " + error);
        return false;
    }
    return true;
}
