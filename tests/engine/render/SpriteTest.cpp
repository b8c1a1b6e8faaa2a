/*
 * Checks how a sprite's size follows its picture and how sprites share textures with the cache.
 * The fixture writes two pictures of different sizes, so a size shows which one it came from,
 * while Gone.png is never written and stands for a failed load. Sprites and the cache are used
 * without a renderer, as nothing is drawn.
 */
#include "RenderFixture.hpp"

#include "engine/base/RefPtr.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/TextureCache.hpp"

using namespace eng;

namespace {

class SpriteTest : public rendertest::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        rendertest::writeSolidPng(path("Small.png"), 30, 20, {255, 255, 255, 255});
        rendertest::writeSolidPng(path("Wide.png"), 90, 24, {0, 255, 0, 255});
    }
    // clearCaches empties this cache without destroying it, so the reference holds for the whole
    // test.
    TextureCache& textures = TextureCache::getInstance();
};

TEST_F(SpriteTest, PictureSizeIsContentSizeAndAnchorIsCentre)
{
    Sprite* s = Sprite::create("Small.png");
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getTexture(), textures.addImage("Small.png")) << "the cache shares one picture per name";
}

TEST_F(SpriteTest, MissingPictureGivesAnEmptySpriteLoggedOnce)
{
    Sprite* a = Sprite::create("Gone.png");
    Sprite* b = Sprite::create("Gone.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getContentSize(), Size());
    EXPECT_EQ(a->getTexture(), nullptr);
    // Two failed loads of the same name leave one log line: the second stays silent.
    EXPECT_EQ(loggedCount("Gone.png"), 1);
}

TEST_F(SpriteTest, PictureChangesKeepOrTakeTheSize)
{
    Sprite* s = Sprite::create("Small.png");
    s->setPosition(7, 9);
    s->setScale(2.f);

    // A pose change: the new picture is drawn into the size the sprite has.
    s->setTexture(textures.addImage("Wide.png"));
    EXPECT_EQ(s->getTexture()->getName(), "Wide.png");
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    // The texture rectangle does follow the new picture, so all 90 x 24 texels are squeezed into
    // the 30 x 20 sprite.
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 90, 24));

    // Re-initialising in place takes the new size and keeps the place.
    s->setTexture("Small.png");
    EXPECT_TRUE(s->initWithFile("Wide.png"));
    EXPECT_EQ(s->getContentSize(), Size(90, 24));
    EXPECT_EQ(s->getPosition(), Vec2(7, 9));
    EXPECT_EQ(s->getScale(), 2.f);

    // An empty sprite given a picture shows it at its own size.
    Sprite* empty = Sprite::create("Gone.png");
    // The content size is zero here, the case in which setTexture takes the picture's size instead
    // of keeping the old one.
    empty->setTexture(textures.addImage("Small.png"));
    EXPECT_EQ(empty->getContentSize(), Size(30, 20));

    // Re-initialising from a missing picture empties the sprite, without a crash.
    EXPECT_FALSE(s->initWithFile("Gone.png"));
    // The failed load resets the size to zero; it does not leave the earlier 90 x 24.
    EXPECT_EQ(s->getContentSize(), Size());
}

TEST_F(SpriteTest, EmptyingTheTextureCacheLeavesShownPicturesAlone)
{
    // A RefPtr is needed because the drain below would otherwise release the sprite along with its
    // texture.
    RefPtr<Sprite> shown = Sprite::create("Small.png");
    Texture2D* unused = textures.addImage("Wide.png");
    ASSERT_NE(unused, nullptr);
    // References held only by the pool must go first, or Wide.png could still count as used.
    AutoreleasePool::current().drain();

    textures.removeUnusedTextures();
    EXPECT_EQ(textures.getTextureForKey("Wide.png"), nullptr);
    EXPECT_NE(textures.getTextureForKey("Small.png"), nullptr);

    textures.removeAllTextures();
    EXPECT_EQ(textures.getTextureCount(), 0u);
    // The cache has dropped its entry, but the sprite's own reference keeps the texture alive.
    ASSERT_NE(shown->getTexture(), nullptr);
    EXPECT_EQ(shown->getTexture()->getPixelsWide(), 30);

    // Later loads work again.
    Sprite* again = Sprite::create("Wide.png");
    EXPECT_EQ(again->getContentSize(), Size(90, 24));
}

} // namespace
