// Letter tables and the per-play answer logs of the game state.
#include "core/DataRow.hpp"
#include "core/FlatRows.hpp"
#include "core/GameManager.hpp"

#include "core/KaitoPunchInfo.hpp"
#include "core/MondaiKaitoInfo.hpp"
#include "core/Moji.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/Value.hpp"
#include "engine/platform/EngineRandom.hpp"

namespace {
constexpr const char* kMojiFile = "runel_moji.plist";
constexpr const char* kHangiriFile = "runel_hangiri.plist";

} // namespace

// Fills two indexes with the same Moji objects, one keyed by text and one by number. Both are
// cleared first, so a second call rebuilds them together.
void GameManager::SetMojiDic()
{
    MojiDic.clear();
    MojiDic_ByNum.clear();
    // The whole letter table at every start: read the quick way.
    const eng::ValueVector rows = ReadFlatRows(kMojiFile);
    DataLoad load;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        DataLoad::Row e = load.row(kMojiFile, rows, i);
        Moji* m = Moji::create();
        m->setMondaiNum(e.Int("No"));
        m->setRunel(e.Text("Runel"));
        m->setKanaYomi(e.Text("Kana"));
        m->setRomaYomi(e.Text("Roma"));
        m->SetSno(e.Int("Sno"));
        m->SetBno(e.Int("Bno"));
        m->SetSno2(e.Int("Sno2"));
        MojiDic.insert(m->getRunel(), m);
        MojiDic_ByNum.insert(m->getMojiNum(), m);
    }
}

// Indexed by text alone. SplitLetterFromRow builds the letter, then Sno and Bno are set from the
// same row.
void GameManager::SetHangiriMojiDic()
{
    HangiriMojiDic.clear();
    const eng::ValueVector rows = ReadFlatRows(kHangiriFile);
    DataLoad load;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        DataLoad::Row e = load.row(kHangiriFile, rows, i);
        Moji* m = SplitLetterFromRow(e);
        m->SetSno(e.Int("Sno"));
        m->SetBno(e.Int("Bno"));
        HangiriMojiDic.insert(m->getRunel(), m);
    }
}

Moji* GameManager::GetMojiObj(const char* text) const
{
    return text ? MojiDic.find(text) : nullptr;
}

Moji* GameManager::GetMojiObj_ByNum(int n) const
{
    return MojiDic_ByNum.find(n);
}

// Scans the rows in file order and returns the first match, or null if no row has the number. It
// reads the file's table, not HangiriMojiDic, so it does not need SetHangiriMojiDic to have run.
Moji* GameManager::GetHangiriMojiObj_ByNum(int n) const
{
    // Asked once a question: the table parsed once, shared.
    const auto table = eng::FileUtils::getInstance().getCachedValueVectorFromFile(kHangiriFile);
    // Only a reference into the shared table: `table` has to stay alive for the whole scan.
    const eng::ValueVector& rows = *table;
    DataLoad load;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        DataLoad::Row e = load.row(kHangiriFile, rows, i);
        if (e.Int("MojiNum") == n)
            return SplitLetterFromRow(e);
    }
    return nullptr;
}

// A new blank letter on each call: number 2351 and one space as text, with empty readings and part
// numbers 0.
Moji* GameManager::GetMojiObjKuhaku() const
{
    Moji* m = Moji::create();
    m->setMondaiNum(2351);
    m->setRunel(" ");
    return m;
}

Moji* GameManager::GetMojiObjRandom_Hangiri() const
{
    // Without this check an empty table would ask for a random number from 0 to -1.
    if (HangiriMojiDic.empty())
        return nullptr;
    const int i = eng::EngineRandom::randomInt(0, static_cast<int>(HangiriMojiDic.size()) - 1);
    return HangiriMojiDic.atIndex(static_cast<std::size_t>(i));
}

// Resets counters, result and both logs together. Run it before a play's first question, or the
// logs would still hold the previous play.
void GameManager::playInit()
{
    HitCnt = 0;
    MisCnt = 0;
    FreePunchCnt = 0;
    ClearCnt = 0;
    Hyoka = 0;
    NewRecordRank = 0;
    ClrTime = 0.f;
    MondaiKaitoLogs.clear();
    KaitoPunchLogs.clear();
}

// The new record goes to the end, where MondaiKaitoLog_Machigai looks for the current question.
void GameManager::MondaiKaitoLog_init(int questionNum, int course, int mode)
{
    MondaiKaitoInfo* info = MondaiKaitoInfo::create();
    info->init(questionNum, course, mode);
    MondaiKaitoLogs.pushBack(info);
}

void GameManager::MondaiKaitoLog_Seikai()
{
    // A cleared question keeps its record as it is.
}

// Counts a mistake on the newest question; before the first question it does nothing.
void GameManager::MondaiKaitoLog_Machigai()
{
    if (!MondaiKaitoLogs.empty())
        MondaiKaitoLogs.back()->Add_MachigaiCnt();
}

int GameManager::MondaiKaitoLog_MondaiCnt() const
{
    return static_cast<int>(MondaiKaitoLogs.size());
}

void GameManager::KaitoPunchLog_Add(int dueNum, int punchedNum)
{
    KaitoPunchInfo* info = KaitoPunchInfo::create();
    info->init(dueNum, punchedNum);
    KaitoPunchLogs.pushBack(info);
}

int GameManager::KaitoPunchLog_Cnt() const
{
    return static_cast<int>(KaitoPunchLogs.size());
}

KaitoPunchInfo* GameManager::KaitoPunchLog(int i) const
{
    // Checked while still signed: cast first, -1 would become a huge index.
    if (i < 0 || i >= KaitoPunchLog_Cnt())
        return nullptr;
    return KaitoPunchLogs.at(static_cast<std::size_t>(i));
}
