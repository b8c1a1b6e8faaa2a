#pragma once

#include "core/LinkCheck.hpp"
#include "engine/base/RefVector.hpp"
#include "engine/data/Value.hpp"
#include "screens/AppInfo.hpp"

#include <string>
#include <vector>

// Reading the maker's catalogue ("dorvapp.plist") into AppInfo records, and
// choosing the link an entry opens.
namespace appcatalogue {

struct Context {
    bool japaneseDisplay = false; // display language Japanese: "title_ja" / "info_ja"
    bool iosPlatform = false;     // target platform 4 or 5: the "ios" id
    int storeType = 1;            // StoreKind: Amazon reads "amazon", any other "android"
    bool japaneseDevice = false;  // device language Japanese: the national online store
    linkcheck::DeployLinks links;
};

// One record per element, in order. An element lacking a key it is read for,
// or with a key of the wrong type, or an icon name that is not a plain file
// name, is reported in `errors` (file, element and key) and skipped. An id
// without its form leaves that link "" (reported too), so it is never opened.
eng::RefVector<AppInfo> read(const eng::ValueVector& rows, const Context& ctx, std::vector<std::string>& errors,
                             const std::string& file = "dorvapp.plist");

// A plain picture file name: letters, digits, '_', '-', '.', no path, not hidden.
bool isPlainFileName(const std::string& name);

// The link a tap on the entry opens: iOS link on iOS, else by the store type
// (Google Play: Android link; Amazon: online-store link; other: web link);
// a sticker set always opens its web link.
std::string chooseLink(const AppInfo& info, bool iosPlatform, int storeType);

// "Runel DorvApp ->" followed by the title (never used as a format).
std::string trackTag(const AppInfo& info);

} // namespace appcatalogue
