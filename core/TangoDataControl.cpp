/*
 * Fills a store of vocabulary words from plist lists and answers lookups by position, group or
 * key. A play mode and course load one list keyed by word number, while Mode_Dic merges many
 * lists, sorts them by reading and keys them by DicKey(). Both ways build their words through
 * wordFrom() in the display language current at load time, so stored texts do not follow a later
 * change of language. The query methods read TangoMap alone and find nothing until init() or
 * SetDicData() has filled it.
 */
#include "core/TangoDataControl.hpp"

#include "core/DataRow.hpp"
#include "core/GameManager.hpp"
#include "core/PlayModes.hpp"
#include "core/Tango.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/Value.hpp"
#include "engine/platform/EngineRandom.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <new>
#include <unordered_map>
#include <vector>

namespace {
// Number, group, mode, illustration and the meaning of the display language.
Tango* wordFrom(DataLoad::Row& e, int lang)
{
    // Runel and the readings are left to the two loaders, which choose them differently. init(0)
    // has to come first, because it resets fields that are set below.
    Tango* t = Tango::create();
    t->init(0);
    t->setTangoNum(e.Int("No"));
    t->setGroupNum(e.Int("Gno"));
    t->SetModeNum(e.Int("Mode"));
    t->SetIllustNum(e.OptInt("iL"));
    switch (lang) {
    case Lang_Japanese:
        t->setImi(e.Text("Imi"));
        break;
    case Lang_French:
        t->setImi(e.Text("French"));
        t->setFrench(t->getImi());
        break;
    case Lang_Spanish:
        t->setImi(e.Text("Spanish"));
        t->setSpanish(t->getImi());
        break;
    // A language without a case of its own gets the English meaning.
    default:
        t->setImi(e.Text("English"));
        t->setEng(t->getImi());
        break;
    }
    return t;
}

} // namespace

TangoDataControl* TangoDataControl::create()
{
    auto* t = new (std::nothrow) TangoDataControl();
    if (t)
        t->autorelease();
    return t;
}

TangoDataControl::~TangoDataControl() = default;

// Chooses by voice family first, because the same course number stands for different lists: course
// 8 gives runel_tango_irogara.plist for nouns and runel_tango_adjective.plist for verbs. The names
// are string literals, so the returned pointer stays valid.
const char* TangoDataControl::ListFileFor(int mode, int k)
{
    const VoiceFamily family = PlayModes::voiceOf(mode);
    if (family == Voice_Noun) {
        static const char* const files[] = {
            "runel_tango_hito.plist",      "runel_tango_tatemono.plist", "runel_tango_irogara.plist",
            "runel_tango_leisure.plist",   "runel_tango_ryokou.plist",   "runel_tango_syukuhaku.plist",
            "runel_tango_kanko.plist",     "runel_tango_kaimono1.plist", "runel_tango_kaimono2.plist",
            "runel_tango_house.plist"};
        // A course outside 6 to 15, even an unknown one, falls back to the basic noun list.
        if (k >= 6 && k <= 15)
            return files[k - 6];
        return "runel_tango.plist";
    }
    if (family == Voice_Verb) {
        // Course 20 must be caught here: it lies past the table below and would otherwise end up
        // with the verb list.
        if ((k >= 6 && k <= 10) || k == 20)
            return "runel_tango_adjective.plist";
        // Courses 11 to 19.
        static const char* const files[] = {
            "runel_tango_kosoado.plist",   "runel_tango_kazu1.plist",     "runel_tango_kazu2.plist",
            "runel_tango_kazu3.plist",     "runel_tango_kazu4.plist",     "runel_tango_calendar1.plist",
            "runel_tango_calendar2.plist", "runel_tango_time1.plist",     "runel_tango_time2.plist"};
        if (k >= 11 && k <= 19)
            return files[k - 11];
        if (k == 21)
            return "runel_tango_conjunction.plist";
        return "runel_tango_verb.plist";
    }
    if (family == Voice_Talk)
        return "runel_tango_talk.plist";
    return nullptr;
}

