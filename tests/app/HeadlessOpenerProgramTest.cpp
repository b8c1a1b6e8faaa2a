// A headless run never starts a program: a store link the player taps is
// checked and logged, and the desktop's opener is not run.
#include "tests/support/ProgramRun.hpp"
#include "tests/support/TreeDump.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

using testsupport::DumpNode;
using testsupport::DumpReader;

namespace {

class HeadlessOpener : public ProgramRun {
protected:
    void TearDown() override
    {
        unsetenv("DORV_OPENER");
        ProgramRun::TearDown();
    }
};

TEST_F(HeadlessOpener, TappingACatalogueIconLogsTheLinkAndStartsNoProgram)
{
    ASSERT_EQ(run("--headless --start apps --lang en --dump-tree-at 0.5:tree.json --frames 32"), 0) << err();
    const auto tree = DumpReader::fromFile(file("tree.json"));
    ASSERT_TRUE(tree);
    const DumpNode* list = tree->byTag(1000); // the catalogue's first entry
    ASSERT_TRUE(list && !list->children.empty());
    const DumpNode& icon = list->children.front();

    // An opener that would leave a mark, wherever it ran from.
    const std::string marker = file("opened");
    const std::string opener = file("opener.sh");
    std::ofstream(opener) << "#!/bin/sh\ntouch '" << marker << "'\n";
    chmod(opener.c_str(), 0755);
    setenv("DORV_OPENER", opener.c_str(), 1);
    ASSERT_EQ(run("--headless --start apps --lang en --event-log ev.txt --tap 0.5:" + icon.tapPoint() +
                  " --frames 60"),
              0)
        << err();
    const std::vector<std::string> shell = events("ev.txt", "shell");
    ASSERT_FALSE(shell.empty());
    EXPECT_NE(shell.back().find("launchUrl https://apps.example.com/"), std::string::npos) << shell.back();
    EXPECT_NE(err().find("BrowserLauncher: launchUrl https://apps.example.com/"), std::string::npos) << err();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(marker)) << "the opener ran";
}

} // namespace
