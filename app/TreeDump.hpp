#pragma once

#include <string>

namespace eng {
class Node;
}

// The node tree under `root` as JSON, one object per node: class, tag,
// z-order, visibility, opacity, world bounding box in design units
// [x, y, w, h] (lower-left corner), picture or frame name on sprites, text on
// labels, and the children in the order they were added.
std::string dumpTree(const eng::Node& root);
