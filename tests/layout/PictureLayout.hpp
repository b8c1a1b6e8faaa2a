#pragma once

// Reads the resource pack's layout notes (one file for every picture): the texts each picture draws,
// with their ink boxes and sizes in picture pixels, and which 4-pixel cells of it are opaque.

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace layoutcheck {

struct PictureText {
    std::string text;
    float x = 0, y = 0, w = 0, h = 0; // picture pixels, top-left origin
    float size = 0;                   // font size in picture pixels
};

struct PictureNote {
    int w = 0, h = 0;
    std::vector<PictureText> texts;
    int cell = 4, cols = 0, rows = 0;
    std::vector<bool> opaque; // rows * cols, top row first

    // Whether the picture is opaque at (px, py) in picture pixels, top-left origin.
    bool opaqueAt(float px, float py) const
    {
        if (px < 0 || py < 0 || px >= float(w) || py >= float(h) || cols == 0)
            return false;
        const int c = int(px) / cell, r = int(py) / cell;
        return r < rows && c < cols && opaque[std::size_t(r * cols + c)];
    }
};

class PictureLayout {
public:
    [[nodiscard]] bool load(const std::string& path)
    {
        std::ifstream in(path);
        if (!in)
            return false;
        PictureNote* current = nullptr;
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> f;
            std::istringstream ls(line);
            for (std::string part; std::getline(ls, part, '\t');)
                f.push_back(part);
            if (f.empty())
                continue;
            if (f[0] == "picture" && f.size() >= 4) {
                current = &notes_[f[1]].emplace_back();
                current->w = std::stoi(f[2]);
                current->h = std::stoi(f[3]);
            } else if (f[0] == "text" && f.size() >= 6 && current) {
                PictureText t;
                t.x = std::stof(f[1]), t.y = std::stof(f[2]), t.w = std::stof(f[3]), t.h = std::stof(f[4]);
                t.size = std::stof(f[5]);
                t.text = f.size() > 6 ? f[6] : "";
                current->texts.push_back(t);
            } else if (f[0] == "mask" && f.size() >= 5 && current) {
                current->cell = std::stoi(f[1]);
                current->cols = std::stoi(f[2]);
                current->rows = std::stoi(f[3]);
                current->opaque.assign(std::size_t(current->cols * current->rows), false);
                std::istringstream rows(f[4]);
                int r = 0;
                for (std::string hex; rows >> hex && r < current->rows; ++r)
                    for (int c = 0; c < current->cols && std::size_t(c / 4) < hex.size(); ++c) {
                        const int nibble = std::stoi(hex.substr(std::size_t(c / 4), 1), nullptr, 16);
                        current->opaque[std::size_t(r * current->cols + c)] = (nibble >> (3 - c % 4)) & 1;
                    }
            }
        }
        return !notes_.empty();
    }

    // A frame name can stand for different pictures in different sheets: the one of the size
    // shown (w, h: the node's unscaled size), else the first.
    const PictureNote* find(const std::string& picture, float w = 0, float h = 0) const
    {
        const auto it = notes_.find(picture);
        if (it == notes_.end() || it->second.empty())
            return nullptr;
        for (const PictureNote& n : it->second)
            if (std::abs(float(n.w) - w) < 1.5f && std::abs(float(n.h) - h) < 1.5f)
                return &n;
        return &it->second.front();
    }

private:
    std::map<std::string, std::vector<PictureNote>> notes_;
};

} // namespace layoutcheck
