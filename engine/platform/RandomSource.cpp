/*
 * Serves random values from one replaceable source, so that a scripted or seeded sequence can
 * stand in for the default generator.
 */
#include "engine/platform/RandomSource.hpp"

#include <random>

namespace eng {

namespace {

class DefaultRandomSource : public RandomSource {
public:
    explicit DefaultRandomSource(std::uint32_t seed) : gen_(seed) {}
    std::uint32_t nextValue() override { return static_cast<std::uint32_t>(gen_()); }

private:
    std::mt19937 gen_;
};

std::unique_ptr<RandomSource>& installed()
{
    static std::unique_ptr<RandomSource> source;
    return source;
}

} // namespace

std::uint32_t RandomSource::draw()
{
    auto& s = installed();
    // Reached on the first draw and again after set(nullptr); a source from seedDefault() stays
    // installed and keeps its sequence.
    if (!s)
        s = std::make_unique<DefaultRandomSource>(std::random_device{}());
    return s->nextValue();
}

void RandomSource::set(std::unique_ptr<RandomSource> source)
{
    installed() = std::move(source);
}

void RandomSource::seedDefault(std::uint32_t seed)
{
    installed() = std::make_unique<DefaultRandomSource>(seed);
}

} // namespace eng
