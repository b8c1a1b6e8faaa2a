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
};

} // namespace eng
