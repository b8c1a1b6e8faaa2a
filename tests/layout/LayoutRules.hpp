#pragma once

// The rules of the layout check, applied to one node tree as the desktop program dumps it:
//  - every text (a label, or a text a picture draws) that reaches into the window lies inside it;
//  - nothing drawn after it covers more than a sliver of it (a text-high stretch of it at most 12 %
//    hidden);
//  - no text is smaller than 16 design units;
//  - buttons of one row use one text size.
// Each finding is one line: "<rule> | <what> | <what else>", matched against the lists of the test.

#include "tests/layout/PictureLayout.hpp"
#include "tests/support/TreeDump.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace layoutcheck {

constexpr float kMinTextSize = 16.f;
constexpr float kSliver = 0.12f;    // most of a text-high stretch a cover may hide
constexpr float kTouch = 2.f;       // least gap between two texts side by side
constexpr float kSizeSpread = 1.08f; // sibling buttons' text sizes may differ by this factor

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // design units, y up
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// One node as drawn: its place in the drawing order and what shows through.
struct Drawn {
    const testsupport::DumpNode* node = nullptr;
    int order = 0;
    float opacity = 1;                 // with its ancestors'
    const PictureNote* note = nullptr; // the picture's layout note, if it has one
    const testsupport::DumpNode* button = nullptr; // the menu item it belongs to
    const testsupport::DumpNode* parent = nullptr;
};

struct Text {
    std::string what; // "label 'text'" or "picture NAME 'text'"
    Box box;
    float size = 0;
    int order = 0;
    const testsupport::DumpNode* owner = nullptr;
    const testsupport::DumpNode* button = nullptr;
    const testsupport::DumpNode* parent = nullptr;
};

inline std::string fmtSize(float v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", double(v));
    return b;
}

