// The catalogue rows of the maker's-apps screen: reading, laying out, opening.
#include "core/GameManager.hpp"
#include "core/LinkCheck.hpp"
#include "core/MyMenuItem.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "engine/ui/Menu.hpp"
#include "screens/AppInfoCatalogue.hpp"
#include "screens/DorvApp.hpp"

#include <algorithm>
#include <cstdio>

namespace {
constexpr const char* kCatalogue = "dorvapp.plist";

GameManager* gm() { return GameManager::sharedGameManager(); }

// Used both when the links are read and when one is chosen, so that the two steps agree on the
// platform.
bool onIos()
{
    const eng::TargetPlatform p = eng::Device::getTargetPlatform();
    return p == eng::TargetPlatform::IPhone || p == eng::TargetPlatform::IPad;
}

// The format must hold exactly one int conversion. A single digit keeps the four-digit form of the
// names: 3 gives Mrk_dorv_genre0003.
eng::Sprite* badge(const char* format, int n)
{
    char frame[40];
    std::snprintf(frame, sizeof frame, format, n);
    return eng::Sprite::createWithSpriteFrameName(frame);
}
} // namespace

// Problems with the links, the file or single entries are gathered in one list and logged at the
// end. None of them stops the screen; without the file the list stays as it was.
void DorvApp::Set_AppInfo()
{
    std::vector<std::string> errors;
    appcatalogue::Context ctx;
    ctx.japaneseDisplay = gm()->GetLangType() == Lang_Japanese;
    ctx.iosPlatform = onIos();
    ctx.storeType = gm()->StoreType;
    // The device language is separate from the display language above: this one selects the online
    // store, the other one the texts.
    ctx.japaneseDevice = eng::Device::getCurrentLanguage() == eng::LanguageType::Japanese;
    // Has to come before read(), which builds the records' links from this context.
    ctx.links = linkcheck::loadDeployLinks(errors);
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    if (!fu.isFileExist(kCatalogue))
        errors.push_back(std::string(kCatalogue) + ": file not found");
    else
        AppInfoList = appcatalogue::read(fu.getValueVectorFromFile(kCatalogue), ctx, errors, kCatalogue);
    for (const std::string& e : errors)
        eng::Log::error("DorvApp", e);
}

