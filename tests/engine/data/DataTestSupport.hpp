#pragma once

#include "engine/base/Log.hpp"
#include "tests/support/Scratch.hpp"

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

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Collects log lines while alive.
class LogCapture {
public:
    std::vector<std::string> lines;

private:
    testsupport::LogCapture capture_{lines};
};

} // namespace datatest
