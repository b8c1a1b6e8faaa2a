/*
 * Looks for a frame in the shared cache and loads its sheet only on a miss, remembering failed
 * sheets until the program ends.
 */
#include "fighters/SheetLoader.hpp"

#include "engine/render/SpriteFrameCache.hpp"

#include <set>

void SheetLoader::ensureFrame(const std::string& sheet, const std::string& frame)
{
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    if (cache.hasSpriteFrame(frame))
        return;
    static std::set<std::string> failed;
    if (failed.count(sheet))
        return;
    if (!cache.addSpriteFramesWithFile(sheet))
        failed.insert(sheet);
}