// Call Hide_AppBtn before a repeated call: nodes are added without a look for old ones, and two
// would then share a tag. Within a row the order matters too, since the genre badge and the name
// are placed from the price badge, and the intro from the name.
void DorvApp::Show_AppBtn()
{
    eng::Node* scroll = scrollLayer();
    eng::Node* title = scroll ? scroll->getChildByTag(kTagTitle) : nullptr;
    if (!scroll || !title)
        return;
    const float titleH = title->getContentSize().height;
    const bool ja = gm()->GetLangType() == Lang_Japanese;
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    // Counts the rows placed, while i counts entries. If only entries 0, 3 and 7 pass, they take
    // rows 0, 1 and 2 without gaps.
    int n = 0;
    for (std::size_t i = 0; i < AppInfoList.size(); ++i) {
        AppInfo* info = AppInfoList.at(i);
        if (SelectedGenre >= 1 && info->Get_GenreNum() != SelectedGenre)
            continue;
        // A row without its icon is left out rather than shown as an empty button.
        if (!fu.isFileExist(info->GetStr_Icon())) {
            eng::Log::warning("DorvApp", "icon " + info->GetStr_Icon() + " of entry " +
                                             std::to_string(info->Get_AppNum()) + " not found; row skipped");
            continue;
        }
        MyMenuItem* icon = MyMenuItem::create(info->GetStr_Icon().c_str(), this, &DorvApp::onButtonPressed);
        if (!icon)
            continue;
        // The item carries the app number, by which onButtonPressed finds the entry; the menu
        // around it carries a tag from the list index, by which Hide_AppBtn removes it.
        icon->setTag(info->Get_AppNum());
        icon->setSeNo(SeNo_Button);
        const eng::Size is = icon->getContentSize();
        const float x0 = 0.6f * is.width;
        // 2.5 title heights below the banner is the title's lower edge. With a window height of
        // 1000, banner 100, title 60 and icons 100 high, the first row is at 600 and the second at
        // 450.
        const float y = WinSize.height - BannerHeight - 2.5f * titleH - 1.5f * is.height * float(n + 1);
        ++n;
        eng::Menu* menu = eng::Menu::createWithItem(icon);
        icon->setPosition({0, 0});
        menu->setPosition({x0, y});
        // The tag bases lie 1000 apart, so the index must stay below 1000 or the tags of two kinds
        // of node would overlap.
        const int k = int(i);
        scroll->addChild(menu, 40, kTagIcon + k);

        // Price and genre badges share one numbering: 0 is free and 1 is for sale, while the keyed
        // genres run from 2 to 9.
        eng::Sprite* price = badge(ja ? "Mrk_dorv_genre000%d" : "Mrk_dorv_genre_en000%d", info->isSaleFree() ? 0 : 1);
        const eng::Size ps = price->getContentSize();
        // Leaves a tenth of the badge's width beside the icon and lines up their lower edges. For
        // an icon 100 wide and a badge 50 wide, x is 60 + 50 + 30 = 140.
        price->setPosition({x0 + is.width / 2 + 0.6f * ps.width, y - is.height / 2 + ps.height / 2});
        scroll->addChild(price, 40, kTagPrice + k);

        eng::Sprite* genre = badge(ja ? "Mrk_dorv_genre000%d" : "Mrk_dorv_genre_en000%d", info->Get_GenreNum());
        const eng::Size gs = genre->getContentSize();
        genre->setPosition({price->getPositionX() + ps.width / 2 + 0.6f * gs.width, y - is.height / 2 + gs.height / 2});
        scroll->addChild(genre, 40, kTagGenre + k);

        eng::Label* name = eng::Label::createWithTTF(info->GetStr_AppTitle(), GameManager::GetTTFfontName(), 20);
        name->setAlignment(eng::TextHAlignment::Center);
        name->setColor({51, 153, 255});
        // Anchored at the left edge, so names of different lengths start at the same x.
        name->setAnchorPoint({0, 0.5f});
        const float priceTop = price->getPositionY() + ps.height / 2;
        name->setPosition({x0 + 0.6f * is.width, priceTop + name->getContentSize().height});
        scroll->addChild(name, 50, kTagName + k);

        eng::Label* intro = eng::Label::createWithTTF(info->GetStr_AppIntro(), GameManager::GetTTFfontName(), 32);
        intro->setAlignment(eng::TextHAlignment::Left);
        intro->setColor({51, 51, 51});
        intro->setAnchorPoint({0, 0.5f});
        // The intro stands above the name, with a quarter of its own height between them, so a
        // taller text grows upwards.
        const float nameTop = name->getPositionY() + name->getContentSize().height / 2;
        intro->setPosition({x0 + 0.6f * is.width, nameTop + 0.75f * intro->getContentSize().height});
        scroll->addChild(intro, 40, kTagIntro + k);

        LowestRowY = std::min(LowestRowY, y - 1.5f * is.height);
    }
}

void DorvApp::Hide_AppBtn()
{
    eng::Node* scroll = scrollLayer();
    if (!scroll)
        return;
    // Goes through the whole list and not just the rows on show, so it does not depend on which
    // genre is selected.
    for (std::size_t i = 0; i < AppInfoList.size(); ++i)
        for (int base : {kTagIcon, kTagGenre, kTagName, kTagPrice, kTagIntro})
            scroll->removeChildByTag(base + int(i));
}

void DorvApp::onButtonPressed(eng::Ref* sender)
{
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item)
        return;
    // The first entry with the tapped number wins and ends the search, so a number used twice
    // would open the earlier entry's link.
    for (std::size_t i = 0; i < AppInfoList.size(); ++i) {
        const AppInfo* info = AppInfoList.at(i);
        if (info->Get_AppNum() != item->getTag())
            continue;
        NativeCodeLauncher::trackView(appcatalogue::trackTag(*info).c_str());
        const std::string link = appcatalogue::chooseLink(*info, onIos(), gm()->StoreType);
        linkcheck::openChecked(link, "catalogue entry " + std::to_string(info->Get_AppNum()));
        return;
    }
}
