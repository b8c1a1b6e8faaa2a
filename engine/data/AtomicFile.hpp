#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Replaces a file so that a reader (or a crash) sees either the old or the new
// contents, never a mix: the bytes go to a temporary file in the same folder,
// are flushed to the disk, and the temporary file is renamed over the target.
class AtomicFile {
public:
    // False (and a reason in *error) when the file could not be replaced; the
    // old file is then left as it was.
    [[nodiscard]] static bool write(const std::string& path, std::string_view bytes, std::string* error = nullptr);

    // The temporary files write() makes beside `path`: "<name>.tmp-" and six characters.
    static bool isTemporaryOf(const std::string& path, const std::string& candidate);
    // Removes temporaries of `path` that an interrupted write left; their count.
    static int removeStaleTemporaries(const std::string& path);

    // Each system call of a write, in order; a test hook may stop the process
    // before any of them to play a crash there.
    enum class Op { Create, Write, Sync, Close, Rename, SyncFolder };
    using OpHook = void (*)(Op op, const std::string& path);
    static void setOpHook(OpHook hook);
};

} // namespace eng
