// The title screen: building it.
#include "menus/OpeningLayer.hpp"

#include "core/Banner.hpp"
#include "core/GameManager.hpp"
#include "core/MyMenuItem.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "menus/NewsDialog.hpp"
#include "menus/OpeningTables.hpp"
#include "menus/OptionDialogPopup.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/Label.hpp"
#include "engine/ui/Menu.hpp"
#include "engine/ui/MenuItemSprite.hpp"
#include "engine/ui/MenuItemToggle.hpp"

#include <algorithm>
#include <new>

namespace {

// The background, title, sparkle and logo share kZBack and are drawn in the order they are added,
// so ShowBG has to run before ShowTitle and ShowLogo.
constexpr int kZBack = 10;
constexpr int kZOptionMenu = 40;
constexpr int kZMenu = 50;

GameManager* gm()
{
    return GameManager::sharedGameManager();
}

// A menu holding one item (tag 312) at its origin, placed later.
eng::Menu* menuWith(eng::MenuItem* item)
{
    eng::Menu* menu = eng::Menu::create();
    menu->addChild(item, 0, OpeningLayer::kTagItem);
    item->setPosition(0.f, 0.f);
    return menu;
}

} // namespace

eng::Scene* OpeningLayer::scene()
{
    eng::Scene* s = eng::Scene::create();
    if (OpeningLayer* layer = create())
        s->addChild(layer);
    return s;
}

OpeningLayer* OpeningLayer::create()
{
    return eng::initAutoreleased(new (std::nothrow) OpeningLayer());
}

bool OpeningLayer::init()
{
    if (!eng::Layer::init())
        return false;
    WinSize = eng::Director::getInstance().getWinSize();
    const bool iPad = eng::Device::getTargetPlatform() == eng::TargetPlatform::IPad;
    BannerHeight = ::bannerHeight(WinSize.width, iPad);
    LeaveFlg = false;
    eng::AudioEngine::preload("button26.mp3");
    return true;
}

void OpeningLayer::onEnter()
{
    eng::Layer::onEnter();
    // The layer can be entered again; without this test a second set of menus would be laid over
    // the first and the listener added twice.
    if (built_)
        return;
    built_ = true;
    NativeCodeLauncher::trackView("Runel OpeningLayer");
    GameManager* g = gm();
    // Must precede initShow, since the logo and the upper buttons are measured down from the
    // banner band.
    if (g->KidsFlg || g->RewardAdFreeFlg)
        BannerHeight = 0.f;
    // Takes every touch that reaches it and does nothing with it.
    listener_ = eng::EventListenerTouchOneByOne::create();
    listener_->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener_.get(), this);
    g->SetScene_Opening();
    if (!g->KidsFlg)
        NativeCodeLauncher::startAdmob();
    initShow();
}

// The order matters. The sheets are needed by the frame buttons of Show_MainMenu; the logo has to
// stand before Show_InputModeBtn and Show_version, which take their place from it; and
// ShowLastPlay looks up a button that Show_MainMenu has added.
void OpeningLayer::initShow()
{
    LoadSpriteFrame();
    gm()->StopBGM();
    gm()->BgmPlayingFlg = false;
    ShowBG();
    ShowTitle();
    ShowLogo();

    MyMenuItem* option = MyMenuItem::create("Btn_Option.png", this, &OpeningLayer::onOptionButtonPressed);
    option->setSeNo(SeNo_Switch);
    eng::Menu* optionMenu = menuWith(option);
    const eng::Size os = option->getContentSize();
    optionMenu->setPosition(WinSize.width - 0.75f * os.width, WinSize.height - BannerHeight - 2.f * os.height);
    addChild(optionMenu, kZOptionMenu);

    Show_KanaBtn();
    Show_InputModeBtn(false);
    Show_CountryBtn();
    setMenu();
    Show_MainMenu();
    Show_version();
    ShowLastPlay();
    // The card waits one second, in which the player may already press a button; Show_News
    // therefore checks again whether the screen is being left.
    if (gm()->Is_News_Start())
        scheduleOnce([this](float dt) { Show_News(dt); }, "Show_News", 1.0f);
}

