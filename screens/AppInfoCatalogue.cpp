/*
 * Turns the rows of the catalogue list into AppInfo records and later picks the one link a tap
 * opens. read() wraps a row in an Element, which fetches typed values and collects the complaints.
 * A failed key drops the whole row, while an id that gives no link costs only that link. Texts and
 * store ids are chosen through the Context, so a record carries the data for one language and one
 * store.
 */
#include "screens/AppInfoCatalogue.hpp"

#include "core/GameManager.hpp"

namespace appcatalogue {
namespace {

// Typed access to one catalogue row. It keeps references to the row and to the error list, so it
// must not outlive either. bad_ is only ever set, never cleared: a single failed key is enough to
// condemn the row, whatever is read afterwards.
class Element {
public:
    Element(const eng::ValueMap& row, std::string where, std::vector<std::string>& errors)
        : row_(row), where_(std::move(where)), errors_(errors)
    {
    }
    // The text of `key`; reports it and marks the element bad when absent or not a text.
    std::string text(const char* key)
    {
        // The type must match exactly: a number stored where a text is expected is reported, not
        // converted.
        const auto it = row_.find(key);
        if (it == row_.end() || it->second.getType() != eng::Value::Type::String) {
            fail(key, it == row_.end() ? "missing" : "not a text");
            return {};
        }
        return it->second.asString();
    }
    int integer(const char* key)
    {
        const auto it = row_.find(key);
        if (it == row_.end() || it->second.getType() != eng::Value::Type::Integer) {
            fail(key, it == row_.end() ? "missing" : "not an integer");
            return 0;
        }
        return it->second.asInt();
    }
    void fail(const char* key, const std::string& why)
    {
        errors_.push_back(where_ + ": key \"" + key + "\" " + why);
        bad_ = true;
    }
    // Reported, but the element stays (a link that is never opened).
    void warn(const char* key, const std::string& why) { errors_.push_back(where_ + ": key \"" + key + "\" " + why); }
    bool bad() const { return bad_; }

private:
    const eng::ValueMap& row_;
    std::string where_;
    std::vector<std::string>& errors_;
    bool bad_ = false;
};

// Joins a store prefix and an id whose shape is tested by `form`. A failure only warns, so the
// entry is still listed, with an empty link.
std::string checkedLink(Element& e, const char* key, const std::string& prefix, const std::string& id,
                        bool (*form)(std::string_view), const char* formName)
{
    if (e.bad())
        return {};
    std::string link = linkcheck::joinChecked(prefix, id, form);
    // An id that passes `form` means the prefix was at fault, otherwise the id itself is quoted.
    // The quote is cut to 60 characters to keep a log line short.
    if (link.empty())
        e.warn(key, form(id) ? "has no openable address to join (deploy_links.plist)"
                             : "\"" + id.substr(0, 60) + "\" is not " + formName + "; its link is not opened");
    return link;
}

} // namespace

bool isPlainFileName(const std::string& name)
{
    // The caller passes the name with ".png" added, so the limit of 100 leaves 96 characters for
    // the catalogue text. An empty text arrives as ".png" and is refused for its leading dot.
    return !name.empty() && name.size() <= 100 && name.front() != '.' &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.") ==
               std::string::npos;
}

eng::RefVector<AppInfo> read(const eng::ValueVector& rows, const Context& ctx, std::vector<std::string>& errors,
                             const std::string& file)
{
    eng::RefVector<AppInfo> out(30);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where = file + ": element " + std::to_string(i);
        if (rows[i].getType() != eng::Value::Type::Map) {
            errors.push_back(where + ": not a dictionary");
            continue;
        }
        Element e(rows[i].asValueMap(), where, errors);
        AppInfo* info = AppInfo::create();
        // All keys are read before bad() decides, so one run reports every missing key of a row
        // and not just the first.
        info->Set_AppNum(e.integer("No"));
        const std::string icon = e.text("iconpath");
        // Skipped when an earlier key has failed, so that a missing icon is not reported a second
        // time as a bad name.
        if (!e.bad() && !isPlainFileName(icon + ".png"))
            e.fail("iconpath", "\"" + icon.substr(0, 60) + "\" is not a plain file name");
        info->SetStr_Icon(icon);
        info->SetStr_AppTitle(e.text(ctx.japaneseDisplay ? "title_ja" : "title_en"));
        info->SetStr_AppIntro(e.text(ctx.japaneseDisplay ? "info_ja" : "info_en"));
        info->SetGenre(e.text("genre"));
        const std::string pc = e.text("pc");
        const bool stamp = e.text("type") == "STAMP";
        if (e.text("sale") == "sale")
            info->Set_Sale();
        else
            info->Set_SaleFree();
        // Only the id for the current platform and store is read. A row without the other stores'
        // ids is therefore still complete.
        std::string ios, android, amazon;
        if (ctx.iosPlatform)
            ios = e.text("ios");
        else if (ctx.storeType == Store_Amazon)
            amazon = e.text("amazon");
        else
            android = e.text("android");
        // The skipped record needs no delete, because create() has already autoreleased it.
        if (e.bad())
            continue;
        if (stamp) {
            info->Set_TypeStamp();
            info->SetUrl_PC(pc); // checked when opened
        } else {
            info->Set_TypeApp();
            info->SetUrl_Site(ctx.links.SitePrefix, pc);
            if (info->GetUrl_PC().empty())
                e.warn("pc", linkcheck::isPageName(pc) ? "has no openable site address to join"
                                                       : "\"" + pc.substr(0, 60) + "\" is not a plain page name");
        }
        if (ctx.iosPlatform)
            info->SetUrl_Ios(checkedLink(e, "ios", ctx.links.AppStorePrefix, ios, linkcheck::isStoreId, "a store id"));
        else if (ctx.storeType == Store_Amazon)
            info->SetUrl_Amazon(checkedLink(e, "amazon", ctx.japaneseDevice ? ctx.links.AmazonPrefix_ja
                                                                             : ctx.links.AmazonPrefix,
                                            amazon, linkcheck::isProductId, "a product id"));
        else
            info->SetUrl_Android(checkedLink(e, "android", ctx.links.GooglePlayPrefix, android,
                                             linkcheck::isPackageId, "a package id"));
        out.pushBack(info);
    }
    return out;
}

std::string chooseLink(const AppInfo& info, bool iosPlatform, int storeType)
{
    // Must come first: for a sticker set read() fills only the web link and the current store's
    // link, and the web link is the one wanted on any platform.
    if (info.isTypeStamp())
        return info.GetUrl_PC();
    if (iosPlatform)
        return info.GetUrl_Ios();
    // read() files the Android id for any store type but Amazon, yet that link is opened only for
    // Google Play. Other store types fall through to the web page.
    if (storeType == Store_GooglePlay)
        return info.GetUrl_Android();
    if (storeType == Store_Amazon)
        return info.GetUrl_Amazon();
    return info.GetUrl_PC();
}

std::string trackTag(const AppInfo& info) { return "Runel DorvApp ->" + info.GetStr_AppTitle(); }

} // namespace appcatalogue
