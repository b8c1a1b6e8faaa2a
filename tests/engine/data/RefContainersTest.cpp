/*
 * Checks who owns the objects in RefMap and RefVector by counting destructor runs. Tests create
 * items through the fixture, put them into a container and then drop the fixture's counts, so a
 * later change in deaths comes from the container or from a count the test holds itself. The order
 * of map entries and the random picks are checked the same way, through item ids.
 */
#include "engine/base/RefMap.hpp"
#include "engine/base/RefVector.hpp"
#include "engine/platform/EngineRandom.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Adds one to a counter owned by the fixture when destroyed, so the fixture must outlive its
// items.
struct Item : eng::Ref {
    Item(int id, int* deaths) : id(id), deaths(deaths) {}
    ~Item() override { ++*deaths; }
    int id;
    int* deaths;
};

// Each test makes its objects with one count of its own and drops it, so only
// the container keeps them alive.
class RefContainers : public ::testing::Test {
protected:
    Item* make(int id)
    {
        auto* it = new Item(id, &deaths);
        owned.push_back(it);
        return it;
    }
    void dropOwnCounts()
    {
        for (Item* it : owned)
            it->release();
        // Emptying the list makes a second call harmless: TearDown calls this again, also after a
        // test that already dropped its counts.
        owned.clear();
    }
    void TearDown() override { dropOwnCounts(); }

    int deaths = 0;
    std::vector<Item*> owned;
};

// Declared without a body, so each type added to KeyTypes needs a specialisation of its own.
template <class K>
K keyOf(int i);
template <>
int keyOf<int>(int i) { return i; }
template <>
std::string keyOf<std::string>(int i) { return "k" + std::to_string(i); }

// The base fixture does not depend on the key type, but this class does, so the typed tests must
// reach its members through this->.
template <class K>
class RefMapKeys : public RefContainers {};
using KeyTypes = ::testing::Types<int, std::string>;
TYPED_TEST_SUITE(RefMapKeys, KeyTypes);

TYPED_TEST(RefMapKeys, ReinsertReleasesOldObjectAndMovesKeyToEnd)
{
    using K = TypeParam;
    eng::RefMap<K, Item> map;
    map.insert(keyOf<K>(1), this->make(10));
    map.insert(keyOf<K>(2), this->make(20));
    map.insert(keyOf<K>(3), this->make(30));
    this->dropOwnCounts();
    Item* replacement = new Item(11, &this->deaths);  // our count: checks it stays alive

    map.insert(keyOf<K>(1), replacement);
    EXPECT_EQ(this->deaths, 1);  // the first object under key 1
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map.atIndex(0)->id, 20);
    EXPECT_EQ(map.atIndex(1)->id, 30);
    EXPECT_EQ(map.atIndex(2)->id, 11);
    EXPECT_EQ(map.keys(), (std::vector<K>{keyOf<K>(2), keyOf<K>(3), keyOf<K>(1)}));
    EXPECT_EQ(map.find(keyOf<K>(1)), replacement);
    EXPECT_EQ(map.at(keyOf<K>(9)), nullptr);
    // One count is the test's own and one is the map's; find and atIndex added none.
    EXPECT_EQ(replacement->getReferenceCount(), 2u);  // lookups borrow

    // Lookups keep working after the move (index table rebuilt).
    EXPECT_EQ(map.find(keyOf<K>(2))->id, 20);
    EXPECT_EQ(map.find(keyOf<K>(3))->id, 30);

    EXPECT_TRUE(map.erase(keyOf<K>(3)));
    EXPECT_FALSE(map.erase(keyOf<K>(3)));
    EXPECT_EQ(this->deaths, 2);
    EXPECT_EQ(map.atIndex(1), replacement);
    EXPECT_EQ(map.find(keyOf<K>(1)), replacement);

    map.clear();
    // Item 10 went on reinsertion, item 30 on erase and item 20 now. The replacement survives on
    // the test's count until the release below.
    EXPECT_EQ(this->deaths, 3);
    EXPECT_EQ(replacement->getReferenceCount(), 1u);
    replacement->release();
    EXPECT_EQ(this->deaths, 4);
}

