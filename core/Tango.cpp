/*
 * Creates and resets a vocabulary word and finds its voice clip, taking mode and group from the
 * word itself in the dictionary and from GameManager otherwise.
 */
#include "core/Tango.hpp"

#include "core/GameManager.hpp"
#include "core/VoiceFile.hpp"

#include <new>

Tango* Tango::create()
{
    auto* t = new (std::nothrow) Tango();
    if (t)
        t->autorelease();
    return t;
}

void Tango::init(int n)
{
    TangoNum = n;
    GroupNum = 0;
    ModeNum = 0;
    Illust = 0;
}

std::string Tango::voiceFileName() const
{
    const GameManager* gm = GameManager::sharedGameManager();
    if (gm->PlayMode == Mode_Dic)
        return WordVoiceFile(VoiceFamilyOfMode(ModeNum), GroupNum, TangoNum);
    return WordVoiceFile(VoiceFamilyOfMode(gm->PlayMode), gm->CrsNum, TangoNum);
}

void Tango::play_Voice() const
{
    // An empty name is passed on as it is; PlayVoiceFile ignores it.
    PlayVoiceFile(voiceFileName());
}
