/*
 * Builds one question and keeps its answer choices current while the letters are worked through.
 * init resets the object, then either draws a random word of the course and splits it, or draws
 * one to four training letters from a data table. Both paths fill MondaiMoji and SeikaiFlag in
 * step, so one index serves both lists, and set DealLimit, which SetKaitoPtn_ByMojiRetu reads to
 * choose between adding a choice and replacing one. Picks that must meet a condition are redrawn
 * at most kMaxDraws times, so unsuitable data cannot cause an endless loop.
 */
#include "core/Mondai.hpp"

#include "core/DataRow.hpp"
#include "core/GameManager.hpp"
#include "core/Moji.hpp"
#include "core/TangoDataControl.hpp"
#include "core/Tango.hpp"
#include "core/TextUtil.hpp"
#include "core/VoiceFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/Value.hpp"
#include "engine/platform/RandomSource.hpp"

#include <new>

namespace {
std::uint32_t rnd()
{
    return eng::RandomSource::draw();
}

void drawFailed(const char* what, int mode, int course)
{
    eng::Log::error("Mondai", std::string("no ") + what + " for mode " + std::to_string(mode) + " course " +
                                  std::to_string(course) + " after " + std::to_string(Mondai::kMaxDraws) +
                                  " draws; check the data files");
}

// s[1] is read only after s[0] proved to be a digit, so null and "" give false without reading
// past the end. "7" is true, "10" is false.
bool isDigit(const char* s)
{
    return s && s[0] >= '0' && s[0] <= '9' && s[1] == '\0';
}

// Compares letter numbers instead of pointers, so two objects for the same letter count as one.
bool hasNumber(const eng::RefVector<Moji>& v, int num)
{
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v.at(i)->getMojiNum() == num)
            return true;
    return false;
}
} // namespace

Mondai* Mondai::create()
{
    auto* m = new (std::nothrow) Mondai();
    if (m)
        m->autorelease();
    return m;
}

Mondai::~Mondai() = default;

void Mondai::init(int mode, int course)
{
    // The builders append to the lists and increment the counters, so a second init on the same
    // object must start from empty ones.
    Text.clear();
    Imi.clear();
    KanaYomi.clear();
    RomaYomi.clear();
    Illust = 0;
    MojiCnt = 0;
    KuhakuCnt = 0;
    KigoCnt = 0;
    DealLimit = 0;
    MondaiMoji.clear();
    KaitoMoji.clear();
    SeikaiFlag.clear();

    // A value that is no play mode falls back to Mode_Challenge. Mode, course and KaitoCnt must be
    // set before the builders run: both read the first two, and the word path copies KaitoCnt into
    // DealLimit.
    PlayMode = PlayModes::isPlayMode(mode) ? mode : Mode_Challenge;
    Crs = course;
    KaitoCnt = 4;
    if (PlayMode == Mode_Training)
        buildLetterQuestion();
    else
        buildWordQuestion();
}

void Mondai::buildWordQuestion()
{
    TangoDataControl* store = TangoDataControl::create();
    store->init(PlayMode, Crs);
    Tango* word = nullptr;
    for (int tries = 0; tries < kMaxDraws; ++tries) {
        Tango* t = store->GetRandomData();
        if (!t)
            break;
        if (t->getGroupNum() == Crs) {
            word = t;
            break;
        }
    }
    // Without a word the text and letter lists stay empty, but DealLimit is still set so that
    // SetKaitoPtn_ByMojiRetu can add choices.
    if (!word) {
        drawFailed("word", PlayMode, Crs);
        DealLimit = KaitoCnt;
        return;
    }
    MondaiNum = word->getTangoNum();
    Text = word->getRunel();
    switch (GameManager::sharedGameManager()->GetLangType()) {
    case Lang_French: Imi = word->getFrench(); break;
    case Lang_Spanish: Imi = word->getSpanish(); break;
    case Lang_Japanese: Imi = word->getImi(); break;
    default: Imi = word->getEng(); break;
    }
    KanaYomi = word->getKana();
    RomaYomi = word->getRoma();
    Illust = word->IllustNum();
    splitWord();
}

