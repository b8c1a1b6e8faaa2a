/*
 * Replaces a file by way of a temporary one: create, write, fsync, close, rename, then fsync of
 * the folder, with the hook called before each step. A failure up to the rename removes the
 * temporary and leaves the target alone. removeStaleTemporaries() finds leftovers by the name
 * pattern that write() builds and isTemporaryOf() recognises.
 */
#include "engine/data/AtomicFile.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace eng {

namespace {

constexpr const char* kTmpInfix = ".tmp-";
constexpr std::size_t kTmpRandom = 6; // mkostemp's XXXXXX

AtomicFile::OpHook opHook = nullptr;

void before(AtomicFile::Op op, const std::string& path)
{
    if (opHook)
        opHook(op, path);
}

// "a" gives ".", "/a" gives "/" and "x/y/a" gives "x/y", so the result can be opened as a folder.
std::string folderOf(const std::string& path)
{
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write() may take only part of the bytes, so the loop goes on from where it stopped; a
        // call interrupted by a signal is repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool AtomicFile::write(const std::string& path, std::string_view bytes, std::string* error)
{
    // Reads errno, so errno must still hold the cause of the failure when this runs.
    auto fail = [&](const char* what) {
        if (error)
            *error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    if (path.empty() || path.back() == '/') {
        errno = EINVAL;
        return fail("no file name");
    }
    // The temporary file lives beside the target so that rename() stays
    // within one file system and is atomic.
    std::string tmp = path + kTmpInfix + std::string(kTmpRandom, 'X');
    before(Op::Create, path);
    // mkostemp() overwrites the X's in tmp, so from here on tmp names the real file.
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail("cannot create temporary file");
    before(Op::Write, path);
    bool written = writeAll(fd, bytes);
    if (written)
        before(Op::Sync, path);
    // The bytes must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (!written || ::fsync(fd) != 0) {
        // close() and unlink() may change errno, which fail() is about to report.
        int saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot write temporary file");
    }
    before(Op::Close, path);
    if (::close(fd) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot close temporary file");
    }
    before(Op::Rename, path);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot replace file");
    }
    // Make the rename itself durable.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing here does not undo the replacement, so the result stays true.
    if (dir >= 0) {
        before(Op::SyncFolder, path);
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void AtomicFile::setOpHook(OpHook hook)
{
    opHook = hook;
}

bool AtomicFile::isTemporaryOf(const std::string& path, const std::string& candidate)
{
    const std::string stem = path + kTmpInfix;
    if (candidate.size() != stem.size() + kTmpRandom || candidate.compare(0, stem.size(), stem) != 0)
        return false;
    for (std::size_t i = stem.size(); i < candidate.size(); ++i) {
        const char c = candidate[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

int AtomicFile::removeStaleTemporaries(const std::string& path)
{
    // One thread writes our files, so a temporary that exists while no write
    // runs was left by a write that never finished.
    const std::string folder = folderOf(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    const std::string prefix = folder == "/" ? "/" : folder + "/";
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        const std::string candidate = prefix + e->d_name;
        if (e->d_type != DT_REG && e->d_type != DT_UNKNOWN)
            continue;
        // For a bare name the folder is ".", so candidates start with "./" and path needs the same
        // prefix to match.
        if (isTemporaryOf(path.find('/') == std::string::npos ? "./" + path : path, candidate) &&
            ::unlink(candidate.c_str()) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace eng