void OpeningLayer::LoadSpriteFrame()
{
    // The sheets of the other languages are loaded too, so a change of language needs no further
    // load here.
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    // A sheet that cannot be read is logged by the cache; its buttons stay empty.
    for (const char* sheet : {"Btn_Menu.plist", "Btn_Menu_fr.plist", "Btn_Menu_es.plist", "Btn_Menu_en.plist",
                              "Openning.plist"})
        (void)cache.addSpriteFramesWithFile(sheet);
}

void OpeningLayer::ShowBG()
{
    eng::Sprite* bg = eng::Sprite::create("BG_Opening.png");
    const eng::Size s = bg->getContentSize();
    // The larger ratio fills the window in both directions. A 640 x 1136 picture in a 768 x 1024
    // window has ratios 1.2 and 0.9; at 1.2 it becomes 768 x 1363 and about 170 is cut at top and
    // bottom. The size test avoids a division by zero.
    if (s.width > 0.f && s.height > 0.f)
        bg->setScale(std::max(WinSize.width / s.width, WinSize.height / s.height));
    bg->setPosition(WinSize.width / 2, WinSize.height / 2);
    addChild(bg, kZBack);
}

void OpeningLayer::ShowTitle()
{
    eng::Sprite* title = eng::Sprite::create("Mrk_titleDorv.png");
    title->setScale(1.5f);
    // getContentSize() gives the size before scaling, so the offsets below count in unscaled
    // heights although the title is drawn 1.5 times as large.
    const float titleH = title->getContentSize().height;
    title->setPosition(0.8f * WinSize.width, WinSize.height / 2 - 0.1f * titleH);
    addChild(title, kZBack);

    eng::Sprite* sparkle = eng::Sprite::create("Mrk_titleKirari.png");
    sparkle->setPosition(0.2f * WinSize.width,
                         title->getPositionY() + titleH / 2 - 0.6f * sparkle->getContentSize().height);
    addChild(sparkle, kZBack);
}

void OpeningLayer::ShowLogo()
{
    const char* file = gm()->GetLangType() == Lang_Japanese ? "Mrk_Logo1.png" : "Mrk_Logo1_en.png";
    // On a later call, after a language change for instance, the picture is exchanged in the
    // existing sprite, which keeps its position, tag and place in the drawing order.
    if (auto* logo = dynamic_cast<eng::Sprite*>(getChildByTag(kTagLogo))) {
        logo->initWithFile(file);
        return;
    }
    eng::Sprite* logo = eng::Sprite::create(file);
    logo->setPosition(WinSize.width / 2, WinSize.height - BannerHeight - logo->getContentSize().height);
    addChild(logo, kZBack, kTagLogo);
}

void OpeningLayer::Show_KanaBtn()
{
    auto* toggle = eng::MenuItemToggle::createWithCallback(
        [this](eng::Ref* sender) { onYomiMojiButtonPressed(sender); },
        {popup::toggleState("Mrk_BtnKana.png"), popup::toggleState("Mrk_BtnRoma.png")});
    toggle->setSelectedIndex(gm()->isYomiMoji_Kana() ? 0 : 1);
    eng::Menu* menu = eng::Menu::create();
    menu->addChild(toggle, 0, kTagKanaToggle);
    toggle->setPosition(0.f, 0.f);
    const eng::Size s = toggle->getContentSize();
    menu->setPosition(WinSize.width - 0.75f * s.width, WinSize.height - BannerHeight - 0.75f * s.height);
    addChild(menu, kZMenu, kTagKanaMenu);
}

void OpeningLayer::Show_InputModeBtn(bool slideIn)
{
    // Makes the method repeatable: the pictures depend on the language, so a change means building
    // the toggle anew, and the old one must not stay beneath it.
    removeChildByTag(kTagInputMenu);
    const int lang = gm()->GetLangType();
    const int n = opening::fourWayNumber(lang);
    auto* toggle = eng::MenuItemToggle::createWithCallback(
        [this](eng::Ref* sender) { onInputModeButtonPressd(sender); },
        {popup::toggleState(opening::numbered("ReadModeBtn", n)), popup::toggleState(opening::numbered("SpellModeBtn", n))});
    toggle->setSelectedIndex(gm()->IsInputMode_Read() ? 0 : 1);
    eng::Menu* menu = menuWith(toggle);

    float y = WinSize.height / 2;
    // The toggle hangs under the logo: with the logo's centre at 900, its height 200 and a toggle
    // height of 100, y = 900 - 100 - 45 = 755. Without a logo it goes to mid-height.
    if (eng::Node* logo = getChildByTag(kTagLogo))
        y = logo->getPositionY() - logo->getContentSize().height / 2 - 0.45f * toggle->getContentSize().height;
    if (slideIn) {
        menu->setPosition(1.5f * WinSize.width, y);
        eng::Action* slide = eng::MoveTo::create(kSlideTime, {WinSize.width / 2, y});
        slide->setTag(kTagSlide);
        menu->runAction(slide);
    } else {
        menu->setPosition(WinSize.width / 2, y);
    }
    addChild(menu, kZMenu, kTagInputMenu);
}

