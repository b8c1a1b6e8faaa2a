#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Value;
// Keys sorted byte-wise, so iteration and written files are deterministic.
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

// A property-list value: null, bool, int, float, double, text, map or vector.
//
// Conversions (never fail, never throw):
// - asInt: bool 0/1; float/double truncated toward zero and clamped to the int
//   range (NaN gives 0); text parsed like "%d" from its start after blanks
//   ("12" -> 12, "83.5" -> 83, "abc" -> 0, out of range clamped); others 0.
// - asFloat / asDouble: numbers converted; text parsed as a decimal number from
//   its start ("83.500000" -> 83.5, "abc" -> 0); bool 0/1; others 0.
// - asBool: numbers true when not zero; text true when it is "true" or a number
//   other than zero; others false.
// - asString: text as is; int "%d"; float and double in the shortest form that
//   reads back to the same value ("83.5", "0.1", "1e+20"); bool "true"/"false";
//   null, map and vector "".
// - asValueMap / asValueVector: the map or vector, or an empty one for any other type.
class Value {
public:
    enum class Type { Null, Boolean, Integer, Float, Double, String, Map, Vector };

    Value() = default;
    Value(bool v);
    Value(int v);
    Value(float v);
    Value(double v);
    Value(const char* v);
    Value(std::string v);
    Value(ValueMap v);
    Value(ValueVector v);
    Value(const Value& o);
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value();

    static const Value Null;

    // Variant indexes follow the Type order.
    Type getType() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return getType() == Type::Null; }
    bool isNumber() const
    {
        Type t = getType();
        return t == Type::Integer || t == Type::Float || t == Type::Double;
    }

    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;
    const ValueMap& asValueMap() const;
    const ValueVector& asValueVector() const;
    // Mutable access; turns the value into an empty map (vector) first if it is not one.
    ValueMap& asValueMap();
    ValueVector& asValueVector();

    // Same type and same contents (no conversion: Value(1) != Value("1")).
    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, int, float, double, std::string, std::unique_ptr<ValueMap>,
                 std::unique_ptr<ValueVector>>
        v_;
};

} // namespace eng
