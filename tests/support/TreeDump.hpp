/*
 * Parses a JSON dump of a node tree into nested DumpNode values and searches them. DumpReader
 * walks the text once by recursive descent, with one position shared by all its small parsers, and
 * fills the nodes in place. A parse that fails anywhere gives no tree at all, not a partial one.
 * The searches then hand out pointers into the tree, so the root must stay alive and unchanged
 * while they are used.
 */
#pragma once

// Reads the desktop program's --dump-tree-at files, so that a test finds a
// node by what a player sees (its picture, its text, its tag) and taps its
// centre.

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// The defaults stand for keys that a dump leaves out: a node without "tag" keeps -1, one without
// "opacity" keeps 255.
struct DumpNode {
    std::string cls;
    int tag = -1;
    int z = 0;
    bool visible = true;
    int opacity = 255;
    float x = 0, y = 0, w = 0, h = 0; // world box, design units, lower-left corner
    std::string picture;
    std::string text;
    float textSize = 0;          // a label's text size in design units
    float scaleX = 1, scaleY = 1; // a picture's world scale (negative: mirrored)
    std::vector<DumpNode> children;

    float centreX() const { return x + w / 2; }
    float centreY() const { return y + h / 2; }
    // "X,Y" of the centre, as --tap takes it.
    std::string tapPoint() const
    {
        // A box at 100,200 of size 50 x 30 gives "125,215". The stream prints whole numbers
        // without a decimal part.
        std::ostringstream s;
        s << centreX() << "," << centreY();
        return s.str();
    }

    // Depth-first, this node first.
    void forEach(const std::function<void(const DumpNode&)>& f) const
    {
        f(*this);
        for (const DumpNode& c : children)
            c.forEach(f);
    }
    // Returns the first match in depth-first order, so a parent wins over its children and an
    // earlier sibling's whole subtree over a later sibling. Null when nothing matches.
    const DumpNode* find(const std::function<bool(const DumpNode&)>& pred) const
    {
        if (pred(*this))
            return this;
        for (const DumpNode& c : children)
            if (const DumpNode* n = c.find(pred))
                return n;
        return nullptr;
    }
    // Same order as find(), but goes on below a match, so a matching node and its matching
    // descendants are both listed.
    std::vector<const DumpNode*> findAll(const std::function<bool(const DumpNode&)>& pred) const
    {
        std::vector<const DumpNode*> out;
        collect(pred, out);
        return out;
    }
    // Gives only the first node with this tag. Where a tag may occur more than once, use
    // findAll(). Nodes without a tag hold -1, so byTag(-1) finds the first of those.
    const DumpNode* byTag(int t) const
    {
        return find([t](const DumpNode& n) { return n.tag == t; });
    }
    const DumpNode* byClass(const std::string& c) const
    {
        return find([&c](const DumpNode& n) { return n.cls == c; });
    }
    const DumpNode* byPicture(const std::string& p) const
    {
        return find([&p](const DumpNode& n) { return n.picture == p; });
    }
    // Compares the whole text, not a part of it.
    const DumpNode* byText(const std::string& t) const
    {
        return find([&t](const DumpNode& n) { return n.text == t; });
    }

private:
    // Appends to one shared list, so the recursion does not build and join a vector for each node.
    void collect(const std::function<bool(const DumpNode&)>& pred, std::vector<const DumpNode*>& out) const
    {
        if (pred(*this))
            out.push_back(this);
        for (const DumpNode& c : children)
            c.collect(pred, out);
    }
};

// A reader for exactly the JSON the program writes (objects, arrays,
// strings, numbers, true/false/null).
class DumpReader {
public:
    explicit DumpReader(std::string text) : s_(std::move(text)) {}

    std::optional<DumpNode> read()
    {
        DumpNode n;
        skip();
        // A file that holds null has no tree to offer and ends like a failed parse: the caller
        // gets an empty optional.
        if (s_.compare(i_, 4, "null") == 0)
            return std::nullopt;
        // Parsing stops after the closing brace of the root; text behind it is not looked at.
        if (!object(n))
            return std::nullopt;
        return n;
    }

