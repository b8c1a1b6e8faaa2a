// What the game benchmarks share: a wall clock that moves with the stepped
// frames, a platform shell that does nothing, and the resource search of
// the desktop program over the committed data and the generated pack.
#pragma once

#include "core/PlatformShell.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/platform/Clock.hpp"

#include <string>

namespace bench {

// The wall clock moves with the stepped frames, so reaction times are a player's.
class FrameClock : public eng::Clock {
public:
    double secondsSinceEpoch() const override { return 1772615107.0 + elapsed; }
    LocalTime localTime() const override { return {2026, 2, 4, 9, 5, 7}; }
    double elapsed = 0.0;
};

class QuietShell : public PlatformShell {
public:
    void launchUrl(const char*) override {}
    void startAdmob() override {}
    void ResumeAd() override {}
    void stopAd() override {}
    void readyInter() override {}
    void showAdmobInter() override {}
};

// Resources as the desktop program finds them; settings and logs under `writableRoot`.
inline void searchGamePack(const std::string& writableRoot)
{
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    fu.setResourceRoots({DORV_SOURCE_RESOURCES, DORV_GENERATED_RESOURCES});
    fu.setSearchPaths({"Published-iOS"});
    fu.setSearchResolutionsOrder({"resources-iphonehd"});
    fu.setWritablePath(writableRoot + "/");
}

} // namespace bench
