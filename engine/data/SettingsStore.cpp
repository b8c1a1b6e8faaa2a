/*
 * Holds the settings in one map that is filled from the property list by the first lookup or set
 * and written back whole by a flush. Getters test the stored type before converting, so a value
 * that does not fit gives the caller's default. Setters mark the store dirty, and the flush at a
 * frame's end clears that mark once the write succeeds. Loading also decides whether this run may
 * save over the file at all, and each later flush obeys that decision.
 */
#include "engine/data/SettingsStore.hpp"

#include "engine/base/EventTrace.hpp"

#include "engine/base/Log.hpp"
#include "engine/data/AtomicFile.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/PlistReader.hpp"
#include "engine/data/PlistWriter.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace eng {

namespace {

constexpr const char* kTag = "SettingsStore";

// True when the text, but for surrounding blanks, is one decimal number.
bool numberText(const std::string& s, double* out)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const char* b = s.data();
    const char* e = s.data() + s.size();
    while (b < e && blank(*b))
        ++b;
    while (e > b && blank(e[-1]))
        --e;
    // std::from_chars accepts no leading plus, so it is skipped here: " +12 " is trimmed to "+12",
    // then read as 12.
    if (b < e && *b == '+')
        ++b;
    if (b == e)
        return false;
    double d = 0;
    // from_chars ignores the locale, so "1.5" reads the same everywhere. It must also stop exactly
    // at the end: "12px" stops at the p and is refused, as is "1e999", which is out of range for a
    // double.
    auto r = std::from_chars(b, e, d, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != e)
        return false;
    *out = d;
    return true;
}

// Numbers, bools and number texts can be read as numbers; nothing else.
bool readableAsNumber(const Value& v)
{
    switch (v.getType()) {
    case Value::Type::Boolean:
    case Value::Type::Integer:
    case Value::Type::Float:
    case Value::Type::Double: return true;
    case Value::Type::String: {
        double d;
        return numberText(v.asString(), &d);
    }
    default: return false;
    }
}

