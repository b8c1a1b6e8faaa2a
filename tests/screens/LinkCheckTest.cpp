#include "engine/base/AutoreleasePool.hpp"
#include "screens/AppInfoCatalogue.hpp"
#include "screens/LinkCheck.hpp"

#include <gtest/gtest.h>

namespace {

struct LinkCase {
    const char* url;
    bool openable;
};

TEST(LinkCheck, OnlyAbsoluteHttpsLinksWithAHostAreOpened)
{
    const LinkCase cases[] = {
        {"https://apps.example.com/android/details?id=com.example.app", true},
        {"https://example.com", true},
        {"https://shop.example.com:8443/jp/dp/B00", true},
        {"http://example.com/", false},            // not https
        {"javascript:alert(1)", false},            // another scheme
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https:///path", false},                  // no host
        {"https://", false},
        {"https://user@example.com/", false},      // a user part hides the host
        {"https://exa mple.com/", false},          // blank
        {"https://example.com/a\nb", false},       // control character
        {"https://example.com/\"onload", false},   // quote
        {"https://-example.com/", false},
        {"https://example..com/", false},
        {"https://example.com:80x/", false},       // bad port
        {"HTTPS://example.com/", false},           // the scheme is written as the game writes it
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linkcheck::isOpenableLink(c.url), c.openable) << c.url;
}

TEST(LinkCheck, IdsAreCheckedByTheirFormBeforeTheyArePasted)
{
    EXPECT_TRUE(linkcheck::isStoreId("1000000101"));
    EXPECT_FALSE(linkcheck::isStoreId("10a"));
    EXPECT_FALSE(linkcheck::isStoreId(""));
    EXPECT_TRUE(linkcheck::isPackageId("com.example.dorv.app01"));
    EXPECT_FALSE(linkcheck::isPackageId("com.example&evil=1"));
    EXPECT_FALSE(linkcheck::isPackageId(".com"));
    EXPECT_FALSE(linkcheck::isPackageId(""));
    EXPECT_TRUE(linkcheck::isProductId("B000DORV01"));
    EXPECT_FALSE(linkcheck::isProductId("B0/../x"));
    EXPECT_TRUE(linkcheck::isPageName("app-01_x.v2"));
    EXPECT_FALSE(linkcheck::isPageName("../admin"));
    EXPECT_FALSE(linkcheck::isPageName(".."));
    EXPECT_FALSE(linkcheck::isPageName("a?b=c"));

    EXPECT_EQ(linkcheck::joinChecked("https://a.example.com/id", "123", linkcheck::isStoreId),
              "https://a.example.com/id123");
    EXPECT_EQ(linkcheck::joinChecked("https://a.example.com/id", "12 3", linkcheck::isStoreId), "");
    EXPECT_EQ(linkcheck::joinChecked("javascript:", "123", linkcheck::isStoreId), "");
}

TEST(LinkCheck, PlainIconFileNamesOnly)
{
    EXPECT_TRUE(appcatalogue::isPlainFileName("Icon_dorvapp01.png"));
    EXPECT_FALSE(appcatalogue::isPlainFileName("../Icon.png"));
    EXPECT_FALSE(appcatalogue::isPlainFileName("icons/Icon.png"));
    EXPECT_FALSE(appcatalogue::isPlainFileName("/etc/Icon.png"));
    EXPECT_FALSE(appcatalogue::isPlainFileName(".png"));
    EXPECT_FALSE(appcatalogue::isPlainFileName("Icon\\x.png"));
}

TEST(LinkCheck, AnalyticsTagIsTheTitleAppendedNotAFormat)
{
    AppInfo* info = AppInfo::create();
    info->SetStr_AppTitle(std::string(300, 'x') + "%s%n");
    EXPECT_EQ(appcatalogue::trackTag(*info), "Runel DorvApp ->" + std::string(300, 'x') + "%s%n");
    eng::AutoreleasePool::current().drain();
}

} // namespace
