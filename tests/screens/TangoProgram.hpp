#pragma once

#include "engine/data/PlistWriter.hpp"
#include "engine/data/Value.hpp"
#include "tests/support/CoreFixture.hpp"
#include "tests/support/ProgramRun.hpp"
#include "tests/support/TreeDump.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tangotest {

// The desktop program run headless on the word screens, with a resource root
// of its own for word lists written by the test.
class TangoProgram : public ProgramRun {
protected:
    std::string resources() const { return dir_ + "/res"; }

    // Writes a word list into the test's resource root.
    void writeList(const std::string& name, const std::vector<eng::ValueMap>& rows)
    {
        const std::string folder = resources() + "/Published-iOS/resources-iphonehd";
        std::filesystem::create_directories(folder);
        eng::ValueVector v;
        for (const auto& r : rows)
            v.emplace_back(r);
        std::ofstream(folder + "/" + name) << *eng::PlistWriter::toXml(eng::Value(v));
    }

    // Runs the program; fails the test when it does not exit cleanly.
    void runOk(const std::string& args)
    {
        ASSERT_EQ(run("--headless --resources '" + resources() + "' " + args), 0) << err();
    }

    testsupport::DumpNode tree(const std::string& name) const
    {
        auto t = testsupport::DumpReader::fromFile(file(name));
        EXPECT_TRUE(t.has_value()) << name;
        return t ? *t : testsupport::DumpNode{};
    }

    // Event lines without their time stamps.
    std::vector<std::string> kinds(const std::string& log, const std::string& kind) const
    {
        std::vector<std::string> out;
        for (const std::string& l : events(log, kind))
            out.push_back(l.substr(l.find(' ') + 1));
        return out;
    }
    int count(const std::string& log, const std::string& line) const
    {
        int n = 0;
        for (const std::string& l : lines(log))
            n += l.substr(l.find(' ') + 1) == line;
        return n;
    }
    // The detail of play events ("yomi_1.mp3"), in order.
    std::vector<std::string> playedFiles(const std::string& log) const
    {
        std::vector<std::string> out;
        for (const std::string& l : kinds(log, "play"))
            out.push_back(l.substr(l.rfind(' ') + 1));
        return out;
    }
    static bool contains(const std::vector<std::string>& v, const std::string& s)
    {
        for (const std::string& x : v)
            if (x == s)
                return true;
        return false;
    }
};

} // namespace tangotest
