#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

// Runs the desktop program (DORV_APP_PROGRAM) headless in a fresh folder of its
// own and keeps what it wrote there.
class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/dorv-program-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The exit code; stdout goes to out.txt, stderr to err.txt.
    int run(const std::string& args)
    {
        const std::string cmd = "cd '" + dir_ + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                std::string(DORV_APP_PROGRAM) + "' --writable '" + dir_ + "/writable' " + args +
                                " > out.txt 2> err.txt";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(dir_ + "/" + name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string err() const { return read("err.txt"); }
    // Forgets what earlier runs stored (settings, training logs): the next run is a first start.
    void clearWritable()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_ + "/writable", ec);
    }
    // The lines of a file the program wrote (an --event-log, say).
    std::vector<std::string> lines(const std::string& name) const
    {
        std::vector<std::string> out;
        std::istringstream in(read(name));
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    // Lines of an event log whose kind (second word) is `kind`.
    std::vector<std::string> events(const std::string& name, const std::string& kind) const
    {
        std::vector<std::string> out;
        for (const std::string& line : lines(name)) {
            const auto sp = line.find(' ');
            if (sp != std::string::npos && line.compare(sp + 1, kind.size() + 1, kind + " ") == 0)
                out.push_back(line);
        }
        return out;
    }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }

    std::string dir_;
};
