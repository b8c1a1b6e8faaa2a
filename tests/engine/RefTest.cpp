/*
 * Checks when counted objects die, using a probe whose destructor adds one to a counter held by
 * the test, which stays readable after the probe is gone.
 */
#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"

#include <gtest/gtest.h>

namespace {

struct Probe : eng::Ref {
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    int* deaths_;
};

TEST(Ref, AutoreleasedObjectLivesUntilDrainUnlessRetained)
{
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    auto* dropped = new Probe(&deaths);
    kept->autorelease();
    dropped->autorelease();
    // The RefPtr adds its own count to the one that autorelease left to the pool, so draining
    // takes kept from 2 to 1 and dropped from 1 to 0.
    eng::RefPtr<Probe> owner(kept);
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    owner.reset();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, AdoptTakesTheCreationCount)
{
    int deaths = 0;
    {
        auto p = eng::makeRef<Probe>(&deaths);
        auto copy = p;
        EXPECT_EQ(p->getReferenceCount(), 2u);
    }
    EXPECT_EQ(deaths, 1);
}

} // namespace