inline std::string oneLine(std::string s)
{
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

inline bool isButton(const testsupport::DumpNode& n)
{
    return n.cls.find("MenuItem") != std::string::npos;
}

inline std::string describe(const testsupport::DumpNode& n)
{
    if (!n.picture.empty())
        return "picture " + n.picture;
    if (!n.text.empty() || n.textSize > 0)
        return "label '" + oneLine(n.text) + "'";
    return n.cls;
}

class LayoutRules {
public:
    LayoutRules(const testsupport::DumpNode& root, const PictureLayout& layout) : layout_(layout), root_(root)
    {
        window_ = {0, 0, root.w, root.h};
        visit(root, 1.f, nullptr, nullptr);
        for (const Drawn& d : drawn_)
            collectTexts(d);
    }

    std::vector<std::string> findings() const
    {
        std::vector<std::string> out;
        for (const Text& t : texts_) {
            // A label's line box reaches past its letters by about a fifth of its size.
            const float slack = 1 + (t.owner->picture.empty() ? t.size * 0.1f : 0.f);
            const bool inside = t.box.x0 >= window_.x0 - 1 && t.box.x1 <= window_.x1 + 1 &&
                                t.box.y0 >= window_.y0 - slack && t.box.y1 <= window_.y1 + slack;
            if (!inside)
                out.push_back("outside | " + t.what + " | window");
            if (t.size < kMinTextSize)
                out.push_back("small | " + t.what + " | " + fmtSize(t.size));
            for (const Drawn& d : drawn_) {
                if (d.order <= t.order || d.node == t.owner || sameText(t, *d.node))
                    continue;
                const float hidden = coverOf(t, d);
                if (hidden > kSliver)
                    out.push_back("covered | " + t.what + " | " + describe(*d.node) + " | " +
                                  std::to_string(int(hidden * 100 + 0.5f)) + " %");
            }
        }
        // Two texts that run into each other read as one, whichever is drawn first.
        for (std::size_t i = 0; i < texts_.size(); ++i)
            for (std::size_t j = i + 1; j < texts_.size(); ++j) {
                const Text& a = texts_[i];
                const Text& b = texts_[j];
                if (a.owner == b.owner || a.box.w() <= 0 || b.box.w() <= 0 || oneLineOfLetters(a, b))
                    continue;
                const float ix = std::min(a.box.x1, b.box.x1) - std::max(a.box.x0, b.box.x0);
                const float iy = std::min(a.box.y1, b.box.y1) - std::max(a.box.y0, b.box.y0);
                if (ix > -kTouch && iy > std::min(a.box.h(), b.box.h()) * 0.2f && a.what != b.what)
                    out.push_back("touching | " + a.what + " | " + b.what);
            }
        siblingSizes(out);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    const std::vector<Text>& texts() const { return texts_; }

private:
    static Box boxOf(const testsupport::DumpNode& n) { return {n.x, n.y, n.x + n.w, n.y + n.h}; }

    void visit(const testsupport::DumpNode& n, float opacity, const testsupport::DumpNode* button,
               const testsupport::DumpNode* parent)
    {
        if (!n.visible)
            return;
        opacity *= float(n.opacity) / 255.f;
        if (isButton(n))
            button = &n;
        std::vector<const testsupport::DumpNode*> kids;
        for (const testsupport::DumpNode& c : n.children)
            kids.push_back(&c);
        std::stable_sort(kids.begin(), kids.end(), [](auto* a, auto* b) { return a->z < b->z; });
        auto k = kids.begin();
        for (; k != kids.end() && (*k)->z < 0; ++k)
            visit(**k, opacity, button, &n);
        const bool draws = !n.picture.empty() || (n.cls.find("Label") != std::string::npos && n.textSize > 0);
        if (draws && opacity > 0.15f && n.w > 0 && n.h > 0 && boxOf(n).meets(window_))
            drawn_.push_back({&n, int(drawn_.size()), opacity,
                              layout_.find(n.picture, n.w / std::max(0.001f, std::fabs(n.scaleX)),
                                           n.h / std::max(0.001f, std::fabs(n.scaleY))),
                              button, parent});
        for (; k != kids.end(); ++k)
            visit(**k, opacity, button, &n);
    }

    // The window part of a picture text in world space.
    Box placeOf(const Drawn& d, const PictureText& t) const
    {
        const testsupport::DumpNode& n = *d.node;
        const float fx = n.w / float(d.note->w), fy = n.h / float(d.note->h);
        Box b;
        b.x0 = d.node->scaleX < 0 ? n.x + n.w - (t.x + t.w) * fx : n.x + t.x * fx;
        b.x1 = b.x0 + t.w * fx;
        b.y0 = d.node->scaleY < 0 ? n.y + t.y * fy : n.y + n.h - (t.y + t.h) * fy;
        b.y1 = b.y0 + t.h * fy;
        return b;
    }

    void collectTexts(const Drawn& d)
    {
        const testsupport::DumpNode& n = *d.node;
        if (!n.picture.empty()) {
            if (!d.note || d.note->w == 0 || d.note->h == 0)
                return;
            for (const PictureText& t : d.note->texts) {
                Text x{"picture " + n.picture + " '" + t.text + "'", placeOf(d, t), t.size * n.h / float(d.note->h),
                       d.order, &n, d.button, d.parent};
                if (x.box.meets(window_))
                    texts_.push_back(x);
            }
            return;
        }
        std::string trimmed = n.text;
        trimmed.erase(std::remove_if(trimmed.begin(), trimmed.end(), [](char c) { return c == ' ' || c == '\n'; }),
                      trimmed.end());
        if (trimmed.empty())
            return;
        // A label's box is its line boxes; the letters fill the middle of each line.
        Box b = boxOf(n);
        const float pad = std::min(b.h() * 0.15f, n.textSize * 0.1f);
        b.y0 += pad, b.y1 -= pad;
        texts_.push_back({"label '" + oneLine(n.text) + "'", b, n.textSize, d.order, &n, d.button, d.parent});
    }

    // Letters set one by one on one line (a question board) are one text.
    static bool oneLineOfLetters(const Text& a, const Text& b)
    {
        return a.parent == b.parent && a.owner->picture.empty() && b.owner->picture.empty() &&
               std::fabs(a.size - b.size) < 0.5f && std::fabs(a.owner->centreY() - b.owner->centreY()) < 1;
    }

    // A label drawn twice in one place (a shadow or an outline pass) does not hide itself.
    static bool sameText(const Text& t, const testsupport::DumpNode& n)
    {
        return t.owner && !t.owner->text.empty() && t.owner->text == n.text && std::fabs(t.owner->centreX() - n.centreX()) < 8 &&
               std::fabs(t.owner->centreY() - n.centreY()) < 8;
    }

    bool coversAt(const Drawn& d, float x, float y) const
    {
        const testsupport::DumpNode& n = *d.node;
        if (x < n.x || x >= n.x + n.w || y < n.y || y >= n.y + n.h)
            return false;
        if (n.picture.empty()) {
            // A label covers the middle of its lines.
            const float pad = std::min(n.h * 0.15f, n.textSize * 0.1f);
            return y >= n.y + pad && y < n.y + n.h - pad;
        }
        if (!d.note)
            return true;
        float px = (x - n.x) / n.w * float(d.note->w), py = (n.y + n.h - y) / n.h * float(d.note->h);
        if (n.scaleX < 0)
            px = float(d.note->w) - px;
        if (n.scaleY < 0)
            py = float(d.note->h) - py;
        return d.note->opaqueAt(px, py);
    }

    // The largest part of a text-high stretch of the text that `d` hides (0 to 1).
    float coverOf(const Text& t, const Drawn& d) const
    {
        const Box db = boxOf(*d.node);
        if (!db.meets(t.box))
            return 0;
        const int cols = std::max(4, int(t.box.w() / 2)), rows = std::max(3, std::min(16, int(t.box.h() / 2)));
        const float dx = t.box.w() / float(cols), dy = t.box.h() / float(rows);
        std::vector<int> hiddenIn(std::size_t(cols), 0);
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r)
                hiddenIn[std::size_t(c)] += coversAt(d, t.box.x0 + (float(c) + 0.5f) * dx, t.box.y0 + (float(r) + 0.5f) * dy);
        const int window = std::clamp(int(t.box.h() / dx), 1, cols);
        int sum = 0, best = 0;
        for (int c = 0; c < cols; ++c) {
            sum += hiddenIn[std::size_t(c)];
            if (c >= window)
                sum -= hiddenIn[std::size_t(c - window)];
            best = std::max(best, sum);
        }
        return float(best) / float(window * rows);
    }

    // Buttons under one parent whose centres share a row use one text size (their largest text).
    void siblingSizes(std::vector<std::string>& out) const
    {
        struct Btn {
            const testsupport::DumpNode* node;
            float size;
            std::string what;
        };
        std::vector<std::pair<const testsupport::DumpNode*, Btn>> all; // (parent, button)
        collectButtons(root_, all);
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const auto& [pa, a] = all[i];
                const auto& [pb, b] = all[j];
                if (pa != pb || std::fabs(a.node->centreY() - b.node->centreY()) > 4 ||
                    std::fabs(a.node->h - b.node->h) > 4 || std::fabs(a.node->w - b.node->w) > 4)
                    continue;
                if (std::max(a.size, b.size) > std::min(a.size, b.size) * kSizeSpread)
                    out.push_back("siblings | " + a.what + " " + fmtSize(a.size) + " | " + b.what + " " +
                                  fmtSize(b.size));
            }
    }

    template <class V> void collectButtons(const testsupport::DumpNode& n, V& out) const
    {
        for (const testsupport::DumpNode& c : n.children) {
            if (isButton(c) && c.visible) {
                // A button's own text: what its picture says, else its label (not the counts laid
                // over it); of several, the smallest, the one a shrink to fit shows.
                float size = 0;
                std::string what;
                for (const bool pictures : {true, false}) {
                    for (const Text& t : texts_)
                        if (t.button == &c && t.owner->picture.empty() != pictures && (size == 0 || t.size < size))
                            size = t.size, what = t.what;
                    if (size > 0)
                        break;
                }
                if (size > 0)
                    out.push_back({&n, {&c, size, what}});
            }
            collectButtons(c, out);
        }
    }

    const PictureLayout& layout_;
    const testsupport::DumpNode& root_;
    Box window_;
    std::vector<Drawn> drawn_;
    std::vector<Text> texts_;
};

} // namespace layoutcheck
