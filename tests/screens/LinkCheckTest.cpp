/*
 * Feeds sample strings to the checks for ids, page names and icon file names, to the join that
 * builds a link from them, and to the tag made from an app's title.
 */
#include "core/LinkCheck.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "screens/AppInfoCatalogue.hpp"

#include <gtest/gtest.h>

namespace {

TEST(LinkCheck, IdsAreCheckedByTheirFormBeforeTheyArePasted)
{
    EXPECT_TRUE(linkcheck::isStoreId("1000000101"));
    EXPECT_FALSE(linkcheck::isStoreId("10a"));
    EXPECT_FALSE(linkcheck::isStoreId(""));
    EXPECT_TRUE(linkcheck::isPackageId("com.example.dorv.app01"));
    // An ampersand would start another query parameter in the finished link.
    EXPECT_FALSE(linkcheck::isPackageId("com.example&evil=1"));
    EXPECT_FALSE(linkcheck::isPackageId(".com"));
    EXPECT_FALSE(linkcheck::isPackageId(""));
    EXPECT_TRUE(linkcheck::isProductId("B000DORV01"));
    EXPECT_FALSE(linkcheck::isProductId("B0/../x"));
    EXPECT_TRUE(linkcheck::isPageName("app-01_x.v2"));
    EXPECT_FALSE(linkcheck::isPageName("../admin"));
    // Dots are allowed within a page name, so a name of just two dots needs its own refusal.
    EXPECT_FALSE(linkcheck::isPageName(".."));
    EXPECT_FALSE(linkcheck::isPageName("a?b=c"));

    EXPECT_EQ(linkcheck::joinChecked("https://a.example.com/id", "123", linkcheck::isStoreId),
              "https://a.example.com/id123");
    // A refused id yields an empty string, not the bare prefix; the next check refuses the prefix
    // although the id is good.
    EXPECT_EQ(linkcheck::joinChecked("https://a.example.com/id", "12 3", linkcheck::isStoreId), "");
    EXPECT_EQ(linkcheck::joinChecked("javascript:", "123", linkcheck::isStoreId), "");
}

TEST(LinkCheck, PlainIconFileNamesOnly)
{
    EXPECT_TRUE(appcatalogue::isPlainFileName("Icon_dorvapp01.png"));
    EXPECT_FALSE(appcatalogue::isPlainFileName("../Icon.png"));
    EXPECT_FALSE(appcatalogue::isPlainFileName("icons/Icon.png"));
    EXPECT_FALSE(appcatalogue::isPlainFileName("/etc/Icon.png"));
    // An extension with no name before it is refused.
    EXPECT_FALSE(appcatalogue::isPlainFileName(".png"));
    EXPECT_FALSE(appcatalogue::isPlainFileName("Icon\\x.png"));
}

TEST(LinkCheck, AnalyticsTagIsTheTitleAppendedNotAFormat)
{
    AppInfo* info = AppInfo::create();
    // The percent signs and the great length must both come through unchanged.
    info->SetStr_AppTitle(std::string(300, 'x') + "%s%n");
    EXPECT_EQ(appcatalogue::trackTag(*info), "Runel DorvApp ->" + std::string(300, 'x') + "%s%n");
    eng::AutoreleasePool::current().drain();
}

} // namespace