    static std::optional<DumpNode> fromFile(const std::string& path)
    {
        // A file that cannot be opened also gives an empty optional, so a caller can't tell it
        // from bad JSON.
        std::ifstream in(path);
        if (!in)
            return std::nullopt;
        std::stringstream ss;
        ss << in.rdbuf();
        return DumpReader(ss.str()).read();
    }

private:
    void skip()
    {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\t' || s_[i_] == '\r'))
            ++i_;
    }
    // Takes the character only if it is the next one after blanks. On a mismatch only the blanks
    // are consumed, so callers can try one character and then another, as object() does with '}'
    // and a key.
    bool eat(char c)
    {
        skip();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // Reads a quoted string and undoes its escapes. Text that ends before the closing quote makes
    // the final eat() fail.
    bool string(std::string& out)
    {
        if (!eat('"'))
            return false;
        out.clear();
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            // The character after the backslash is taken here, so an escaped quote never reaches
            // the loop condition and cannot end the string early.
            if (c == '\\' && i_ < s_.size()) {
                const char e = s_[i_++];
                if (e == 'n')
                    c = '\n';
                else if (e == 'u' && i_ + 4 <= s_.size()) {
                    // The four hex digits become one byte: 001f gives the byte 0x1f. The length
                    // test before it keeps the position within the text.
                    c = char(std::strtol(s_.substr(i_, 4).c_str(), nullptr, 16));
                    i_ += 4;
                } else
                    c = e;
            }
            out += c;
        }
        return eat('"');
    }
    bool number(double& out)
    {
        skip();
        // strtod reads straight from the buffer, which is null-terminated, and reports where it
        // stopped. If it did not move there was no number; otherwise the position advances by the
        // characters used.
        const char* begin = s_.c_str() + i_;
        char* end = nullptr;
        out = std::strtod(begin, &end);
        if (end == begin)
            return false;
        i_ += std::size_t(end - begin);
        return true;
    }
    bool boolean(bool& out)
    {
        skip();
        // At the very end of the text compare() sees an empty rest and simply does not match. It
        // would throw only for a position past the end, which the parsers never produce.
        if (s_.compare(i_, 4, "true") == 0) {
            i_ += 4;
            out = true;
            return true;
        }
        if (s_.compare(i_, 5, "false") == 0) {
            i_ += 5;
            out = false;
            return true;
        }
        return false;
    }
    // Fills n from one object and calls itself for each child. Keys may come in any order; when a
    // key is repeated, the later simple value replaces the earlier one.
    bool object(DumpNode& n)
    {
        if (!eat('{'))
            return false;
        if (eat('}'))
            return true;
        do {
            std::string key;
            double d = 0;
            if (!string(key) || !eat(':'))
                return false;
            if (key == "class") {
                if (!string(n.cls))
                    return false;
            } else if (key == "picture") {
                if (!string(n.picture))
                    return false;
            } else if (key == "text") {
                if (!string(n.text))
                    return false;
            } else if (key == "visible") {
                if (!boolean(n.visible))
                    return false;
            } else if (key == "box") {
                double v[4] = {};
                if (!eat('['))
                    return false;
                // The comma is asked for before every number but the first, so exactly four
                // numbers are accepted.
                for (int k = 0; k < 4; ++k)
                    if ((k > 0 && !eat(',')) || !number(v[k]))
                        return false;
                if (!eat(']'))
                    return false;
                n.x = float(v[0]), n.y = float(v[1]), n.w = float(v[2]), n.h = float(v[3]);
            } else if (key == "scale") {
                double v[2] = {};
                if (!eat('['))
                    return false;
                for (int k = 0; k < 2; ++k)
                    if ((k > 0 && !eat(',')) || !number(v[k]))
                        return false;
                if (!eat(']'))
                    return false;
                n.scaleX = float(v[0]), n.scaleY = float(v[1]);
            } else if (key == "children") {
                if (!eat('['))
                    return false;
                if (!eat(']')) {
                    do {
                        // The child is added first and parsed in place, which saves a copy of its
                        // subtree. If it fails, the half-filled node stays in n, but read() then
                        // drops the whole tree.
                        n.children.emplace_back();
                        if (!object(n.children.back()))
                            return false;
                    } while (eat(','));
                    if (!eat(']'))
                        return false;
                }
            } else {
                // Any key not named above must carry a number. An unknown numeric key is read and
                // ignored; an unknown key with a string, array or object fails the parse, so such
                // a key needs its own branch.
                if (!number(d))
                    return false;
                if (key == "tag")
                    n.tag = int(d);
                else if (key == "z")
                    n.z = int(d);
                else if (key == "opacity")
                    n.opacity = int(d);
                else if (key == "textSize")
                    n.textSize = float(d);
            }
        } while (eat(','));
        return eat('}');
    }

    std::string s_;
    std::size_t i_ = 0;
};

} // namespace testsupport
