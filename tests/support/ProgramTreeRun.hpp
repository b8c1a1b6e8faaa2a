#pragma once

#include "tests/support/ProgramRun.hpp"
#include "tests/support/TreeDump.hpp"

#include <string>

// A ProgramRun that reads the running screen's node tree and taps its nodes.
class ProgramTreeRun : public ProgramRun {
protected:
    // The node tree at `t` seconds of a headless run with `args`.
    testsupport::DumpNode treeAt(const std::string& args, double t, const std::string& name = "tree.json")
    {
        const std::string T = std::to_string(t);
        EXPECT_EQ(run("--headless " + args + " --dump-tree-at " + T + ":" + name + " --frames " +
                      std::to_string(int(t * 60) + 2)),
                  0)
            << err();
        auto tree = testsupport::DumpReader::fromFile(file(name));
        EXPECT_TRUE(tree) << "no tree at " << T;
        return tree ? *tree : testsupport::DumpNode{};
    }
    // " --tap T:X,Y" at a node's centre, or at a point.
    static std::string tapAt(double t, const testsupport::DumpNode* n)
    {
        return n ? " --tap " + std::to_string(t) + ":" + n->tapPoint() : std::string(" --tap-missing");
    }
    static std::string tapAt(double t, float x, float y)
    {
        return " --tap " + std::to_string(t) + ":" + std::to_string(x) + "," + std::to_string(y);
    }
};