// Walks Text one UTF-8 character at a time. MojiCnt counts every character, while MondaiMoji takes
// only spaces and characters that have a letter object, so the two counts can differ. If all four
// characters of "A B?" have objects, the flags become 0, 1, 0, 1.
void Mondai::splitWord()
{
    GameManager* gm = GameManager::sharedGameManager();
    std::size_t pos = 0;
    while (pos < Text.size()) {
        const std::size_t len = Utf8StepAt(Text, pos);
        const std::string ch = Text.substr(pos, len);
        pos += len;
        ++MojiCnt;
        if (Moji* m = gm->GetMojiObj(ch.c_str())) {
            MondaiMoji.pushBack(m);
            // Spaces, ? and ! start as answered; otherwise isAllSeikai would stay false until they
            // were punched too.
            if (ch == " ") {
                SeikaiFlag.push_back(1);
                ++KuhakuCnt;
            } else if (ch == "?" || ch == "!") {
                SeikaiFlag.push_back(1);
                ++KigoCnt;
            } else {
                SeikaiFlag.push_back(0);
            }
        } else if (ch == " ") {
            MondaiMoji.pushBack(gm->GetMojiObjKuhaku());
            SeikaiFlag.push_back(1);
            ++KuhakuCnt;
        }
    }
    DealLimit = KaitoCnt;
}

// Example: a = 3, b = 0 accepts s = 3, v = 5 but rejects s = 3, v = 12. With both set, matching
// either number passes the first test, then both lower bounds must hold: a = 16, b = 12 accepts s
// = 16, v = 11.
bool Mondai::IsCourseLetter(int a, int b, int s, int v)
{
    if (!((a > 0 && s == a) || (b > 0 && v == b)))
        return false;
    if (a == 0 || b == 0) {
        if (a >= 1 && v > 10)
            return false;
        if (b >= 1 && s > 14)
            return false;
        return true;
    }
    return s >= 15 && v >= 11;
}

