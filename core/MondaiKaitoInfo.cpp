/*
 * Creates autoreleased question log entries; init also zeroes the mistake count, so a used entry
 * starts afresh.
 */
#include "core/MondaiKaitoInfo.hpp"

#include <new>

MondaiKaitoInfo* MondaiKaitoInfo::create()
{
    auto* m = new (std::nothrow) MondaiKaitoInfo();
    if (m)
        m->autorelease();
    return m;
}

void MondaiKaitoInfo::init(int questionNum, int course, int playMode)
{
    MondaiNum = questionNum;
    Crs = course;
    PlayMode = playMode;
    MachigaiCnt = 0;
}
