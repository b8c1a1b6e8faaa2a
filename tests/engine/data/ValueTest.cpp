/*
 * Pins down how a dynamically typed value converts to int, double, bool and string, and how it
 * copies and compares. A table drives the ordinary conversions, and separate tests take the
 * numeric extremes, deep copies and assignment from a value's own contents.
 */
#include "engine/data/Value.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

namespace {

struct Conversion {
    Value value;
    int asInt;
    double asDouble;
    bool asBool;
    std::string asString;
};

TEST(Value, ConvertsBetweenTypes)
{
    // Conversion to int cuts towards zero, so -2.9 gives -2, and clamps to the int range, so 1e20
    // gives INT_MAX. Text yields its leading number, yet the boolean is stricter: "  42xyz" is 42
    // as an int but false as a bool. Containers convert to zero, false and empty text.
    const Conversion cases[] = {
        {Value(), 0, 0.0, false, ""},
        {Value(true), 1, 1.0, true, "true"},
        {Value(false), 0, 0.0, false, "false"},
        {Value(12), 12, 12.0, true, "12"},
        {Value(-7), -7, -7.0, true, "-7"},
        {Value(83.5f), 83, 83.5, true, "83.5"},
        {Value(-2.9), -2, -2.9, true, "-2.9"},
        {Value(0.1), 0, 0.1, true, "0.1"},
        {Value(1e20), INT_MAX, 1e20, true, "1e+20"},
        {Value(-1e20), INT_MIN, -1e20, true, "-1e+20"},
        {Value("12"), 12, 12.0, true, "12"},
        {Value("  42xyz"), 42, 42.0, false, "  42xyz"},
        {Value("83.500000"), 83, 83.5, true, "83.500000"},
        {Value("-3"), -3, -3.0, true, "-3"},
        {Value("abc"), 0, 0.0, false, "abc"},
        {Value(""), 0, 0.0, false, ""},
        {Value("true"), 0, 0.0, true, "true"},
        {Value("1"), 1, 1.0, true, "1"},
        {Value("0"), 0, 0.0, false, "0"},
        {Value("99999999999"), INT_MAX, 99999999999.0, true, "99999999999"},
        {Value("-99999999999"), INT_MIN, -99999999999.0, true, "-99999999999"},
        {Value(ValueMap{{"a", Value(1)}}), 0, 0.0, false, ""},
        {Value(ValueVector{Value(1)}), 0, 0.0, false, ""},
    };
    for (const auto& c : cases) {
        // The type number is needed in the trace because the number 12 and the text 12 print
        // alike.
        SCOPED_TRACE("value \"" + c.value.asString() + "\" of type " + std::to_string(int(c.value.getType())));
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, NonNumbersNeverGiveUndefinedConversions)
{
    // Casting NaN or infinity straight to int is undefined in C++, so asInt has to handle them
    // before any cast.
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    EXPECT_EQ(Value(INFINITY).asInt(), INT_MAX);
    // Text too large for a double becomes infinity, and text too small becomes zero.
    EXPECT_EQ(Value("1e999").asDouble(), HUGE_VAL);
    EXPECT_EQ(Value("1e-999").asDouble(), 0.0);
    EXPECT_FLOAT_EQ(Value(0.1).asFloat(), 0.1f);
    EXPECT_EQ(Value(999.9f).asFloat(), 999.9f);
}

TEST(Value, CopiesAreDeepAndEqualityIsByTypeAndContents)
{
    ValueMap inner{{"x", Value(1)}, {"list", Value(ValueVector{Value("a"), Value(2.5)})}};
    Value a(ValueMap{{"inner", Value(inner)}, {"n", Value(3)}});
    Value b = a;
    EXPECT_EQ(a, b);
    // The change is made two maps down, so a copy that shared any inner map would show it in a as
    // well.
    b.asValueMap()["inner"].asValueMap()["x"] = Value(2);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.asValueMap().at("inner").asValueMap().at("x").asInt(), 1);

    // These convert to the same int, yet differ because their types do.
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_TRUE(Value("x").asValueMap().empty());

    // Assigning a value from inside itself.
    Value self(ValueMap{{"child", Value(ValueVector{Value(7)})}});
    // The source lives inside the map that this assignment replaces, so it must be taken out
    // before the old contents are released.
    self = self.asValueMap().at("child");
    ASSERT_EQ(self.getType(), Value::Type::Vector);
    EXPECT_EQ(self.asValueVector().at(0).asInt(), 7);
    Value moved(ValueMap{{"child", Value(5)}});
    // The move has the same hazard, with the source again owned by the target.
    moved = std::move(moved.asValueMap()["child"]);
    EXPECT_EQ(moved.asInt(), 5);
}

} // namespace
