#pragma once

#include "engine/base/Log.hpp"
#include "tests/support/Scratch.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace datatest {

// A fresh folder under the system's temporary folder, removed with its contents.
class TempFolder : public testsupport::TempFolder {
public:
    TempFolder() : testsupport::TempFolder("dorv-data") {}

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
        for (const auto& e : std::filesystem::directory_iterator(path()))
            out.push_back(e.path().filename().string());
        return out;
    }
};

// A file that cannot be opened reads as an empty string, just like an empty file.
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
    std::vector<std::string> lines;

private:
    testsupport::LogCapture capture_{lines};
};

} // namespace datatest
