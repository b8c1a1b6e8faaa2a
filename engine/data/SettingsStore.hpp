#pragma once

#include "engine/data/Value.hpp"

#include <memory>
#include <string>

namespace eng {

// The stored-settings key-value store, kept as an XML property list
// ("settings.plist" in the writable folder) and loaded on first use.
//
// Reads answer the caller's default when the key is absent or its value cannot
// be read as the asked type (a map, a vector, a text that is not a number); a
// read never changes the store. Setters change memory only; flush() writes the
// whole store atomically, so the file always holds one complete version. The
// director flushes at the end of every frame, and the platform layer when the
// game goes to the background or quits: however many keys a frame sets, the
// file is written once, and a crash leaves the state before or after it.
// A file that cannot be parsed is moved aside to "<name>.damaged-<n>" (kept,
// never deleted), the store starts empty and the event is logged once. A file
// that cannot be read (permissions) or cannot be moved aside is left alone and
// never saved over in that run. Temporary files of interrupted writes are
// removed when the store opens.
class SettingsStore {
public:
    static SettingsStore& getInstance();
    // A fresh instance on another file (tests, the fuzz target, --writable).
    static void resetForTests(const std::string& filePath);
    // Drops the store, unsaved changes included; the next getInstance() opens
    // the writable folder's file afresh (the engine reset).
    static void reset();
    // Flushes the store when one is open; opens none (the end of a frame).
    // True when it wrote the file, or tried to.
    static bool flushIfOpen();

    int getIntegerForKey(const std::string& key, int def = 0);
    bool getBoolForKey(const std::string& key, bool def = false);
    float getFloatForKey(const std::string& key, float def = 0.f);
    double getDoubleForKey(const std::string& key, double def = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& def = "");

    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    // Writes the store when it changed since the last write. A failed write is
    // kept pending, so the next flush tries again; it is logged once until a
    // write succeeds. True when it wrote the file, or tried to.
    bool flush();

    const std::string& getFilePath() const { return path_; }
    // Path the damaged file was moved to on load ("" when none).
    const std::string& getDamagedCopyPath() const { return damagedCopy_; }

private:
    explicit SettingsStore(std::string path);
    void load() const;
    const Value* lookup(const std::string& key) const;
    void set(const std::string& key, Value value);

    std::string path_;
    mutable bool loaded_ = false;
    mutable ValueMap values_;
    mutable std::string damagedCopy_;
    bool dirty_ = false;
    mutable bool keepFile_ = false; // the file on disk could not be read or kept aside
    bool keptReported_ = false;
    bool failing_ = false; // the last save failed

    static std::unique_ptr<SettingsStore>& slot();
};

} // namespace eng
