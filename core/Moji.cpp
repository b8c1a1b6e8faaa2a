/*
 * Chooses a letter's reading by the shared kana setting and finds its voice clip through its
 * number, so MojiNum must be set before either voice method is used.
 */
#include "core/Moji.hpp"

#include "core/GameManager.hpp"
#include "core/VoiceFile.hpp"
#include "engine/data/FileUtils.hpp"

#include <new>

Moji* Moji::create()
{
    auto* m = new (std::nothrow) Moji();
    if (m)
        m->autorelease();
    return m;
}

const char* Moji::getYomi() const
{
    return GameManager::sharedGameManager()->isYomiMoji_Kana() ? getKanaYomi() : getRomaYomi();
}

bool Moji::isVoiceAri() const
{
    return !eng::FileUtils::getInstance().fullPathForFilename(LetterVoiceFile(MojiNum)).empty();
}

void Moji::play_Voice() const
{
    PlayVoiceFile(LetterVoiceFile(MojiNum));
}
