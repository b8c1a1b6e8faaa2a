// The desktop shell hands a link to the desktop's opener only when it may
// open programs (a window), never waits for the opener, and leaves no zombie.
#include "core/DesktopShell.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

class DesktopShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/dorv-shell-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override
    {
        unsetenv("DORV_OPENER");
        DesktopShell::setOpensPrograms(false);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // An opener script; it runs with the link as its one argument.
    void opener(const std::string& body)
    {
        const std::string path = dir_ + "/opener.sh";
        std::ofstream(path) << "#!/bin/sh\n" << body;
        chmod(path.c_str(), 0755);
        setenv("DORV_OPENER", path.c_str(), 1);
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(dir_ + "/" + name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Waits up to ten seconds for the file.
    bool appears(const std::string& name) const
    {
        for (int i = 0; i < 1000; ++i) {
            if (fs::exists(dir_ + "/" + name))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::string dir_;
};

TEST_F(DesktopShellTest, WithoutAWindowNoProgramIsStarted)
{
    opener("touch '" + dir_ + "/started'\n");
    DesktopShell shell;
    shell.launchUrl("https://example.com/store");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(dir_ + "/started"));
}

TEST_F(DesktopShellTest, TheOpenerRunsOnWithoutHoldingTheCallerAndIsReaped)
{
    // The opener waits until the test says go (at most three seconds), then
    // reports whether it was told, its pid and its arguments.
    opener("i=0\n"
           "while [ ! -e '" + dir_ + "/go' ] && [ $i -lt 300 ]; do sleep 0.01; i=$((i+1)); done\n"
           "if [ -e '" + dir_ + "/go' ]; then seen=go; else seen=none; fi\n"
           "echo \"$seen $$ $# $1\" > '" + dir_ + "/report.tmp'\n"
           "mv '" + dir_ + "/report.tmp' '" + dir_ + "/report'\n");
    DesktopShell::setOpensPrograms(true);
    DesktopShell shell;
    const std::string link = "https://example.com/a?b=c&d=$(id);x";
    shell.launchUrl(link.c_str());
    std::ofstream(dir_ + "/go") << "go\n";
    ASSERT_TRUE(appears("report"));
    std::istringstream report(read("report"));
    std::string seen, arg;
    int pid = 0, count = 0;
    report >> seen >> pid >> count;
    std::getline(report >> std::ws, arg);
    EXPECT_EQ(seen, "go") << "the call waited for the opener";
    EXPECT_EQ(count, 1);
    EXPECT_EQ(arg, link); // as it is, through no shell
    // Once it has ended nothing of it stays, not even a zombie.
    ASSERT_GT(pid, 0);
    bool gone = false;
    for (int i = 0; i < 1000 && !gone; ++i) {
        gone = !fs::exists("/proc/" + std::to_string(pid));
        if (!gone)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone) << "the opener was not reaped";
}

TEST_F(DesktopShellTest, OnlyHttpsLinksWithAHostReachTheOpener)
{
    opener("echo \"$1\" >> '" + dir_ + "/opened'\n");
    DesktopShell::setOpensPrograms(true);
    DesktopShell shell;
    for (const char* bad : {"http://example.com/", "file:///etc/passwd", "-n", "https://", "javascript:x"})
        shell.launchUrl(bad);
    shell.launchUrl("https://example.com/ok");
    ASSERT_TRUE(appears("opened"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(read("opened"), "https://example.com/ok\n");
}

} // namespace
