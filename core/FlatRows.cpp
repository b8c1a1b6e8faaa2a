/*
 * Parses a narrow XML subset in one forward pass and gives up at the first departure from it,
 * never returning part of a file. ReadFlatRows hands the text to ParseFlatRows, which checks the
 * prologue and the array and passes each non-empty dictionary to row, where integer converts the
 * numbers. They share one Scanner by reference, whose position is left just after what was last
 * consumed.
 */
#include "core/FlatRows.hpp"

#include "engine/data/FileUtils.hpp"

#include <charconv>
#include <climits>
#include <cstdint>

namespace {

// Keeps a view, not a copy: the text must outlive the scanner and every view text() returns. p_
// never passes s_.size(), which keeps the substr calls from throwing.
class Scanner {
public:
    explicit Scanner(std::string_view s) : s_(s) {}

    void skipSpace()
    {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\n' || s_[p_] == '\r'))
            ++p_;
    }
    // Skips white space, then `token` if it comes next.
    bool take(std::string_view token)
    {
        // White space stays skipped even when the token does not match, so callers can try one
        // alternative after another.
        skipSpace();
        if (s_.substr(p_, token.size()) != token)
            return false;
        p_ += token.size();
        return true;
    }
    // Skips a "<?...?>" or "<!...>" at this point, if there is one.
    bool skipDeclaration(std::string_view open, char close)
    {
        skipSpace();
        if (s_.substr(p_, open.size()) != open)
            return false;
        const auto end = s_.find(close, p_);
        if (end == std::string_view::npos)
            return false;
        p_ = end + 1;
        return true;
    }
    // Text up to the next '<'; nullopt when it holds a character reference.
    std::optional<std::string_view> text()
    {
        // Leading white space is kept, since it belongs to the value: "<string> a</string>" gives
        // " a".
        const auto end = s_.find('<', p_);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view t = s_.substr(p_, end - p_);
        if (t.find('&') != std::string_view::npos)
            return std::nullopt;
        p_ = end;
        return t;
    }
    bool atEnd()
    {
        skipSpace();
        return p_ == s_.size();
    }

private:
    std::string_view s_;
    std::size_t p_ = 0;
};

// An <integer> as the general reader gives it: an int, or a double beyond int.
std::optional<eng::Value> integer(std::string_view t)
{
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars stops at the first character that is no digit, so "12x" or "12 " is caught by
    // comparing `end`; a number beyond 64 bits is caught by `ec`.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty() || t[0] == '+')
        return std::nullopt;
    // 2147483647 stays an int, 2147483648 becomes a double.
    if (v >= INT_MIN && v <= INT_MAX)
        return eng::Value(static_cast<int>(v));
    return eng::Value(static_cast<double>(v));
}

// Starts after "<dict>" and consumes "</dict>". Text that breaks off matches neither tag, so the
// loop ends with nullopt.
std::optional<eng::ValueMap> row(Scanner& in)
{
    eng::ValueMap m;
    while (!in.take("</dict>")) {
        if (!in.take("<key>"))
            return std::nullopt;
        const auto key = in.text();
        if (!key || !in.take("</key>"))
            return std::nullopt;
        eng::Value v;
        if (in.take("<integer>")) {
            const auto t = in.text();
            const auto n = t ? integer(*t) : std::nullopt;
            if (!n || !in.take("</integer>"))
                return std::nullopt;
            v = *n;
        } else if (in.take("<string/>")) {
            v = eng::Value(std::string());
        } else if (in.take("<string>")) {
            const auto t = in.text();
            if (!t || !in.take("</string>"))
                return std::nullopt;
            v = eng::Value(std::string(*t));
        } else {
            // Any other value type, a nested dictionary for instance, refuses the whole file.
            return std::nullopt;
        }
        // A repeated key: the general reader decides.
        if (!m.emplace(std::string(*key), std::move(v)).second)
            return std::nullopt;
    }
    return m;
}

} // namespace

std::optional<eng::ValueVector> ParseFlatRows(std::string_view xml)
{
    Scanner in(xml);
    if (!in.skipDeclaration("<?xml", '>'))
        return std::nullopt;
    // The result is ignored because the doctype may be absent; the XML declaration may not.
    in.skipDeclaration("<!DOCTYPE", '>');
    if (!in.take("<plist version=\"1.0\">") || !in.take("<array>"))
        return std::nullopt;
    eng::ValueVector rows;
    while (!in.take("</array>")) {
        if (in.take("<dict/>")) {
            // An empty dictionary still takes a place, so later rows keep their positions.
            rows.emplace_back(eng::ValueMap());
            continue;
        }
        if (!in.take("<dict>"))
            return std::nullopt;
        auto m = row(in);
        if (!m)
            return std::nullopt;
        rows.emplace_back(std::move(*m));
    }
    if (!in.take("</plist>") || !in.atEnd())
        return std::nullopt;
    return rows;
}

eng::ValueVector ReadFlatRows(const std::string& name)
{
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    if (const auto text = fu.getStringFromFile(name))
        if (auto rows = ParseFlatRows(*text))
            return std::move(*rows);
    return fu.getValueVectorFromFile(name);
}