void OpeningLayer::Show_CountryBtn()
{
    std::vector<eng::MenuItem*> states;
    for (int i = 1; i <= 4; ++i)
        states.push_back(popup::toggleState(opening::numbered("Mrk_BtnCountry", i)));
    countryToggle_ = eng::MenuItemToggle::createWithCallback(
        [this](eng::Ref* sender) { onCountryButtonPressed(sender); }, states);
    countryToggle_->setSelectedIndex(opening::countryToggleIndex(gm()->GetCountryNum(), gm()->GetLangType()));
    countryMenu_ = eng::Menu::create();
    countryMenu_->addChild(countryToggle_);
    countryToggle_->setPosition(0.f, 0.f);
    const eng::Size s = countryToggle_->getContentSize();
    countryMenu_->setPosition(WinSize.width - 2.f * s.width, WinSize.height - BannerHeight - 0.75f * s.height);
    addChild(countryMenu_, kZMenu);
}

// Lays the small buttons out from the left, each later one placed from the centre and width of the
// one before. Widths 100 and 80 give x = 60 and then 60 + 50 + 48 = 158, so the second begins at
// 118, 8 after the first ends.
void OpeningLayer::setMenu()
{
    const bool japanese = gm()->GetLangType() == Lang_Japanese;
    float y = 0.f;
    float prevX = 0.f;
    float prevW = 0.f;
    bool first = true;
    for (int tag : opening::kTopRow) {
        // Skipped before prevX and prevW change, so the row closes up without a hole; a button
        // that could not be made is passed over in the same way.
        if (tag == opening::Tag_Sticker && !japanese)
            continue;
        MyMenuItem* item = nullptr;
        const std::string name = MenuSpriteName(tag);
        switch (tag) {
        case opening::Tag_Review: item = MyMenuItem::create(name.c_str(), this, &OpeningLayer::onReviewButtonPressed); break;
        case opening::Tag_Apps: item = MyMenuItem::create(name.c_str(), this, &OpeningLayer::onDorvButtonPressed); break;
        case opening::Tag_Privacy:
            item = MyMenuItem::create(name.c_str(), this, &OpeningLayer::onPrivacyButtonPressed);
            break;
        default: item = MyMenuItem::create(name.c_str(), this, &OpeningLayer::onStickerButtonPressed); break;
        }
        if (!item)
            continue;
        item->setSeNo(SeNo_Switch);
        const eng::Size s = item->getContentSize();
        float x = 0.f;
        if (first) {
            // The first button sets the height for the whole row, so buttons of other sizes line
            // up by their centres.
            y = WinSize.height - BannerHeight - 0.75f * s.height;
            x = 0.6f * s.width;
            first = false;
        } else {
            x = prevX + prevW / 2 + 0.6f * s.width;
        }
        eng::Menu* menu = menuWith(item);
        menu->setPosition(x, y);
        addChild(menu, kZMenu, tag);
        prevX = x;
        prevW = s.width;
    }
}