void Mondai::buildLetterQuestion()
{
    GameManager* gm = GameManager::sharedGameManager();
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    int a = 0;
    int b = 0;
    // Both tables are read for every training question: parsed once, shared.
    DataLoad load;
    const char* const courseFile = "menuTraining.plist";
    const auto courses = fu.getCachedValueVectorFromFile(courseFile);
    for (std::size_t i = 0; i < courses->size(); ++i) {
        DataLoad::Row e = load.row(courseFile, *courses, i);
        if (e.Int("No") == Crs) {
            a = e.Int("Sno");
            b = e.Int("Bno");
            break;
        }
    }
    const int q = gm->MondaiKaitoLog_MondaiCnt();
    // Questions get longer as the log grows: a count up to 3 gives one letter, 4 to 6 gives two or
    // three, 7 and up gives three or four. The low random bit picks between the two.
    int n = 1;
    if (q >= 4 && q <= 6)
        n = 2 + static_cast<int>(rnd() & 1u);
    else if (q >= 7)
        n = 3 + static_cast<int>(rnd() & 1u);
    MojiCnt = n;

    const char* const letterFile = "runel_hangiri.plist";
    const auto table = fu.getCachedValueVectorFromFile(letterFile);
    const eng::ValueVector& rows = *table;
    const std::uint32_t count = static_cast<std::uint32_t>(rows.size());
    // The modulo below needs a non-empty table, and a course without a row leaves a and b at 0,
    // which no letter can match.
    if (count == 0 || (a <= 0 && b <= 0)) {
        drawFailed("training letter", PlayMode, Crs);
        DealLimit = n;
        return;
    }

    auto qualifies = [&](int s, int v) { return IsCourseLetter(a, b, s, v); };
    int tries = 0;
    while (static_cast<int>(MondaiMoji.size()) < n) {
        if (++tries > kMaxDraws) {
            drawFailed("training letter", PlayMode, Crs);
            break;
        }
        DataLoad::Row e = load.row(letterFile, rows, rnd() % count);
        if (!qualifies(e.Int("Sno"), e.Int("Bno")))
            continue;
        Moji* m = SplitLetterFromRow(e);
        // The same object goes into both lists, so the choices begin with the question's own
        // letters, in order.
        KaitoMoji.pushBack(m);
        MondaiMoji.pushBack(m);
        SeikaiFlag.push_back(0);
        Text = m->getRunel();
        KanaYomi = m->getKanaYomi();
        RomaYomi = m->getRomaYomi();
        if (MondaiMoji.size() == 1)
            MondaiNum = m->getMojiNum();
    }
    DealLimit = n;

    // Filter for the extra choices. Once more than 10 questions are logged any row will do; before
    // that the row must suit the course. Unlike IsCourseLetter, a course with both numbers insists
    // on s == a here.
    auto fits = [&](int s, int v) {
        if (q > 10)
            return true;
        if (a == 0 || b == 0) {
            if (a >= 1)
                return s == a && v <= 10;
            return v == b && s <= 14;
        }
        return s == a && v >= 11;
    };
    tries = 0;
    while (KaitoMoji.size() < 4) {
        if (++tries > kMaxDraws) {
            drawFailed("wrong choice", PlayMode, Crs);
            break;
        }
        DataLoad::Row e = load.row(letterFile, rows, rnd() % count);
        if (fits(e.Int("Sno"), e.Int("Bno")))
            KaitoMoji.pushBack(SplitLetterFromRow(e));
    }
}

std::string Mondai::getMondaiMojiChar(int i) const
{
    const Moji* m = getMondaiMoji(i);
    return m ? m->getRunel() : "";
}

// Positions count from 1: with three letters, 1 to 3 reach indices 0 to 2, while 0 and 4 give
// null.
Moji* Mondai::getMondaiMoji(int i) const
{
    if (i < 1 || i > static_cast<int>(MondaiMoji.size()))
        return nullptr;
    return MondaiMoji.at(static_cast<std::size_t>(i - 1));
}

Moji* Mondai::getKaitoMoji(int i) const
{
    if (i < 1 || i > static_cast<int>(KaitoMoji.size()))
        return nullptr;
    return KaitoMoji.at(static_cast<std::size_t>(i - 1));
}

void Mondai::setPunchSeikai(int i)
{
    if (i >= 1 && i <= static_cast<int>(SeikaiFlag.size()))
        SeikaiFlag[static_cast<std::size_t>(i - 1)] = 1;
}

// An empty flag list counts as solved.
bool Mondai::isAllSeikai() const
{
    for (int f : SeikaiFlag)
        if (f == 0)
            return false;
    return true;
}

// Draws random split letters until one differs in number from m and resembles it by sharing Sno or
// Bno.
Moji* Mondai::getChigauMoji(Moji* m) const
{
    GameManager* gm = GameManager::sharedGameManager();
    if (!m)
        return nullptr;
    for (int draws = 1; draws <= kMaxDraws; ++draws) {
        Moji* r = gm->GetMojiObjRandom_Hangiri();
        if (!r)
            return nullptr; // empty table: no look-alike exists
        if (r->getMojiNum() == m->getMojiNum())
            continue;
        // From draw 101 on, any letter with another number is accepted, even a digit, so a letter
        // with few relatives still gets a wrong choice.
        if (draws > 100)
            return r;
        if (isDigit(r->getRunel()))
            continue;
        const int shared = (r->Sno() == m->Sno() ? 1 : 0) + (r->Bno() == m->Bno() ? 1 : 0);
        // A letter with a second Sno must match in both numbers. For Sno 3, Bno 5, a candidate
        // with 3 and 8 shares one: enough when Sno2 is 0, too few otherwise.
        const int needed = m->Sno2() != 0 ? 2 : 1;
        if (shared >= needed)
            return r;
    }
    eng::Log::error("Mondai", "no look-alike letter found; check the split-letter table");
    return nullptr;
}

