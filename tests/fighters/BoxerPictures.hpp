#pragma once

#include "tests/support/FixturePictures.hpp"

#include <cstdio>
#include <string>

namespace fightertest {

struct PartSize {
    const char* part;
    int w, h;
};

// Known part sizes shared by every figure kind in these tests.
inline constexpr PartSize kPartSizes[] = {
    {"body", 60, 80},      {"pants", 50, 30},     {"kao", 40, 50},      {"rightHand", 30, 36},
    {"leftHand", 28, 32},  {"rightFoot", 20, 10}, {"leftFoot", 22, 12},
};
inline constexpr int kRivalBaseW = 100, kRivalBaseH = 200;
inline constexpr int kDorvBaseW = 120, kDorvBaseH = 180;

inline std::string boxerPicture(const std::string& prefix, const std::string& part, const std::string& suffix,
                                int number, int frame)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s_%s%s%d00%02d.png", prefix.c_str(), part.c_str(), suffix.c_str(), number,
                  frame);
    return buf;
}

// Frames 01 to 13 of every part; the guard frame 05 is larger than the
// others, so a pose change that resized a part would show.
inline void addBoxerPictures(testsupport::FixturePictures& p, const std::string& prefix, const std::string& suffix,
                             int number, bool hardFace = false)
{
    for (const PartSize& s : kPartSizes)
        for (int f = 1; f <= 13; ++f) {
            const std::string part = hardFace && std::string(s.part) == "kao" ? "kaoHard" : s.part;
            const int grow = f == 5 ? 10 : 0;
            p.add(boxerPicture(prefix, part, suffix, number, f), s.w + grow, s.h + grow);
        }
}

inline void addBases(testsupport::FixturePictures& p)
{
    p.add("Obj_Rival_bodyNull1.png", kRivalBaseW, kRivalBaseH);
    p.add("Obj_Dorv_bodyNull1.png", kDorvBaseW, kDorvBaseH);
}

} // namespace fightertest
