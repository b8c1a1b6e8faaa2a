#pragma once

#include "engine/base/Log.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What most fixtures make for each test: a fresh temporary folder, and the log
// captured. Both undo themselves when destroyed, so a fixture holds them in a
// std::optional, emplaced in SetUp and reset in TearDown.
namespace testsupport {

// A fresh folder under the system's temporary folder, removed with its contents.
class TempFolder {
public:
    // `prefix` names the folder ("dorv-text" gives /tmp/dorv-text-XXXXXX).
    explicit TempFolder(const char* prefix = "dorv-test")
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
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

private:
    std::string path_;
};

// Collects log lines ("tag: message") into `into` while alive; the sink before
// comes back afterwards.
class LogCapture {
public:
    enum class Keep { All, Errors };

    explicit LogCapture(std::vector<std::string>& into, Keep keep = Keep::All)
    {
        previous_ = eng::Log::setSink([&into, keep](eng::LogLevel level, std::string_view tag, std::string_view msg) {
            if (keep == Keep::All || level == eng::LogLevel::Error)
                into.push_back(std::string(tag) + ": " + std::string(msg));
        });
    }
    ~LogCapture() { eng::Log::setSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines of `lines` that contain `text`.
    static int count(const std::vector<std::string>& lines, std::string_view text)
    {
        int n = 0;
        for (const std::string& l : lines)
            n += l.find(text) != std::string::npos;
        return n;
    }

private:
    eng::Log::Sink previous_;
};

} // namespace testsupport