bool exists(const std::string& path)
{
    // lstat does not follow links, so a dangling link counts as a taken name; rename() would
    // replace it.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

// Owns the one store. Replacing or resetting it ends the life of references handed out by
// getInstance().
std::unique_ptr<SettingsStore>& SettingsStore::slot()
{
    static std::unique_ptr<SettingsStore> instance;
    return instance;
}

SettingsStore& SettingsStore::getInstance()
{
    auto& s = slot();
    if (!s)
        s.reset(new SettingsStore(FileUtils::getInstance().getWritablePath() + "settings.plist"));
    return *s;
}

void SettingsStore::reset()
{
    slot().reset();
}

bool SettingsStore::flushIfOpen()
{
    auto& s = slot();
    // The director writes a queued file only when this is false, which keeps a frame to one
    // durable write.
    return s && s->flush();
}

void SettingsStore::resetForTests(const std::string& filePath)
{
    slot().reset(new SettingsStore(filePath));
}

// Touches no disk; the file is opened by the first lookup or set.
SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {}

void SettingsStore::load() const
{
    if (loaded_)
        return;
    // Set before any reading, so a failed load is not repeated and cannot clear values set later.
    loaded_ = true;
    values_.clear();

    // No write runs while the store opens, so these were left by writes a crash cut short.
    if (const int stale = AtomicFile::removeStaleTemporaries(path_); stale > 0)
        Log::warning(kTag, "removed " + std::to_string(stale) + " unfinished temporary file" +
                               (stale == 1 ? "" : "s") + " of " + path_);

    std::FILE* f = std::fopen(path_.c_str(), "rb");
    // Only a file that does not exist counts as a first start; any other error, such as denied
    // permission, goes on to protect the file below.
    if (!f && errno == ENOENT)
        return; // first start
    std::string unreadable;
    std::string bytes;
    if (f) {
        char buf[16384];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            bytes.append(buf, n);
        // fread gives 0 both at the end of the file and on an error; without this check a
        // half-read file would be parsed as if complete.
        if (std::ferror(f))
            unreadable = std::string("it cannot be read: ") + std::strerror(errno);
        std::fclose(f);
    } else {
        unreadable = std::string("it cannot be opened: ") + std::strerror(errno);
    }
    // A file we cannot read may be perfectly good (permissions, a failing
    // disk): it is neither moved nor overwritten in this run.
    if (!unreadable.empty()) {
        keepFile_ = true;
        Log::error(kTag, "settings file " + path_ + " is unreadable (" + unreadable +
                             "); starting with default settings, and nothing is saved over it");
        return;
    }
    std::string reason;
    auto root = PlistReader::parse(bytes, &reason);
    if (root && root->getType() == Value::Type::Map) {
        values_ = std::move(root->asValueMap());
        return;
    }
    if (root)
        reason = "the root is not a dictionary";

    // Keep the damaged file for whoever wants to look at it; start from defaults.
    std::string aside;
    // Takes the first free number: with damaged-1 and damaged-2 present, the copy becomes
    // damaged-3.
    for (int n = 1; n < 10000; ++n) {
        std::string candidate = path_ + ".damaged-" + std::to_string(n);
        if (!exists(candidate)) {
            aside = candidate;
            break;
        }
    }
    std::string moved;
    if (aside.empty()) {
        moved = "there is no free name to keep it under";
    } else if (std::rename(path_.c_str(), aside.c_str()) != 0) {
        moved = "it could not be renamed " + aside + ": " + std::strerror(errno);
    } else {
        // The path is now free and keepFile_ stays false, so the next save creates a new file
        // there.
        damagedCopy_ = aside;
        Log::error(kTag, "settings file " + path_ + " is damaged (" + reason + "); moved to " + aside +
                             ", starting with default settings");
        return;
    }
    // Not kept aside: saving would destroy the only copy, so this run saves nothing over it.
    keepFile_ = true;
    Log::error(kTag, "settings file " + path_ + " is damaged (" + reason + ") and stays where it is (" + moved +
                         "); starting with default settings, and nothing is saved over it");
}

const Value* SettingsStore::lookup(const std::string& key) const
{
    load();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int SettingsStore::getIntegerForKey(const std::string& key, int def)
{
    const Value* v = lookup(key);
    // asInt alone would turn "12abc" into 12; the check refuses such text and gives the default.
    return v && readableAsNumber(*v) ? v->asInt() : def;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool def)
{
    const Value* v = lookup(key);
    if (!v)
        return def;
    if (v->getType() == Value::Type::String) {
        const std::string s = v->asString();
        // "true" and "false" are not number texts, so the check below would answer the default for
        // them.
        if (s == "true")
            return true;
        if (s == "false")
            return false;
    }
    return readableAsNumber(*v) ? v->asBool() : def;
}

float SettingsStore::getFloatForKey(const std::string& key, float def)
{
    const Value* v = lookup(key);
    return v && readableAsNumber(*v) ? v->asFloat() : def;
}

double SettingsStore::getDoubleForKey(const std::string& key, double def)
{
    const Value* v = lookup(key);
    return v && readableAsNumber(*v) ? v->asDouble() : def;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& def)
{
    const Value* v = lookup(key);
    if (!v)
        return def;
    switch (v->getType()) {
    case Value::Type::String:
    case Value::Type::Boolean:
    case Value::Type::Integer:
    case Value::Type::Float:
    case Value::Type::Double: return v->asString();
    // Nulls, maps and vectors would convert to "", hiding the default.
    default: return def;
    }
}

void SettingsStore::set(const std::string& key, Value value)
{
    // Loading must come first: a later load would clear the map, and a flush would write only the
    // new keys.
    load();
    if (EventTrace::active())
        EventTrace::emit("set", key + "=" + value.asString());
    values_[key] = std::move(value);
    dirty_ = true;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) { set(key, Value(value)); }
void SettingsStore::setBoolForKey(const std::string& key, bool value) { set(key, Value(value)); }
void SettingsStore::setFloatForKey(const std::string& key, float value) { set(key, Value(value)); }
void SettingsStore::setDoubleForKey(const std::string& key, double value) { set(key, Value(value)); }
void SettingsStore::setStringForKey(const std::string& key, const std::string& value) { set(key, Value(value)); }

bool SettingsStore::hasKey(const std::string& key) const
{
    // Also true for a map or vector, for which the getters still give the default.
    return lookup(key) != nullptr;
}

bool SettingsStore::flush()
{
    if (!dirty_)
        return false;
    // dirty_ stays set, so this is reached again on each flush; keptReported_ limits the log to
    // one line. Returning false leaves the frame free for a queued file.
    if (keepFile_) {
        if (!keptReported_)
            Log::error(kTag, "settings are not saved: " + path_ + " could not be read and is kept as it is");
        keptReported_ = true;
        return false;
    }
    std::string reason;
    auto xml = PlistWriter::toXml(values_, &reason);
    if (!xml || !AtomicFile::write(path_, *xml, &reason)) {
        // Retried every frame: said once until a save succeeds again.
        if (!failing_)
            Log::error(kTag, "cannot save settings to " + path_ + ": " + reason + " (trying again)");
        failing_ = true;
        // A failed attempt counts as this frame's write, and dirty_ stays set so the next flush
        // tries again.
        return true;
    }
    if (failing_)
        Log::info(kTag, "settings saved to " + path_ + " again");
    failing_ = false;
    dirty_ = false;
    return true;
}

} // namespace eng
