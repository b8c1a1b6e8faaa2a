#pragma once

#include "core/Tango.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/RefMap.hpp"

#include <string>
#include <vector>

// The word store: one word list by play mode and course, or, for the
// dictionary, every list merged and sorted by reading.
class TangoDataControl : public eng::Ref {
public:
    static TangoDataControl* create(); // autoreleased, empty until init
    ~TangoDataControl() override;

    void init(int mode, int course);
    void SetDicData();

    int GetTangoCount() const;
    Tango* GetTangoData(int i) const;
    Tango* GetRandomData() const;
    int GetTangoCount_ByGroup(int g) const;
    int GetTangoNum_ByGroup(int index, int g) const;

    std::string GetRunel(int num) const;
    std::string GetYomi(int num) const;
    std::string GetImi(int num) const;
    std::string GetRunel(int num, int group, int mode) const;
    std::string GetYomi(int num, int group, int mode) const;
    std::string GetImi(int num, int group, int mode) const;

    // Word-list file of a mode and course; nullptr when the mode has no list.
    static const char* ListFileFor(int mode, int course);
    // The word lists the dictionary merges in a display language, in order
    // (some twice: a later word replaces an earlier one of the same reading).
    static std::vector<const char*> DicListFiles(int lang);
    static int DicKey(int num, int group, int mode) { return num + group * 10000 + mode * 1000000; }

    int PlayMode = 0;
    eng::RefMap<int, Tango> TangoMap;

private:
    void loadList(const char* file);
};
