#pragma once

#include "engine/base/Log.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace datatest {

// A fresh folder under the system's temporary folder, removed with its contents.
class TempFolder {
public:
    TempFolder()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "dorv-data-XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            std::abort();
        path_ = tmpl;
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes name (creating its folders) and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const
    {
        std::string p = file(name);
        std::filesystem::create_directories(std::filesystem::path(p).parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_))
            out.push_back(e.path().filename().string());
        return out;
    }

private:
    std::string path_;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A well-formed binary property list whose root array names one string of
// `stringBytes` bytes `references` times: small on disk, each reference a copy in memory.
inline std::string expandingBinaryDoc(std::size_t stringBytes, std::size_t references)
{
    auto be = [](std::uint64_t v, int n) {
        std::string s(static_cast<std::size_t>(n), '\0');
        for (int i = n - 1; i >= 0; --i, v >>= 8)
            s[static_cast<std::size_t>(i)] = static_cast<char>(v & 0xFF);
        return s;
    };
    std::string doc = "bplist00";
    const std::size_t arrayAt = doc.size();
    doc += "\xAF\x12" + be(references, 4); // array, its length as a 4-byte integer
    for (std::size_t i = 0; i < references; ++i)
        doc += be(1, 2);                    // object 1, every time
    const std::size_t stringAt = doc.size();
    doc += "\x5F\x12" + be(stringBytes, 4) + std::string(stringBytes, 'k');
    const std::size_t table = doc.size();
    doc += be(arrayAt, 4) + be(stringAt, 4);
    doc += std::string(6, '\0') + "\x04\x02" + be(2, 8) + be(0, 8) + be(table, 8);
    return doc;
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture()
    {
        previous_ = eng::Log::setSink([this](eng::LogLevel, std::string_view tag, std::string_view msg) {
            lines.push_back(std::string(tag) + ": " + std::string(msg));
        });
    }
    ~LogCapture() { eng::Log::setSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    eng::Log::Sink previous_;
};

} // namespace datatest