TEST_F(RefContainers, ReinsertingTheStoredObjectKeepsItAlive)
{
    eng::RefMap<int, Item> map;
    Item* a = make(1);
    map.insert(5, a);
    map.insert(6, make(2));
    dropOwnCounts();
    // The new object has to be retained before the old one is released. In the other order the
    // count would fall from 1 to 0 and destroy the object being stored.
    map.insert(5, a);  // its only owner is the map: it must survive its own replacement
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(map.atIndex(1), a);
}

TEST_F(RefContainers, MapCopyRetainsAndDestructionReleases)
{
    {
        eng::RefMap<std::string, Item> map;
        map.insert("a", make(1));
        dropOwnCounts();
        {
            eng::RefMap<std::string, Item> copy = map;
            // Both maps hold the same object with one count each; the item itself is not cloned.
            EXPECT_EQ(copy.find("a")->getReferenceCount(), 2u);
        }
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST_F(RefContainers, VectorReplaceReleasesOldAndRetainsNew)
{
    eng::RefVector<Item> vec(20);
    EXPECT_GE(vec.capacity(), 20u);
    for (int i = 0; i < 25; ++i)  // grows beyond its first capacity
        vec.pushBack(make(i));
    dropOwnCounts();
    ASSERT_EQ(vec.size(), 25u);

    Item* d = new Item(100, &deaths);
    vec.replace(3, d);
    // Gives up the test's count, leaving the vector as the only owner from here on.
    d->release();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(vec.at(3), d);
    EXPECT_EQ(d->getReferenceCount(), 1u);

    vec.replace(3, d);  // replacing an element by itself keeps it
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(vec.at(3), d);

    // The vector now holds d twice, at 0 and 4. Erasing index 0 drops one count, and d is back at
    // 3 with 25 elements in all.
    vec.insert(0, d);
    EXPECT_EQ(vec.indexOf(d), 0u);
    vec.erase(0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(vec.at(3), d);
    EXPECT_TRUE(vec.eraseObject(d));
    EXPECT_EQ(deaths, 2);
    EXPECT_FALSE(vec.contains(d));

    eng::RefVector<Item> copy = vec;
    vec.clear();
    EXPECT_EQ(deaths, 2);  // the copy still holds them
    copy = eng::RefVector<Item>();
    EXPECT_EQ(deaths, 26);  // the 24 left and the two released before
}

TEST_F(RefContainers, RandomObjectIsDeterministicAndReachesEveryElement)
{
    eng::RefVector<Item> vec;
    eng::RefMap<int, Item> map;
    EXPECT_EQ(vec.getRandomObject(), nullptr);
    EXPECT_EQ(map.getRandomObject(), nullptr);
    for (int i = 0; i < 5; ++i) {
        Item* it = make(i);
        vec.pushBack(it);
        // The keys are 0, 7, 14, 21 and 28, so a random pick that mistook a position for a key
        // would miss most entries.
        map.insert(i * 7, it);
    }
    dropOwnCounts();

    // Seeding anew restarts the same sequence for each call. The result of getRandomObject is used
    // unchecked, so the container must not be empty.
    auto draw = [&](auto& c) {
        eng::EngineRandom::seed(1234);
        std::vector<int> ids;
        for (int i = 0; i < 200; ++i)
            ids.push_back(c.getRandomObject()->id);
        return ids;
    };
    std::vector<int> first = draw(vec);
    EXPECT_EQ(first, draw(vec));
    // Five distinct ids in 200 draws means that no element is out of reach, including the first
    // and the last.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 5u);
    std::vector<int> fromMap = draw(map);
    EXPECT_EQ(std::set<int>(fromMap.begin(), fromMap.end()).size(), 5u);
}

} // namespace