// Puts the due letter and, if given, the next one among the choices, tops them up with
// look-alikes, then may vary one slot. Call it after init: KaitoCnt is 4 from then on, so the fill
// leaves a non-empty list for the last modulo. A due letter without an object changes nothing.
void Mondai::SetKaitoPtn_ByMojiRetu(const std::string& due, const std::string& next)
{
    GameManager* gm = GameManager::sharedGameManager();
    Moji* d = gm->GetMojiObj(due.c_str());
    Moji* x = next.empty() ? nullptr : gm->GetMojiObj(next.c_str());
    if (!d)
        return;
    const int dNum = d->getMojiNum();
    const bool hadD = hasNumber(KaitoMoji, dNum);
    const bool hadX = x && hasNumber(KaitoMoji, x->getMojiNum());
    auto countNow = [&] { return static_cast<std::uint32_t>(KaitoMoji.size()); };

    if (!hadD) {
        if (static_cast<int>(KaitoMoji.size()) < DealLimit) {
            KaitoMoji.pushBack(d);
        } else if (countNow() > 0) {
            std::uint32_t r = rnd() % countNow();
            // Redraws the slot so that the due letter does not push out the next one, which hadX
            // may already have reported as present.
            for (int t = 0; x && KaitoMoji.at(r)->getMojiNum() == x->getMojiNum() && t < kMaxDraws; ++t)
                r = rnd() % countNow();
            KaitoMoji.replace(r, d);
        }
    }
    if (x && !hadX) {
        if (static_cast<int>(KaitoMoji.size()) < DealLimit) {
            KaitoMoji.pushBack(x);
        } else if (countNow() > 0) {
            std::uint32_t r = rnd() % countNow();
            // The same guard the other way round: the due letter must keep its slot.
            for (int t = 0; KaitoMoji.at(r)->getMojiNum() == dNum && t < kMaxDraws; ++t)
                r = rnd() % countNow();
            KaitoMoji.replace(r, x);
        }
    }
    int tries = 0;
    while (static_cast<int>(KaitoMoji.size()) < KaitoCnt) {
        if (++tries > kMaxDraws) {
            eng::Log::error("Mondai", "could not fill the answer choices; check the split-letter table");
            return;
        }
        Moji* c = getChigauMoji(d);
        if (!c)
            return;
        if (!hasNumber(KaitoMoji, c->getMojiNum()))
            KaitoMoji.pushBack(c);
    }
    // One random slot gets a fresh look-alike, unless it holds the due or the next letter. A null
    // or already present replacement leaves the choices as they are.
    const std::uint32_t r = rnd() % countNow();
    Moji* at = KaitoMoji.at(r);
    if (x && at->getMojiNum() == x->getMojiNum())
        return;
    if (at->getMojiNum() == dNum)
        return;
    Moji* c = getChigauMoji(d);
    if (!c || hasNumber(KaitoMoji, c->getMojiNum()))
        return;
    KaitoMoji.replace(r, c);
}

// Returns the voice file's name only if the file can be found, otherwise "". Mode and course come
// from GameManager, not from this object's own fields.
std::string Mondai::isVoiceAri() const
{
    const GameManager* gm = GameManager::sharedGameManager();
    const std::string name = WordVoiceFile(VoiceFamilyOfMode(gm->PlayMode), gm->CrsNum, MondaiNum);
    if (name.empty() || eng::FileUtils::getInstance().fullPathForFilename(name).empty())
        return "";
    return name;
}

void Mondai::play_Voice() const
{
    PlayVoiceFile(isVoiceAri());
}
