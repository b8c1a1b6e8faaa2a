/*
 * Fills one catalogue record, which starts from defaults and gets its site link and genre number
 * from raw text.
 */
#include "screens/AppInfo.hpp"

#include "core/LinkCheck.hpp"

#include <new>

// A caller that keeps the record beyond the current autorelease pool has to hold a reference of
// its own.
AppInfo* AppInfo::create()
{
    auto* a = new (std::nothrow) AppInfo();
    if (!a)
        return nullptr;
    a->init();
    a->autorelease();
    return a;
}

void AppInfo::init()
{
    AppNum = 0;
    Icon.clear();
    Title.clear();
    Intro.clear();
    UrlIos.clear();
    UrlAndroid.clear();
    UrlAmazon.clear();
    UrlPC.clear();
    GenreNum = 0;
    SaleFlg = false;
    AppType = 1;
}

void AppInfo::SetUrl_Site(const std::string& siteAddress, const std::string& page)
{
    const std::string link = linkcheck::joinChecked(siteAddress, page, linkcheck::isPageName);
    // Only a non-empty link gets the suffix; a rejected page name would otherwise become ".html"
    // and no longer test as empty.
    UrlPC = link.empty() ? std::string() : link + ".html";
}

void AppInfo::SetGenre(const std::string& key)
{
    static const struct {
        const char* key;
        void (AppInfo::*set)();
    } genres[] = {{"SANSU", &AppInfo::SetGenre_SANSU},     {"KOKUGO", &AppInfo::SetGenre_KOKUGO},
                  {"EIGO", &AppInfo::SetGenre_EIGO},       {"KANKOKU", &AppInfo::SetGenre_KANKOKU},
                  {"SYAKAI", &AppInfo::SetGenre_SYAKAI},   {"SEIKATU", &AppInfo::SetGenre_SEIKATU},
                  {"RIKA", &AppInfo::SetGenre_RIKA},       {"ASOBI", &AppInfo::SetGenre_ASOBI}};
    // Cleared first, so that an unmatched key also wipes a genre set earlier.
    GenreNum = 0;
    for (const auto& g : genres)
        if (key == g.key)
            (this->*g.set)();
}
