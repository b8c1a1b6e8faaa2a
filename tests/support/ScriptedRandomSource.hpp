#pragma once

#include "engine/platform/RandomSource.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

// A platform random source that replays a fixed list of values, wrapping
// around at the end; draws() counts the values handed out.
class ScriptedRandomSource : public eng::RandomSource {
public:
    explicit ScriptedRandomSource(std::vector<std::uint32_t> values) : values_(std::move(values)) {}
    std::uint32_t nextValue() override
    {
        ++draws_;
        if (values_.empty())
            return 0;
        std::uint32_t v = values_[pos_];
        pos_ = (pos_ + 1) % values_.size();
        return v;
    }
    std::size_t draws() const { return draws_; }

    // Installs a scripted source and returns a pointer to it (owned by RandomSource).
    static ScriptedRandomSource* install(std::vector<std::uint32_t> values)
    {
        auto s = std::make_unique<ScriptedRandomSource>(std::move(values));
        ScriptedRandomSource* raw = s.get();
        eng::RandomSource::set(std::move(s));
        return raw;
    }

private:
    std::vector<std::uint32_t> values_;
    std::size_t pos_ = 0;
    std::size_t draws_ = 0;
};

} // namespace testsupport
