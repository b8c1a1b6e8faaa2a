// Feeds arbitrary bytes to the settings store as its file. Loading must never
// crash; a file it can read must keep every key through a set and a flush; a
// file it cannot read must be kept aside byte for byte.
#include "engine/base/Log.hpp"
#include "engine/data/PlistReader.hpp"
#include "engine/data/SettingsStore.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// The static initializer runs once per process, so every input shares one directory and the log
// sink is replaced only on the first call.
std::string folder()
{
    static std::string dir = [] {
        std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
        std::string tmpl = base + "/dorv-fuzz-settings-XXXXXX";
        // mkdtemp overwrites the XXXXXX in place, so from here on tmpl holds the real directory
        // name.
        if (!::mkdtemp(tmpl.data()))
            std::abort();
        eng::Log::setSink([](eng::LogLevel, std::string_view, std::string_view) {});
        return tmpl;
    }();
    return dir;
}

// Gives an empty string when the file cannot be opened.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Aborts rather than asserts, so it also stops the run in builds with NDEBUG.
void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "settings store: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string dir = folder();
    // Files left by the previous input go first, so each run starts from its own bytes alone.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        std::filesystem::remove(e.path());
    const std::string path = dir + "/settings.plist";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the store opens it.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A separate parse decides what to expect: a document whose root is an array parses, yet
    // counts as unreadable here.
    auto parsed = eng::PlistReader::parse(bytes);
    const bool readable = parsed && parsed->getType() == eng::Value::Type::Map;

    eng::SettingsStore::resetForTests(path);
    eng::SettingsStore& s = eng::SettingsStore::getInstance();
    (void)s.getIntegerForKey("CountryStatus", 7);
    (void)s.getBoolForKey("soundStatus", true);
    (void)s.getFloatForKey("A_clr_lv_1_1", 999.9f);
    (void)s.getDoubleForKey("d", 0.5);
    (void)s.getStringForKey("missionClear1_A", "x");
    if (readable) {
        // Each key is read as four types whatever it holds; the results are dropped, since only a
        // crash matters.
        for (const auto& [key, v] : parsed->asValueMap()) {
            (void)s.getIntegerForKey(key);
            (void)s.getBoolForKey(key);
            (void)s.getFloatForKey(key);
            (void)s.getStringForKey(key);
        }
    }
    // Checks both ways: a readable file must leave no damaged copy, an unreadable one must name
    // its copy.
    check(readable == s.getDamagedCopyPath().empty(), "damaged file handling does not match the reader");
    if (!readable)
        check(readAll(s.getDamagedCopyPath()) == bytes, "damaged copy differs from the file");

    s.setIntegerForKey("fuzz_written", 12345);
    s.flush();
    // Reset again after the flush, so the checks below test what reached the file.
    eng::SettingsStore::resetForTests(path);
    eng::SettingsStore& again = eng::SettingsStore::getInstance();
    check(again.getIntegerForKey("fuzz_written") == 12345, "flushed value lost");
    check(again.getDamagedCopyPath().empty(), "own file read back as damaged");
    if (readable) {
        // Only presence is compared, as an input may itself hold fuzz_written, whose value was
        // replaced above.
        for (const auto& [key, v] : parsed->asValueMap())
            // XML cannot carry NUL in a key; nulls have no form in a property list.
            if (key.find('\0') == std::string::npos && !v.isNull())
                check(again.hasKey(key), "a key of a readable file was lost");
    }
    return 0;
}
