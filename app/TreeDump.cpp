/*
 * Writes a node and everything below it as indented JSON. One recursive function appends each node
 * to a single shared string, parents before children, while small helpers quote text and fix the
 * number of decimals. Sprites and labels add fields of their own to the common ones.
 */
#include "TreeDump.hpp"

#include "engine/base/TypeName.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Node.hpp"
#include "engine/text/Label.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

void appendQuoted(std::string& out, const std::string& s)
{
    out += '"';
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    out += '"';
}

// Negative zero equals 0.0, so the test prints it as "0.0" and not "-0.0", keeping dumps
// comparable.
std::string number(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", double(v) == 0.0 ? 0.0 : double(v));
    return buf;
}

// Three decimals, for scales, where one would hide small differences.
std::string number2(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", double(v) == 0.0 ? 0.0 : double(v));
    return buf;
}

// A named frame wins over the texture's name; with neither the picture is an empty string.
std::string pictureOf(const eng::Sprite& sprite)
{
    if (const eng::SpriteFrame* f = sprite.getSpriteFrame(); f && !f->getName().empty())
        return f->getName();
    if (const eng::Texture2D* t = sprite.getTexture())
        return t->getName();
    return {};
}

void dumpNode(std::string& out, const eng::Node& node, int depth)
{
    const std::string indent(std::size_t(depth) * 2, ' ');
    const eng::Rect local(0.f, 0.f, node.getContentSize().width, node.getContentSize().height);
    const eng::AffineTransform world = node.getNodeToWorldTransform();
    const eng::Rect box = world.apply(local);
    out += indent + "{\"class\": ";
    appendQuoted(out, eng::typeName(node));
    out += ", \"tag\": " + std::to_string(node.getTag());
    out += ", \"z\": " + std::to_string(node.getLocalZOrder());
    out += std::string(", \"visible\": ") + (node.isVisible() ? "true" : "false");
    out += ", \"opacity\": " + std::to_string(int(node.getOpacity()));
    out += ", \"box\": [" + number(box.origin.x) + ", " + number(box.origin.y) + ", " + number(box.size.width) +
           ", " + number(box.size.height) + "]";
    // Signed world scale: a mirrored picture has a negative x scale.
    const float sx = std::copysign(std::hypot(world.a, world.b), world.a);
    // The length of the transformed y axis with the sign of d: c 0 and d -0.5 give -0.5, c 3 and d
    // 4 give 5.
    const float sy = std::copysign(std::hypot(world.c, world.d), world.d);
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node)) {
        out += ", \"picture\": ";
        appendQuoted(out, pictureOf(*sprite));
        out += ", \"scale\": [" + number2(sx) + ", " + number2(sy) + "]";
    }
    if (const auto* label = dynamic_cast<const eng::Label*>(&node)) {
        out += ", \"text\": ";
        appendQuoted(out, label->getString());
        // The size the text is drawn at in design units: a TrueType label's point size, a bitmap
        // label's line height, times the world scale.
        const float lines = float(std::max<std::size_t>(1, label->getLineCount()));
        // A bitmap label 60 high with 3 lines has size 20, written as 10.0 at a world scale of
        // 0.5. The line count is at least 1, so an empty label does not divide by zero.
        const float size = label->isBitmapFont() ? node.getContentSize().height / lines : label->getFontSize();
        out += ", \"textSize\": " + number(size * std::fabs(sy));
    }
    out += ", \"children\": [";
    const auto& children = node.getChildren();
    // The comma goes before every child but the first, as JSON allows none after the last.
    for (std::size_t i = 0; i < children.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        dumpNode(out, *children[i], depth + 1);
    }
    // A node without children closes its brackets on the same line.
    if (!children.empty())
        out += "\n" + indent;
    out += "]}";
}

} // namespace

std::string dumpTree(const eng::Node& root)
{
    std::string out;
    dumpNode(out, root, 0);
    out += "\n";
    return out;
}
