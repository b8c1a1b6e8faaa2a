#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// Every resource name the program asked for, in the order first asked, and
// whether it was found (a name found at any lookup counts as found).
class ResourceLog {
public:
    void record(const std::string& name, bool found);
    // Lines "name<TAB>found" or "name<TAB>missing"; replaces the file atomically.
    [[nodiscard]] bool writeTo(const std::string& path) const;
    std::size_t size() const { return names_.size(); }

private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, bool> found_;
};
