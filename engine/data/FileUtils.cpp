/*
 * Finds, reads and writes the game's files through one shared object. fullPathForFilename()
 * resolves a relative name against roots, search paths and resolution folders and remembers hits;
 * the reading functions go through it, except readPlistAt(), which takes a literal path. Writes go
 * to the exact path given, either at once through AtomicFile or first into a queue that
 * writeOldestQueued() drains. readPlistAt() looks in that queue before the disk; the other readers
 * see only what has been written.
 */
#include "engine/data/FileUtils.hpp"

#include "engine/base/EventTrace.hpp"

#include "engine/base/Log.hpp"
#include "engine/data/AtomicFile.hpp"
#include "engine/data/PlistReader.hpp"
#include "engine/data/PlistWriter.hpp"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

constexpr const char* kTag = "FileUtils";
constexpr const char* kAppFolder = "DorvRunel";

bool isRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty part adds no slash, so an empty search path or resolution simply means the folder above
// it.
std::string joinPath(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    if (a.back() == '/')
        return a + b;
    return a + "/" + b;
}

std::string withSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

// mkdir -p; true when the folder exists afterwards.
bool makeFolders(const std::string& dir)
{
    std::string partial;
    std::size_t pos = 0;
    while (pos <= dir.size()) {
        std::size_t next = dir.find('/', pos);
        if (next == std::string::npos)
            next = dir.size();
        partial = dir.substr(0, next);
        // mkdir() also fails for folders that exist already, so its result is ignored and the
        // stat() at the end decides. For "/a/b" this tries "/a", then "/a/b".
        if (!partial.empty())
            ::mkdir(partial.c_str(), 0755);
        pos = next + 1;
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string defaultWritableFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored (XDG base directory rules).
    if (xdg && xdg[0] == '/')
        return joinPath(xdg, kAppFolder);
    const char* home = std::getenv("HOME");
    std::string h;
    if (home && home[0] == '/') {
        h = home;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        h = pw->pw_dir;
    }
    // Last resort; the user id keeps the folders of different users apart.
    if (h.empty())
        return std::string("/tmp/") + kAppFolder + "-" + std::to_string(::getuid());
    return joinPath(joinPath(h, ".local/share"), kAppFolder);
}

} // namespace

FileUtils& FileUtils::getInstance()
{
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoots(std::vector<std::string> roots)
{
    roots_ = std::move(roots);
    // Remembered hits may be wrong under the new set of folders.
    cache_.clear();
}

void FileUtils::addResourceRoot(const std::string& root, bool first)
{
    if (first)
        roots_.insert(roots_.begin(), root);
    else
        roots_.push_back(root);
    cache_.clear();
}

void FileUtils::setSearchPaths(std::vector<std::string> paths)
{
    searchPaths_ = std::move(paths);
    cache_.clear();
}

void FileUtils::setSearchResolutionsOrder(std::vector<std::string> order)
{
    resolutions_ = std::move(order);
    cache_.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty())
        return std::string();
    if (isAbsolutePath(name))
        return isRegularFile(name) ? name : std::string();

    std::string found;
    auto cached = cache_.find(name);
    // A hit is checked against the disk each time, as the file may have been deleted since; the
    // search then runs again and the stale entry is replaced or erased.
    if (cached != cache_.end() && isRegularFile(cached->second)) {
        found = cached->second;
    } else {
        found = search(name);
        // Only hits are cached: a file may appear later (a written log).
        if (!found.empty())
            cache_[name] = found;
        else if (cached != cache_.end())
            cache_.erase(cached);
    }
    if (observer_)
        observer_(name, !found.empty());
    return found;
}

