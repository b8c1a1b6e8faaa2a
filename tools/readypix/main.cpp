// Stores the ready pixels of every PNG under a folder (engine/render/ReadyPixels):
//
//   readypix_gen --root <dir> [--jobs N]
//
// A picture whose ready pixels already match it is skipped; ready pixels whose
// PNG is gone are removed. Each file is replaced atomically.
#include "engine/render/ReadyPixels.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
namespace rp = eng::ReadyPixels;

namespace {

// Compression is paid once at build time; reading speed hardly depends on it.
constexpr int kLevel = 9;

// True when the ready pixels name this PNG's size and time stamp.
bool upToDate(const std::string& png)
{
    // Only the 44-byte head is read, not the pixels, which keeps a run with nothing to do quick. A
    // missing or shorter file counts as out of date.
    std::ifstream in(rp::pathFor(png), std::ios::binary);
    unsigned char head[44];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    if (!rp::stamp(png, size, modified))
        return false;
    // Joins eight bytes, lowest first, whatever the machine's byte order. The loop starts at the
    // highest byte: 2C 01 followed by six zeros gives 0x012C = 300.
    auto le = [&](int at) {
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i)
            v = (v << 8) | head[at + i];
        return v;
    };
    // Size sits at bytes 20 to 27 and the time stamp at 28 to 35. The PNG's content is not
    // compared, so touching a picture is enough to have it stored again.
    return std::memcmp(head, "DRPX", 4) == 0 && head[4] == 1 && le(20) == size &&
           std::int64_t(le(28)) == modified;
}

bool writeAtomic(const std::string& path, const std::string& bytes)
{
    // Beside the target, so the rename stays within one file system and a reader sees either the
    // old file or the new one.
    const std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream, which writes out its buffer, before the rename gives
        // the file its final name.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), std::streamsize(bytes.size())))
            return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv)
{
    std::string root;
    // Half the hardware threads, but at least one: hardware_concurrency() may return 0 when it
    // doesn't know.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency() / 2);
    for (int i = 1; i < argc; ++i) {
        // An option given last, without its value, falls through to the usage message.
        if (!std::strcmp(argv[i], "--root") && i + 1 < argc)
            root = argv[++i];
        else if (!std::strcmp(argv[i], "--jobs") && i + 1 < argc)
            jobs = unsigned(std::max(1, std::atoi(argv[++i])));
        else {
            std::fprintf(stderr, "readypix: usage: readypix_gen --root DIR [--jobs N]\n");
            return 2;
        }
    }
    std::error_code ec;
    if (root.empty() || !fs::is_directory(root, ec)) {
        std::fprintf(stderr, "readypix: %s is not a folder\n", root.c_str());
        return 2;
    }

    std::vector<std::string> todo;
    std::size_t pictures = 0, removed = 0;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const std::string path = it->path().string();
        const std::string ext = it->path().extension().string();
        if (ext == ".png") {
            ++pictures;
            // The walk only collects names; the costly work waits for the threads below.
            if (!upToDate(path))
                todo.push_back(path);
        } else if (ext == ".tmp" && path.size() > 7 && path.compare(path.size() - 7, 7, ".px.tmp") == 0) {
            // Left by an interrupted run.
            fs::remove(path, ec);
        } else if (ext == ".px") {
            // Cuts the three characters ".px", so "a.png.px" is checked against "a.png".
            const std::string png = path.substr(0, path.size() - 3);
            if (!fs::exists(png, ec) && fs::remove(path, ec))
                ++removed;
        }
    }

    // The decoders start before the threads share them.
    IMG_Init(IMG_INIT_PNG);
    // Shared by the workers. Each next++ hands out an index once, so no picture is done twice and
    // a slow one does not hold up the others.
    std::atomic<std::size_t> next{0};
    std::mutex errorsLock;
    std::vector<std::string> errors;
    auto work = [&] {
        for (std::size_t i; (i = next++) < todo.size();) {
            const std::string& png = todo[i];
            bool opaque = false;
            std::string error;
            SDL_Surface* rgba = rp::decode(png, opaque, error);
            std::string bytes = rgba ? rp::encode(*rgba, opaque, png, kLevel) : std::string();
            if (rgba)
                SDL_FreeSurface(rgba);
            // A surface without bytes means that encoding failed. When decoding failed, the
            // message from decode() is kept.
            if (rgba && bytes.empty())
                error = "cannot compress";
            if (!bytes.empty() && !writeAtomic(rp::pathFor(png), bytes))
                error = "cannot write " + rp::pathFor(png);
            if (!error.empty()) {
                // Each picture adds at most one line here; the count of stored pictures at the end
                // relies on that.
                std::lock_guard<std::mutex> lock(errorsLock);
                errors.push_back(png + ": " + error);
            }
        }
    };
    std::vector<std::thread> threads;
    // No more threads than pictures: 8 jobs with 3 pictures to store start 3 threads. With none to
    // store, one thread starts and ends at once.
    for (unsigned t = 0; t < std::min<std::size_t>(jobs, std::max<std::size_t>(1, todo.size())); ++t)
        threads.emplace_back(work);
    // After the joins no worker is left, so errors can be read without the lock.
    for (std::thread& t : threads)
        t.join();

    for (const std::string& e : errors)
        std::fprintf(stderr, "readypix: %s\n", e.c_str());
    std::printf("readypix: %zu pictures stored, %zu up to date, %zu stale removed\n", todo.size() - errors.size(),
                pictures - todo.size(), removed);
    IMG_Quit();
    return errors.empty() ? 0 : 1;
}
