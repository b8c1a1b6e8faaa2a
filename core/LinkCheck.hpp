#pragma once

#include <string>
#include <string_view>
#include <vector>

// The rule for every link the game hands to the app shell, the forms of the
// ids pasted into links, and the deployment's link settings. Ids from data
// files are checked against their form before they are pasted into a link,
// and a link is opened only when it is openable.
namespace linkcheck {

// An absolute "https://" link with a host of letters, digits, '-' and '.',
// an optional port, and no blank, control, quote or angle bracket anywhere.
bool isOpenableLink(std::string_view url);


bool isStoreId(std::string_view id);   // App Store id: digits
bool isPackageId(std::string_view id); // Android package: letters, digits, '.', '_'
bool isProductId(std::string_view id); // online-store product id: letters and digits
bool isPageName(std::string_view name); // a plain path segment: letters, digits, '-', '_', '.' (not "." or "..")

// prefix + id when the prefix is openable and the id has its form; "" otherwise.
std::string joinChecked(std::string_view prefix, std::string_view id, bool (*form)(std::string_view));

// Hands the link to the shell when it is openable; otherwise logs under
// "BrowserLauncher" (with `what`, naming where it came from) and does nothing.
// True when the link was handed on.
bool openChecked(const std::string& url, std::string_view what);

// The store and site addresses of the deployment ("deploy_links.plist").
struct DeployLinks {
    std::string AppStorePrefix;   // iOS app page = prefix + store id
    std::string GooglePlayPrefix; // Android app page = prefix + package id
    std::string AmazonPrefix_ja;  // online store, device language Japanese
    std::string AmazonPrefix;     // online store, any other device language
    std::string SamsungPrefix;    // Samsung's store page = prefix + product id
    std::string SitePrefix;       // maker's site page of an app = prefix + page + ".html"
    std::string StickerShopUrl;   // the shop page of the maker's sticker set
    // This game's own ids in each store (its review pages).
    std::string ProductIos, ProductAndroid, ProductAmazon, ProductSamsung;
};
// Reads the file; each missing key is reported in `errors` (file and key) and left "".
DeployLinks loadDeployLinks(std::vector<std::string>& errors, const std::string& file = "deploy_links.plist");

} // namespace linkcheck