std::string FileUtils::search(const std::string& name) const
{
    // The first match wins, and the order of roots outranks everything else. With root "/r",
    // search path "ui" and resolution "hd", "a.png" is tried as /r/ui/hd/a.png, /r/ui/a.png and
    // /r/a.png before the next root.
    for (const std::string& root : roots_) {
        for (const std::string& sp : searchPaths_) {
            for (const std::string& res : resolutions_) {
                std::string p = joinPath(joinPath(joinPath(root, sp), res), name);
                if (isRegularFile(p))
                    return p;
            }
            std::string p = joinPath(joinPath(root, sp), name);
            if (isRegularFile(p))
                return p;
        }
        std::string p = joinPath(root, name);
        if (isRegularFile(p))
            return p;
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& nameOrPath) const
{
    return !fullPathForFilename(nameOrPath).empty();
}

std::string FileUtils::getWritablePath() const
{
    // The folder is made on each call if needed, so one deleted while the game runs comes back.
    std::string dir = writablePath_.empty() ? withSlash(defaultWritableFolder()) : writablePath_;
    if (!makeFolders(dir))
        Log::error(kTag, "cannot create the writable folder " + dir + ": " + std::strerror(errno));
    return dir;
}

void FileUtils::setWritablePath(const std::string& dir)
{
    writablePath_ = withSlash(dir);
}

std::optional<std::vector<std::uint8_t>> FileUtils::getDataFromFile(const std::string& nameOrPath) const
{
    std::string path = fullPathForFilename(nameOrPath);
    if (path.empty())
        return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[16384];
    std::size_t n;
    // fread() gives 0 both at the end and on an error; ferror() tells them apart and has to be
    // asked before fclose(). After an error the bytes read so far are dropped rather than returned
    // as a shortened file.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return std::nullopt;
    return bytes;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& nameOrPath) const
{
    auto data = getDataFromFile(nameOrPath);
    if (!data)
        return std::nullopt;
    return std::string(data->begin(), data->end());
}

void FileUtils::reportBroken(const std::string& path, const std::string& reason) const
{
    // insert() tells whether the path is new, so a broken file read over and over is logged once,
    // until a successful write, purgeCachedEntries() or reset() forgets it.
    if (reported_.insert(path).second)
        Log::error(kTag, "cannot read property list " + path + ": " + reason);
}

std::optional<Value> FileUtils::readPlist(const std::string& nameOrPath, std::string& fullPath) const
{
    fullPath = fullPathForFilename(nameOrPath);
    // A file that is not found stays silent; only one that exists but cannot be used is reported.
    if (fullPath.empty())
        return std::nullopt;
    auto data = getDataFromFile(fullPath);
    if (!data) {
        reportBroken(fullPath, "the file cannot be read");
        return std::nullopt;
    }
    std::string reason;
    auto root = PlistReader::parse(data->data(), data->size(), &reason);
    if (!root) {
        reportBroken(fullPath, reason);
        return std::nullopt;
    }
    return root;
}

// Missing, broken and wrongly rooted files all give an empty map; readPlistAt() is the one that
// tells missing and damaged apart.
ValueMap FileUtils::getValueMapFromFile(const std::string& nameOrPath) const
{
    std::string path;
    auto root = readPlist(nameOrPath, path);
    if (!root)
        return ValueMap();
    if (root->getType() != Value::Type::Map) {
        reportBroken(path, "the root is not a dictionary");
        return ValueMap();
    }
    return std::move(root->asValueMap());
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& nameOrPath) const
{
    std::string path;
    auto root = readPlist(nameOrPath, path);
    if (!root)
        return ValueVector();
    if (root->getType() != Value::Type::Vector) {
        reportBroken(path, "the root is not an array");
        return ValueVector();
    }
    return std::move(root->asValueVector());
}

// Takes the path literally, with no search or cache, and writes no log line of its own: the caller
// gets a state and a reason.
FileUtils::PlistAtPath FileUtils::readPlistAt(const std::string& path)
{
    PlistAtPath out;
    // A queued write is newer than the file on disk, so it must be seen first.
    for (const auto& [queuedPath, bytes] : getInstance().queued_) {
        if (queuedPath != path)
            continue;
        // Written by the game itself, so it parses; the check costs nothing.
        auto root = PlistReader::parse(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &out.reason);
        out.state = root ? PlistAtPath::State::Read : PlistAtPath::State::Damaged;
        if (root)
            out.value = std::move(*root);
        return out;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        // A missing file is not treated as an error: out goes back as it was constructed.
        if (errno != ENOENT) {
            out.state = PlistAtPath::State::Unreadable;
            out.reason = std::string("it cannot be opened: ") + std::strerror(errno);
        }
        return out;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[16384];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    const bool failed = std::ferror(f) != 0;
    // Kept before fclose(), which may change errno.
    const int err = errno;
    std::fclose(f);
    if (failed) {
        out.state = PlistAtPath::State::Unreadable;
        out.reason = std::string("it cannot be read: ") + std::strerror(err);
        return out;
    }
    auto root = PlistReader::parse(bytes.data(), bytes.size(), &out.reason);
    if (!root) {
        out.state = PlistAtPath::State::Damaged;
        return out;
    }
    out.state = PlistAtPath::State::Read;
    out.value = std::move(*root);
    return out;
}

bool FileUtils::writeToFile(const ValueMap& map, const std::string& fullPath) const
{
    std::string reason;
    auto xml = PlistWriter::toXml(map, &reason);
    if (!xml) {
        Log::error(kTag, "cannot write " + fullPath + ": " + reason);
        return false;
    }
    return writeStringToFile(*xml, fullPath);
}

bool FileUtils::writeStringToFile(const std::string& bytes, const std::string& fullPath) const
{
    std::string reason;
    if (!AtomicFile::write(fullPath, bytes, &reason)) {
        Log::error(kTag, "cannot write " + fullPath + ": " + reason);
        return false;
    }
    // A broken file that was just replaced is worth reporting again if it breaks anew.
    reported_.erase(fullPath);
    // For a bare name find_last_of() gives npos, and npos + 1 is 0, so the whole string is
    // emitted.
    if (EventTrace::active())
        EventTrace::emit("write", fullPath.substr(fullPath.find_last_of('/') + 1));
    return true;
}

bool FileUtils::queueWriteToFile(const ValueMap& map, const std::string& fullPath)
{
    std::string reason;
    // Turned into text now, so later changes to map do not reach the queued write, and a map that
    // cannot be written is refused here rather than when the queue drains.
    auto xml = PlistWriter::toXml(map, &reason);
    if (!xml) {
        Log::error(kTag, "cannot write " + fullPath + ": " + reason);
        return false;
    }
    // One entry per path: queueing A, B, then A again writes the newer A and then B, each once.
    for (auto& [path, bytes] : queued_)
        if (path == fullPath) {
            bytes = std::move(*xml);
            return true;
        }
    queued_.emplace_back(fullPath, std::move(*xml));
    return true;
}

// True means an entry was taken off the queue, even if writing it failed, which is what lets
// writeAllQueued() come to an end.
bool FileUtils::writeOldestQueued()
{
    if (queued_.empty())
        return false;
    auto [path, bytes] = std::move(queued_.front());
    queued_.erase(queued_.begin());
    (void)writeStringToFile(bytes, path); // logged there
    return true;
}

void FileUtils::writeAllQueued()
{
    while (writeOldestQueued()) {
    }
}

void FileUtils::setLookupObserver(std::function<void(const std::string& name, bool found)> observer)
{
    observer_ = std::move(observer);
}

// Parsed rows are kept, since each lookup checks them against the file anyway.
void FileUtils::purgeCachedEntries()
{
    cache_.clear();
    reported_.clear();
}


// A parsed file is trusted while its size and time stamp stay, once its time
// stamp was already old when it was read; a fresh one (where a quick rewrite of
// the same size could keep the coarse time stamp) is compared byte for byte.
struct FileUtils::ParsedFile {
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    // True when the time stamp was more than two seconds old at reading time.
    bool settled = false;
    std::vector<std::uint8_t> bytes;
    // Shared with callers, so dropping the entry does not free rows still in use.
    std::shared_ptr<const ValueVector> rows;
};

std::shared_ptr<const ValueVector> FileUtils::getCachedValueVectorFromFile(const std::string& nameOrPath) const
{
    // One shared empty result, so callers get an empty vector rather than a null pointer.
    static const auto none = std::make_shared<const ValueVector>();
    const std::string path = fullPathForFilename(nameOrPath);
    if (path.empty())
        return none; // a missing file reads as empty
    std::error_code e1, e2;
    // Taken before the bytes are read: if the file is rewritten in between, the stored stamp is
    // the old one and the next call reads again.
    const auto modified = std::filesystem::last_write_time(path, e1);
    const auto size = std::filesystem::file_size(path, e2);
    auto it = parsed_.find(path);
    const bool same = it != parsed_.end() && !e1 && !e2 && it->second->modified == modified && it->second->size == size;
    if (same && it->second->settled)
        return it->second->rows;
    auto bytes = getDataFromFile(path);
    if (!bytes)
        return none;
    // Same stamp, but still fresh when first read: equal bytes save only the parsing.
    if (same && it->second->bytes == *bytes)
        return it->second->rows;
    // Resource roots that tests throw away; callers keep the rows they hold.
    if (parsed_.size() >= 64)
        parsed_.clear();
    // The iterator it must not be used from here on, as parsed_ may just have been cleared.
    auto entry = std::make_shared<ParsedFile>();
    entry->modified = modified;
    entry->size = size;
    // A file changed 1 second before this read is not settled; one changed 3 seconds before is.
    entry->settled =
        !e1 && !e2 && modified + std::chrono::seconds(2) < std::filesystem::file_time_type::clock::now();
    entry->bytes = std::move(*bytes);
    entry->rows = std::make_shared<const ValueVector>(getValueVectorFromFile(path)); // a broken file is reported as usual
    parsed_[path] = entry;
    return entry->rows;
}

void FileUtils::reset()
{
    roots_.clear();
    searchPaths_.clear();
    resolutions_.clear();
    writablePath_.clear();
    observer_ = nullptr;
    cache_.clear();
    reported_.clear();
    parsed_.clear();
    // Queued writes are dropped unwritten; writeAllQueued() has to run first if they are to be
    // kept.
    queued_.clear();
}

} // namespace eng
