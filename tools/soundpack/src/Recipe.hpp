#pragma once

#include <map>
#include <string>
#include <vector>

// One row's recipe: a type word, then key=value settings; "text=" takes the rest of the row.
class Recipe {
public:
    // Returns false and fills `error` when the recipe cannot be read.
    [[nodiscard]] static bool parse(const std::string& source, Recipe& out, std::string& error);

    const std::string& type() const { return type_; }
    const std::string& source() const { return source_; }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    double number(const std::string& key, double fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    std::vector<double> numbers(const std::string& key) const;

private:
    std::string source_;
    std::string type_;
    std::map<std::string, std::string> values_;
};
