/*
 * Builds the stage's frame animations from lists of sprite frame names and stores them in the
 * shared AnimationCache, where other code finds them by name. The play mode decides which groups
 * are built. Each group first has SheetLoader ensure its sheet, then passes frame names, seconds
 * per frame and loop count to one helper.
 */
#include "fighters/BattleAnimations.hpp"

#include "core/GameManager.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/AnimationCache.hpp"
#include "fighters/SheetLoader.hpp"

#include <vector>

namespace {

// If the factory returns null, nothing is stored under the name.
void add(const char* name, const std::vector<std::string>& frames, float perFrame, int loops)
{
    if (eng::Animation* a = eng::Animation::createWithFrameNames(frames, perFrame, loops))
        eng::AnimationCache::getInstance().addAnimation(a, name);
}

} // namespace

int BattleAnimations::pictureNumber(int course)
{
    if (course < 1)
        return 1;
    if (course < 6)
        return course;
    // Above 5 the pictures repeat in fives: course 7 gives 2, and course 10 leaves 0, which
    // becomes 5.
    const int n = course % 5;
    return n == 0 ? 5 : n;
}

void BattleAnimations::registerAll(int playMode, int course)
{
    registerPunchGlow();
    if (playMode == Mode_TimeAttack || playMode == Mode_TimeAttackSpell) {
        registerRobo();
        registerRoboNeko(course);
    }
}

void BattleAnimations::registerPunchGlow()
{
    SheetLoader::ensureFrame("Mrk_punchBG1.plist", "Mrk_punchBG10000");
    add("ani_punchBG1", {"Mrk_punchBG10001", "Mrk_punchBG10002", "Mrk_punchBG10003", "Mrk_punchBG10004",
                         "Mrk_punchBG10000"},
        0.3f, eng::Animation::kForever);
}

void BattleAnimations::registerRobo()
{
    SheetLoader::ensureFrame("RoboBaku.plist", "Bakuhatsu0000");
    add("ani_baku", {"Bakuhatsu0000", "Bakuhatsu0001", "Bakuhatsu0002", "Bakuhatsu0003", "Bakuhatsu0004"}, 0.2f, 1);
    add("ani_biri", {"Biribiri0000", "Biribiri0001", "Biribiri0002"}, 0.1f, 2);
    SheetLoader::ensureFrame("Robo_Ude.plist", "Robo_Ude_Hidari0000");
    add("Robo_Punch_Hidari", {"Robo_Ude_Hidari0003", "Robo_Ude_Hidari0004"}, 0.1f, 1);
    add("Robo_Punch_Migi", {"Robo_Ude_Migi0003", "Robo_Ude_Migi0004"}, 0.1f, 1);
}

void BattleAnimations::registerRoboNeko(int course)
{
    const std::string cat = "RoboNeko" + std::to_string(pictureNumber(course));
    SheetLoader::ensureFrame(cat + ".plist", cat + "0000");
    // Both speeds share these two frames: a slow cycle lasts 1.6 s, and the fast one runs twice in
    // 0.8 s overall.
    const std::vector<std::string> frames = {cat + "0004", cat + "0005"};
    add("RoboNeko_Slow", frames, 0.8f, eng::Animation::kForever);
    add("RoboNeko_Fast", frames, 0.2f, 2);
}
