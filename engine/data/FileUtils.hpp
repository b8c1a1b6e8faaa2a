#pragma once

#include "engine/data/Value.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

// Finds resources by name and reads and writes files.
//
// A name is looked up, for each resource root in order, in
// <root>/<searchPath>/<resolution>/<name>, then <root>/<searchPath>/<name>
// (for every search path and resolution folder in order), then <root>/<name>.
// Absolute paths are used as they are.
//
// The writable folder defaults to $XDG_DATA_HOME/DorvRunel/ (or
// ~/.local/share/DorvRunel/ when XDG_DATA_HOME is unset or relative).
class FileUtils {
public:
    static FileUtils& getInstance();

    void setResourceRoots(std::vector<std::string> roots);
    void addResourceRoot(const std::string& root, bool first = false);
    const std::vector<std::string>& getResourceRoots() const { return roots_; }
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void setSearchResolutionsOrder(std::vector<std::string> order);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return resolutions_; }

    // Absolute paths pass through when the file exists; "" when not found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& nameOrPath) const;
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // Ends with '/'; the folder is created on demand.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // The file's bytes; nullopt when it is missing or unreadable.
    std::optional<std::vector<std::uint8_t>> getDataFromFile(const std::string& nameOrPath) const;
    std::optional<std::string> getStringFromFile(const std::string& nameOrPath) const;
    // Missing file or a root of another type -> empty; a malformed file is
    // logged (path and reason, once per path) and reads as empty.
    ValueMap getValueMapFromFile(const std::string& nameOrPath) const;
    ValueVector getValueVectorFromFile(const std::string& nameOrPath) const;
    // The same, kept after the first read and read again only when the file
    // changes: for data files read many times (a word list per question).
    // Never null; the rows stay valid as long as the caller holds them, even
    // when the file changes or the cache lets them go.
    std::shared_ptr<const ValueVector> getCachedValueVectorFromFile(const std::string& nameOrPath) const;
    // The property list at exactly `path` (relative to the working folder when
    // not absolute), never looked up among the resources: for the writable
    // folder's own files. Nothing is logged; the caller says what happened.
    // A write queued for the path (queueWriteToFile) is read instead of the file.
    struct PlistAtPath {
        enum class State { Missing, Unreadable, Damaged, Read } state = State::Missing;
        Value value;        // when Read
        std::string reason; // when Unreadable or Damaged
    };
    static PlistAtPath readPlistAt(const std::string& path);
    // Writes an XML property list, replacing the file atomically; failures are logged.
    [[nodiscard]] bool writeToFile(const ValueMap& map, const std::string& fullPath) const;
    [[nodiscard]] bool writeStringToFile(const std::string& bytes, const std::string& fullPath) const;

    // Each durable write is a rename and two fsyncs, a millisecond or more on a
    // phone's storage, so a frame makes at most one: the director writes the
    // settings when they changed, else the oldest file queued here. A file
    // queued again replaces its waiting version. Everything queued is written
    // when the game goes to the background or quits (writeAllQueued). A failed
    // write is logged like writeToFile's and dropped.
    [[nodiscard]] bool queueWriteToFile(const ValueMap& map, const std::string& fullPath);
    // The oldest queued write; false when none was waiting.
    bool writeOldestQueued();
    void writeAllQueued();
    bool hasQueuedWrites() const { return !queued_.empty(); }

    // Called for every lookup of a name (not of an absolute path) with its outcome.
    void setLookupObserver(std::function<void(const std::string& name, bool found)> observer);
    // Forgets cached lookups and which broken files were already reported.
    void purgeCachedEntries();
    // Back to a fresh start: no roots, search paths or observer, the default
    // writable folder, and every cache (parsed files too) emptied; queued
    // writes are dropped, like the settings' unsaved changes.
    void reset();

private:
    FileUtils() = default;
    std::string search(const std::string& name) const;
    std::optional<Value> readPlist(const std::string& nameOrPath, std::string& fullPath) const;
    void reportBroken(const std::string& path, const std::string& reason) const;

    std::vector<std::string> roots_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutions_;
    std::string writablePath_;
    std::function<void(const std::string&, bool)> observer_;
    mutable std::unordered_map<std::string, std::string> cache_;
    mutable std::unordered_set<std::string> reported_;
    struct ParsedFile;
    mutable std::map<std::string, std::shared_ptr<ParsedFile>> parsed_;
    std::vector<std::pair<std::string, std::string>> queued_; // path, bytes; oldest first
};

} // namespace eng