void TangoDataControl::init(int mode, int course)
{
    PlayMode = mode;
    // The course plays no part in the dictionary.
    if (mode == Mode_Dic) {
        SetDicData();
        return;
    }
    if (const char* file = ListFileFor(mode, course))
        loadList(file);
}

// Loads the whole list without filtering by course. Noun courses 1 to 5 share one file, so the
// _ByGroup methods are needed to tell their words apart.
void TangoDataControl::loadList(const char* file)
{
    GameManager* gm = GameManager::sharedGameManager();
    const int lang = gm->GetLangType();
    const bool kana = gm->isYomiMoji_Kana();
    const auto rows = eng::FileUtils::getInstance().getCachedValueVectorFromFile(file);
    DataLoad load;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        DataLoad::Row e = load.row(file, *rows, i);
        Tango* t = wordFrom(e, lang);
        t->setRunel(e.Text("Runel"));
        t->setKana(e.Text("Kana"));
        t->setRoma(e.Text("Roma"));
        // The reading is fixed here from the current setting; switching between kana and roma
        // later does not change words already loaded.
        t->setYomi(kana ? t->getKana() : t->getRoma());
        TangoMap.insert(t->getTangoNum(), t);
    }
}

// Order decides which word survives in SetDicData(). The basic list comes again after the themed
// ones, so its words win over themed words with the same reading and group.
std::vector<const char*> TangoDataControl::DicListFiles(int lang)
{
    std::vector<const char*> files = {
        "runel_tango.plist",          "runel_tango_hito.plist",     "runel_tango_tatemono.plist",
        "runel_tango_irogara.plist",  "runel_tango_leisure.plist",  "runel_tango_ryokou.plist",
        "runel_tango_syukuhaku.plist", "runel_tango_kanko.plist",   "runel_tango_kaimono1.plist",
        "runel_tango_kaimono2.plist", "runel_tango_house.plist",    "runel_tango.plist",
        "runel_tango_verb.plist",     "runel_tango_adjective.plist"};
    if (lang != Lang_Spanish) {
        for (const char* f : {"runel_tango_kosoado.plist", "runel_tango_kazu1.plist", "runel_tango_kazu2.plist",
                              "runel_tango_kazu3.plist", "runel_tango_kazu4.plist", "runel_tango_calendar1.plist",
                              "runel_tango_calendar2.plist", "runel_tango_time1.plist", "runel_tango_time2.plist",
                              "runel_tango_adjective.plist", "runel_tango_conjunction.plist"})
            files.push_back(f);
    }
    files.push_back("runel_tango_talk.plist");
    return files;
}

