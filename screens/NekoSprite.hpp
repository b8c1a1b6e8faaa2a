#pragma once

#include "engine/render/Sprite.hpp"

// The cat beside the maker's-apps title: twelve frame animations in the
// animation cache, one operation per mood. At most one mood runs at a time.
class NekoSprite : public eng::Sprite {
public:
    static constexpr int kActionMood = 101;

    static NekoSprite* create(); // autoreleased, empty until initWithImage
    ~NekoSprite() override;
    void onExit() override;
    bool init() override;

    // Kind 1 is the only picture set: "Neko1.plist", first frame shown.
    NekoSprite* initWithImage(int kind);
    void setAnime();
    // Stops the running mood; plays the named animation when the cache has it.
    void anime(const char* name);

    void neko_ani_seisi() { anime("neko_ani_seisi"); }
    void neko_ani_hanasu() { anime("neko_ani_hanasu"); }
    void neko_ani_aoru();    // one of five variants at random
    void neko_ani_warau() { anime("neko_ani_warau"); }
    void neko_ani_gakkusi(); // one of three variants at random
    void neko_ani_bikkuri() { anime("neko_ani_bikkuri"); }

    int NekoKind = 1;

protected:
    NekoSprite() = default;
};
