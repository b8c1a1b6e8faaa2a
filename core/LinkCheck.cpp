/*
 * Decides which links may reach the app shell and builds links from checked pieces. The is...
 * functions are plain tests on text; joinChecked applies one of them to an id and isOpenableLink
 * to the prefix before pasting. openChecked tests the finished link again and is the step that
 * launches it. loadDeployLinks supplies the prefixes and ids, leaving "" for what it could not
 * read, and "" fails these tests, so a missing setting ends in a refused link.
 */
#include "core/LinkCheck.hpp"

#include "core/NativeCodeLauncher.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"

#include <algorithm>

namespace linkcheck {
namespace {

// Plain ASCII ranges, independent of the locale: accented letters and other bytes above 0x7f are
// refused.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAlnum(char c) { return isDigit(c) || isAlpha(c); }

// False for empty text, where std::all_of alone would say true; the id, host and port tests rely
// on this.
template <class Pred>
bool allOf(std::string_view s, Pred p)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), p);
}

} // namespace

bool isOpenableLink(std::string_view url)
{
    constexpr std::string_view scheme = "https://";
    // The scheme must be in lower case. A text shorter than it just compares unequal.
    if (url.size() > 2000 || url.substr(0, scheme.size()) != scheme)
        return false;
    // Taken as unsigned, since bytes above 0x7f could otherwise be negative and count as control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`')
            return false;
    const std::string_view rest = url.substr(scheme.size());
    // Without a path, query or fragment the search gives npos, and the host runs to the end.
    const std::size_t end = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view host = rest.substr(0, end);
    // "a.b:8443" splits into host "a.b" and port "8443". A colon with nothing after it is refused,
    // as is a second colon, which would land in the port.
    if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        const std::string_view port = host.substr(colon + 1);
        if (port.size() > 5 || !allOf(port, isDigit))
            return false;
        host = host.substr(0, colon);
    }
    // No user part ("@"), no empty labels, letters and digits at both ends.
    if (!allOf(host, [](char c) { return isAlnum(c) || c == '-' || c == '.'; }))
        return false;
    // front() and back() need a host that is not empty, which the test above ensures.
    return isAlnum(host.front()) && isAlnum(host.back()) && host.find("..") == std::string_view::npos;
}

bool isStoreId(std::string_view id) { return id.size() <= 20 && allOf(id, isDigit); }

bool isPackageId(std::string_view id)
{
    return !id.empty() && id.size() <= 150 && isAlpha(id.front()) &&
           allOf(id, [](char c) { return isAlnum(c) || c == '.' || c == '_'; });
}

bool isProductId(std::string_view id) { return id.size() <= 40 && allOf(id, isAlnum); }

// No slash can pass, so the name stays one segment; "." and ".." would name a folder instead.
bool isPageName(std::string_view name)
{
    return name.size() <= 100 && name != "." && name != ".." &&
           allOf(name, [](char c) { return isAlnum(c) || c == '-' || c == '_' || c == '.'; });
}

// The joined text is not measured again here, so openChecked still has to test it. A failed join
// gives "", which openChecked refuses.
std::string joinChecked(std::string_view prefix, std::string_view id, bool (*form)(std::string_view))
{
    if (!form(id) || !isOpenableLink(prefix))
        return {};
    return std::string(prefix) + std::string(id);
}

bool openChecked(const std::string& url, std::string_view what)
{
    if (!isOpenableLink(url)) {
        // The link came from data: show it without its control characters.
        std::string shown = url.substr(0, 200);
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                c = '?';
        eng::Log::debug("BrowserLauncher", "refused link of " + std::string(what) + ": \"" + shown +
                                               "\" is not an https address with a host");
        return false;
    }
    NativeCodeLauncher::launchUrl(url.c_str());
    return true;
}

DeployLinks loadDeployLinks(std::vector<std::string>& errors, const std::string& file)
{
    DeployLinks links;
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    if (!fu.isFileExist(file)) {
        errors.push_back(file + ": file not found");
        return links;
    }
    const eng::ValueMap map = fu.getValueMapFromFile(file);
    // Pairs each key with its member, so a new setting needs a field and one row here.
    const struct {
        const char* key;
        std::string DeployLinks::*field;
    } keys[] = {{"AppStorePrefix", &DeployLinks::AppStorePrefix}, {"GooglePlayPrefix", &DeployLinks::GooglePlayPrefix},
                {"AmazonPrefix_ja", &DeployLinks::AmazonPrefix_ja}, {"AmazonPrefix", &DeployLinks::AmazonPrefix},
                {"SamsungPrefix", &DeployLinks::SamsungPrefix},     {"SitePrefix", &DeployLinks::SitePrefix},
                {"StickerShopUrl", &DeployLinks::StickerShopUrl},   {"ProductIos", &DeployLinks::ProductIos},
                {"ProductAndroid", &DeployLinks::ProductAndroid},   {"ProductAmazon", &DeployLinks::ProductAmazon},
                {"ProductSamsung", &DeployLinks::ProductSamsung}};
    for (const auto& k : keys) {
        const auto it = map.find(k.key);
        // A wrong type is reported like a missing key, and the loop goes on so that one run lists
        // every problem.
        if (it == map.end() || it->second.getType() != eng::Value::Type::String)
            errors.push_back(file + ": key \"" + k.key + "\" missing or not a text");
        else
            links.*k.field = it->second.asString();
    }
    return links;
}

} // namespace linkcheck