// Works in two passes: first collect the words by sort key, then sort the keys and insert in that
// order, which gives the dictionary its order by reading.
void TangoDataControl::SetDicData()
{
    TangoMap.clear();
    GameManager* gm = GameManager::sharedGameManager();
    const int lang = gm->GetLangType();

    const std::vector<const char*> files = DicListFiles(lang);

    // Words by sort key (reading + group); a later word with the same key replaces the earlier one.
    // Order does not matter here, so a plain hash map: replacing is cheap.
    std::unordered_map<std::string, eng::RefPtr<Tango>> byKey;
    std::vector<std::string> keys;
    // The lists read twice report their problems once.
    DataLoad load;
    for (const char* file : files) {
        const auto rows = eng::FileUtils::getInstance().getCachedValueVectorFromFile(file);
        for (std::size_t i = 0; i < rows->size(); ++i) {
            DataLoad::Row e = load.row(file, *rows, i);
            const std::string runel = e.Text("Runel");
            if (runel.empty())
                continue;
            Tango* t = wordFrom(e, lang);
            t->setRunel(runel);
            // The reading follows the display language here, not the kana setting that loadList()
            // uses.
            if (lang == Lang_Japanese) {
                t->setKana(e.Text("Kana"));
                t->setYomi(t->getKana());
            } else {
                t->setRoma(e.Text("Roma"));
                t->setYomi(t->getRoma());
            }
            // A word without a reading has nothing to be sorted by, so it is left out.
            if (t->getYomi().empty())
                continue;
            char group[16];
            std::snprintf(group, sizeof group, "%d", t->getGroupNum());
            // The group is part of the key so that equal readings in different groups are both
            // kept: "neko" in group 7 becomes "neko7".
            std::string key = t->getYomi() + group;
            // The RefPtr holds the word until TangoMap takes it over. This line must precede the
            // move below, which gives the key's text away.
            byKey[key] = t;
            keys.push_back(std::move(key));
        }
    }
    // std::string compares bytes as unsigned char, and a prefix sorts first.
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        // at() cannot fail, since each key was stored in byKey too. A key that occurs twice finds
        // the same surviving word both times.
        Tango* t = byKey.at(key).get();
        // Word numbers may repeat between lists, so the map key also holds group and mode: number
        // 12, group 3, mode 2 gives 2030012. The parts stay apart while numbers are below 10000
        // and groups below 100.
        TangoMap.insert(DicKey(t->getTangoNum(), t->getGroupNum(), t->GetModeNum()), t);
    }
}

int TangoDataControl::GetTangoCount() const
{
    return static_cast<int>(TangoMap.size());
}

Tango* TangoDataControl::GetTangoData(int i) const
{
    if (i < 0 || i >= GetTangoCount())
        return nullptr;
    return TangoMap.atIndex(static_cast<std::size_t>(i));
}

// The empty check also keeps the random range from becoming 0 to -1.
Tango* TangoDataControl::GetRandomData() const
{
    if (TangoMap.empty())
        return nullptr;
    return TangoMap.atIndex(static_cast<std::size_t>(eng::EngineRandom::randomInt(0, GetTangoCount() - 1)));
}

int TangoDataControl::GetTangoCount_ByGroup(int g) const
{
    int n = 0;
    for (const auto& e : TangoMap)
        if (e.second->getGroupNum() == g)
            ++n;
    return n;
}

// index counts from 0 within the group, in list order: index 2 returns the number of the third
// match. The result is 0 when the group has fewer words.
int TangoDataControl::GetTangoNum_ByGroup(int index, int g) const
{
    // Tests against the whole list, merely to stop early; a group that is too small is handled by
    // the return after the loop.
    if (index < 0 || index >= GetTangoCount())
        return 0;
    int count = 0;
    for (const auto& e : TangoMap) {
        if (e.second->getGroupNum() != g)
            continue;
        if (++count == index + 1)
            return e.second->getTangoNum();
    }
    return 0;
}

// num is the key in TangoMap: the plain word number for a play list, a DicKey() value for the
// dictionary. An unknown key gives "".
std::string TangoDataControl::GetRunel(int num) const
{
    const Tango* t = TangoMap.find(num);
    return t ? t->getRunel() : "";
}

std::string TangoDataControl::GetYomi(int num) const
{
    const Tango* t = TangoMap.find(num);
    return t ? t->getYomi() : "";
}

std::string TangoDataControl::GetImi(int num) const
{
    const Tango* t = TangoMap.find(num);
    return t ? t->getImi() : "";
}

// For the dictionary only, because play lists are not keyed by DicKey().
std::string TangoDataControl::GetRunel(int num, int group, int mode) const
{
    return GetRunel(DicKey(num, group, mode));
}

std::string TangoDataControl::GetYomi(int num, int group, int mode) const
{
    return GetYomi(DicKey(num, group, mode));
}

std::string TangoDataControl::GetImi(int num, int group, int mode) const
{
    return GetImi(DicKey(num, group, mode));
}
