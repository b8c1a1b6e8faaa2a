#pragma once

#include "engine/base/Ref.hpp"

// One punch at an answer glove (punch log).
class KaitoPunchInfo : public eng::Ref {
public:
    static KaitoPunchInfo* create(); // autoreleased, both 0
    void init(int dueNum, int punchedNum)
    {
        MondaiMoji = dueNum;
        PunchMoji = punchedNum;
    }
    int MondaiMojiNum() const { return MondaiMoji; }
    int PunchMojiNum() const { return PunchMoji; }
    bool IsMachigai() const { return MondaiMoji != PunchMoji; }

private:
    int MondaiMoji = 0;
    int PunchMoji = 0;
};