void OpeningLayer::Show_MainMenu()
{
    int count = 0;
    const opening::ModeButton* buttons = opening::modeButtons(count);
    for (int i = 0; i < count; ++i) {
        const opening::ModeButton& b = buttons[i];
        void (OpeningLayer::*handler)(eng::Ref*) = nullptr;
        switch (b.tag) {
        case opening::Tag_Challenge: handler = &OpeningLayer::onChallengeButtonPressed; break;
        case opening::Tag_ChallengeNoLimit: handler = &OpeningLayer::onChallengeNoLimitButtonPressed; break;
        case opening::Tag_TimeAttack: handler = &OpeningLayer::onTimeAttackButtonPressed; break;
        case opening::Tag_Dic: handler = &OpeningLayer::onDicButtonPressed; break;
        case opening::Tag_Street: handler = &OpeningLayer::onStreetButtonPressed; break;
        case opening::Tag_Sparring: handler = &OpeningLayer::onSparringButtonPressed; break;
        // A tag added to the mode table without a case here would get the training handler.
        default: handler = &OpeningLayer::onTrainingButtonPressed; break;
        }
        const std::string name = MenuSpriteName(b.tag);
        MyMenuItem* item = opening::isSheetFrame(b.tag) ? MyMenuItem::createWithFrame(name.c_str(), this, handler)
                                                        : MyMenuItem::create(name.c_str(), this, handler);
        if (!item)
            continue;
        item->setSeNo(SeNo_Button);
        eng::Menu* menu = menuWith(item);
        // The tag has to be set by addChild before homeX is called, as homeX finds the button's
        // column by the menu's tag; the other way round the button would land in the middle of the
        // window.
        addChild(menu, kZMenu, b.tag);
        // The rows value is a multiple of the button's own height: 1.5 with a height of 120 puts
        // the centre 180 above the bottom.
        menu->setPosition(homeX(menu), b.rows * item->getContentSize().height);
    }
}

void OpeningLayer::Show_version()
{
    eng::Node* logo = getChildByTag(kTagLogo);
    if (!logo)
        return;
    eng::Label* label = eng::Label::createWithTTF(opening::versionText(gm()->KidsFlg), GameManager::GetTTFfontName(), 24);
    const eng::Size ls = label->getContentSize();
    const eng::Size logoSize = logo->getContentSize();
    // The label ends a tenth of its width inside the logo's right edge, with its centre 0.4 label
    // heights above the logo's bottom edge.
    label->setPosition(logo->getPositionX() + logoSize.width / 2 - 0.6f * ls.width,
                       logo->getPositionY() - logoSize.height / 2 + 0.4f * ls.height);
    addChild(label, kZMenu);
}

void OpeningLayer::ShowLastPlay()
{
    // An empty result leaves no button marked; the test for kTagPunchMark below keeps a repeated
    // call from adding a second mark.
    const std::optional<int> tag = opening::lastPlayTag(gm()->LastPlayMode(), gm()->IsInputMode_Read());
    if (!tag)
        return;
    eng::Menu* menu = menuByTag(*tag);
    eng::Node* button = menu ? menu->getChildByTag(kTagItem) : nullptr;
    if (!button || button->getChildByTag(kTagPunchMark))
        return;
    eng::Sprite* mark = eng::Sprite::create("PunchMrk.png");
    mark->setScale(0.6f);
    const eng::Size s = button->getContentSize();
    // In the button's own coordinates, near its upper left corner; as a child the mark moves along
    // with the button.
    mark->setPosition(0.05f * s.width, 0.9f * s.height);
    button->addChild(mark, 50, kTagPunchMark);
}

void OpeningLayer::Show_News(float)
{
    // The title is on its way out: the news stays due for the next title.
    if (LeaveFlg || getChildByTag(kTagNews))
        return;
    NewsDialog* news = NewsDialog::create();
    if (!news)
        return;
    news->StartType(NewsDialog::Kind_Start);
    addChild(news, kZMenu, kTagNews);
    news->Show();
}

std::string OpeningLayer::MenuSpriteName(int tag) const
{
    return opening::menuSpriteName(tag, gm()->GetLangType(), gm()->IsInputMode_Read());
}

eng::Menu* OpeningLayer::menuByTag(int tag) const
{
    return dynamic_cast<eng::Menu*>(getChildByTag(tag));
}

float OpeningLayer::homeX(eng::Node* menu) const
{
    // A null menu or a tag outside the mode table gives the middle of the window.
    const opening::ModeButton* b = menu ? opening::modeButton(menu->getTag()) : nullptr;
    if (!b)
        return WinSize.width / 2;
    eng::Node* item = menu->getChildByTag(kTagItem);
    const float w = item ? item->getContentSize().width : 0.f;
    // 0.55 widths either side of the middle leave a gap of a tenth: in a 640 window, buttons 300
    // wide get x = 155 and 485, so one ends at 305 and the other begins at 335.
    return b->left ? WinSize.width / 2 - 0.55f * w : WinSize.width / 2 + 0.55f * w;
}
