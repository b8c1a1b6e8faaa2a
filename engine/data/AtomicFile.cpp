/*
 * Carries out the replacement in a fixed order: create, write, sync, close, rename, then sync the
 * folder. Once the temporary file exists, a step that fails up to and including the rename unlinks
 * it and reports through fail(), which turns the current errno into text.
 */
#include "engine/data/AtomicFile.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace eng {

namespace {

std::string folderOf(const std::string& path)
{
    // "save/a.dat" gives "save", and "/a.dat" gives the root.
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
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // Interrupted before a byte was written, so the same range is tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        // write() may take only part of the bytes; the loop goes on with the rest.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool AtomicFile::write(const std::string& path, std::string_view bytes, std::string* error)
{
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
    std::string tmp = path + ".tmp-XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail("cannot create temporary file");
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        // close() and unlink() may change errno, so the cause is kept for fail().
        int saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot write temporary file");
    }
    if (::close(fd) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot close temporary file");
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot replace file");
    }
    // Make the rename itself durable.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The target is already replaced here, so a folder that cannot be opened does not change the
    // result.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace eng
