#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct PictureColor {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Writes a PNG of one colour; false (with the reason on stderr) when it cannot.
bool writeSolidPng(const std::string& path, int width, int height, PictureColor color = {});

// A picture of a fixture root: file name (with ".png") and size.
struct FixturePicture {
    std::string name;
    int width;
    int height;
};

// A frame of a fixture sheet: frame name (no extension) and size.
struct FixtureFrame {
    std::string name;
    int width;
    int height;
};

// A temporary resource root holding tiny pictures of known sizes. While it
// lives it is FileUtils' only resource root (no search paths or resolution
// folders) and the texture, frame and animation caches start empty; the
// destructor empties them again, restores the previous lookup settings and
// deletes the folder.
class FixturePictures {
public:
    explicit FixturePictures(const std::vector<FixturePicture>& pictures = {});
    ~FixturePictures();
    FixturePictures(const FixturePictures&) = delete;
    FixturePictures& operator=(const FixturePictures&) = delete;

    // Adds one more picture (the lookup cache is refreshed).
    bool add(const std::string& name, int width, int height, PictureColor color = {});
    // Writes a sheet "<sheet>" whose frames are laid side by side on one
    // picture named after the sheet with ".png"; it is not loaded here.
    bool addSheet(const std::string& sheet, const std::vector<FixtureFrame>& frames);

    const std::string& root() const { return root_; }
    std::string path(const std::string& name) const { return root_ + "/" + name; }

    static void clearCaches();

private:
    std::string root_;
    std::vector<std::string> oldRoots_;
    std::vector<std::string> oldSearchPaths_;
    std::vector<std::string> oldResolutions_;
};

} // namespace testsupport
