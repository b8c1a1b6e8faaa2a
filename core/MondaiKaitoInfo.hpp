#pragma once

#include "engine/base/Ref.hpp"

// One question of the current play (question log).
class MondaiKaitoInfo : public eng::Ref {
public:
    static MondaiKaitoInfo* create(); // autoreleased, all 0
    // Note the argument order against the field order.
    void init(int questionNum, int course, int playMode);
    void Add_MachigaiCnt() { ++MachigaiCnt; }

    int getMondaiNum() const { return MondaiNum; }
    int getPlayMode() const { return PlayMode; }
    int getCrs() const { return Crs; }
    int getMachigaiCnt() const { return MachigaiCnt; }

private:
    int MondaiNum = 0;
    int PlayMode = 0;
    int Crs = 0;
    int MachigaiCnt = 0;
};
