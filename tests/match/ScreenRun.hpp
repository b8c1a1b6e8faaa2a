#pragma once

// Runs the desktop program on one of the screens around the battle and reads
// back what it logged and dumped.

#include "tests/support/ProgramRun.hpp"
#include "tests/support/TreeDump.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace matchtest {

struct Event {
    double t = 0.0;
    std::string kind;
    std::string detail;
};

class ScreenRun : public ProgramRun {
protected:
    // Runs headless on a fresh writable folder with an event log "ev.txt";
    // fails the test on a non-zero exit.
    void start(const std::string& args)
    {
        clearWritable();
        ASSERT_EQ(run("--headless --event-log ev.txt " + args), 0) << err();
        log_.clear();
        for (const std::string& line : lines("ev.txt")) {
            std::istringstream in(line);
            Event e;
            in >> e.t >> e.kind;
            std::getline(in >> std::ws, e.detail);
            log_.push_back(e);
        }
    }
    const std::vector<Event>& log() const { return log_; }
    // Events of a kind whose detail is `detail` (or starts with it, for play
    // events: "decision16.mp3" matches "7 decision16.mp3").
    std::vector<double> times(const std::string& kind, const std::string& detail) const
    {
        std::vector<double> out;
        for (const Event& e : log_) {
            if (e.kind != kind)
                continue;
            const bool sound = kind == "play" || kind == "loop";
            const std::string d = sound ? e.detail.substr(e.detail.find(' ') + 1) : e.detail;
            if (d == detail)
                out.push_back(e.t);
        }
        return out;
    }
    std::size_t count(const std::string& kind, const std::string& detail) const { return times(kind, detail).size(); }
    std::size_t countKind(const std::string& kind) const
    {
        std::size_t n = 0;
        for (const Event& e : log_)
            n += e.kind == kind ? 1 : 0;
        return n;
    }
    testsupport::DumpNode tree(const std::string& name) const
    {
        std::optional<testsupport::DumpNode> n = testsupport::DumpReader::fromFile(file(name));
        EXPECT_TRUE(n) << name;
        return n ? *n : testsupport::DumpNode{};
    }
    // The node drawn for the screen's layer (the scene's first child).
    static const testsupport::DumpNode* layer(const testsupport::DumpNode& scene)
    {
        return scene.children.empty() ? nullptr : &scene.children.front();
    }
    // A PNG was written and is not trivially small.
    void expectShot(const std::string& name) const
    {
        std::ifstream in(file(name), std::ios::binary | std::ios::ate);
        EXPECT_TRUE(in && in.tellg() > 1000) << name;
    }

private:
    std::vector<Event> log_;
};

// Within a frame or two of the stated time.
inline ::testing::AssertionResult near(double got, double want, double tol = 0.05)
{
    if (std::fabs(got - want) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is not within " << tol << " s of " << want;
}

} // namespace matchtest
