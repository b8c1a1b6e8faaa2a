/*
 * Stores one property-list value in a variant and converts it on request. Constructors and
 * assignments fill the variant, getType() reads its index, and the accessors and operator== check
 * the type before std::get, so the alternative asked for is the one held. Maps and vectors sit
 * behind a unique_ptr that must not be null while it is active, because the accessors dereference
 * it unchecked. The helpers in the unnamed namespace do the number and text conversions and return
 * a fallback or a limit instead of failing.
 */
#include "engine/data/Value.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// Returned by the const accessor for a value of another type; being static, it outlives the value
// that was asked.
const ValueMap& emptyMap()
{
    static const ValueMap m;
    return m;
}

const ValueVector& emptyVector()
{
    static const ValueVector v;
    return v;
}

// Casting a double outside the int range is undefined, so the limits are tested first. NaN needs
// its own test because it compares false with both limits and would reach the cast.
int clampToInt(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (d <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(d);  // truncates toward zero
}

const char* skipBlanks(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v'))
        ++p;
    return p;
}

// Leading decimal integer, like "%d": blanks, optional sign, digits; clamped.
int parseInt(const std::string& s)
{
    const char* p = skipBlanks(s.data(), s.data() + s.size());
    const char* end = s.data() + s.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    long long v = 0;
    bool any = false;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        any = true;
        // Stops accumulating once v is past 2147483648 but still consumes digits, so v cannot
        // overflow however long the text is: "99999999999" stays at 9999999999 and is clamped
        // below.
        if (v <= static_cast<long long>(INT_MAX) + 1)
            v = v * 10 + (*p - '0');
    }
    if (!any)
        return 0;
    // The sign is applied before clamping: "-2147483648" has v = 2147483648, which must become
    // INT_MIN rather than be cut to INT_MAX first.
    if (negative)
        v = -v;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// Leading decimal number, independent of the locale; 0 when none.
// ok reports whether the whole text (but blanks) was the number.
double parseDouble(const std::string& s, bool* whole = nullptr)
{
    const char* end = s.data() + s.size();
    const char* p = skipBlanks(s.data(), end);
    // from_chars takes a leading minus but not a plus.
    if (p < end && *p == '+')
        ++p;
    double d = 0;
    auto r = std::from_chars(p, end, d, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow or underflow: from_chars leaves d untouched; take the limit.
        bool negative = p < end && *p == '-';
        // r.ptr ends the matched number, so the search for an exponent does not run into text
        // after it. "1e-400" has a minus after the e and gives 0; "1e400" gives infinity.
        const char* e = r.ptr;
        const char* q = p;
        while (q < e && !((*q == 'e') || (*q == 'E')))
            ++q;
        bool tinyExponent = q + 1 < e && q[1] == '-';
        d = tinyExponent ? 0.0 : HUGE_VAL;
        if (negative)
            d = -d;
    } else if (r.ec != std::errc()) {
        if (whole)
            *whole = false;
        return 0;
    }
    if (whole)
        *whole = skipBlanks(r.ptr, end) == end;
    return d;
}

std::string shortest(double d)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

// Separate from the double version because widening adds digits: 0.1f gives "0.1" here, but
// "0.10000000149011612" once it is a double.
std::string shortest(float f)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

} // namespace

const Value Value::Null;

Value::Value(bool v) : v_(v) {}
Value::Value(int v) : v_(v) {}
Value::Value(float v) : v_(v) {}
Value::Value(double v) : v_(v) {}
// A null pointer becomes empty text, since std::string must not be built from null.
Value::Value(const char* v) : v_(std::string(v ? v : "")) {}
Value::Value(std::string v) : v_(std::move(v)) {}
Value::Value(ValueMap v) : v_(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(ValueVector v) : v_(std::make_unique<ValueVector>(std::move(v))) {}

// Deep copy: the unique_ptr alternatives make the variant itself non-copyable, so a map or vector
// is cloned, which copies its nested values through this constructor again.
Value::Value(const Value& o)
{
    switch (o.getType()) {
    case Type::Null: break;
    case Type::Boolean: v_ = std::get<bool>(o.v_); break;
    case Type::Integer: v_ = std::get<int>(o.v_); break;
    case Type::Float: v_ = std::get<float>(o.v_); break;
    case Type::Double: v_ = std::get<double>(o.v_); break;
    case Type::String: v_ = std::get<std::string>(o.v_); break;
    case Type::Map: v_ = std::make_unique<ValueMap>(*std::get<std::unique_ptr<ValueMap>>(o.v_)); break;
    case Type::Vector: v_ = std::make_unique<ValueVector>(*std::get<std::unique_ptr<ValueVector>>(o.v_)); break;
    }
}

Value::Value(Value&& o) noexcept : v_(std::move(o.v_))
{
    // A moved-from variant keeps its index, so o would still report Map with a null pointer;
    // resetting it to Null keeps the accessors' dereference valid.
    o.v_ = std::monostate{};
}

Value& Value::operator=(const Value& o)
{
    // Copy first: o may live inside this value's own map or vector.
    if (this != &o)
        *this = Value(o);
    return *this;
}

Value& Value::operator=(Value&& o) noexcept
{
    if (this != &o) {
        // o may live inside this value's own map or vector: move it out first.
        auto moved = std::move(o.v_);
        o.v_ = std::monostate{};
        // The old contents are destroyed here, and o with them if it was nested inside, so o must
        // not be touched afterwards.
        v_ = std::move(moved);
    }
    return *this;
}

Value::~Value() = default;

int Value::asInt() const
{
    switch (getType()) {
    case Type::Boolean: return std::get<bool>(v_) ? 1 : 0;
    case Type::Integer: return std::get<int>(v_);
    case Type::Float: return clampToInt(std::get<float>(v_));
    case Type::Double: return clampToInt(std::get<double>(v_));
    case Type::String: return parseInt(std::get<std::string>(v_));
    default: return 0;
    }
}

double Value::asDouble() const
{
    switch (getType()) {
    case Type::Boolean: return std::get<bool>(v_) ? 1.0 : 0.0;
    case Type::Integer: return std::get<int>(v_);
    case Type::Float: return std::get<float>(v_);
    case Type::Double: return std::get<double>(v_);
    case Type::String: return parseDouble(std::get<std::string>(v_));
    default: return 0.0;
    }
}

float Value::asFloat() const
{
    if (getType() == Type::Float)
        return std::get<float>(v_);
    return static_cast<float>(asDouble());
}

bool Value::asBool() const
{
    switch (getType()) {
    case Type::Boolean: return std::get<bool>(v_);
    case Type::Integer: return std::get<int>(v_) != 0;
    case Type::Float: return std::get<float>(v_) != 0.f;
    case Type::Double: return std::get<double>(v_) != 0.0;
    case Type::String: {
        const std::string& s = std::get<std::string>(v_);
        if (s == "true")
            return true;
        // The whole text must be a number here, unlike in asInt(): "12abc" is false although
        // asInt() gives 12.
        bool whole = false;
        double d = parseDouble(s, &whole);
        return whole && d != 0.0 && !std::isnan(d);
    }
    default: return false;
    }
}

std::string Value::asString() const
{
    switch (getType()) {
    case Type::Boolean: return std::get<bool>(v_) ? "true" : "false";
    case Type::Integer: return std::to_string(std::get<int>(v_));
    case Type::Float: return shortest(std::get<float>(v_));
    case Type::Double: return shortest(std::get<double>(v_));
    case Type::String: return std::get<std::string>(v_);
    default: return std::string();
    }
}

const ValueMap& Value::asValueMap() const
{
    if (getType() == Type::Map)
        return *std::get<std::unique_ptr<ValueMap>>(v_);
    return emptyMap();
}

const ValueVector& Value::asValueVector() const
{
    if (getType() == Type::Vector)
        return *std::get<std::unique_ptr<ValueVector>>(v_);
    return emptyVector();
}

ValueMap& Value::asValueMap()
{
    if (getType() != Type::Map)
        v_ = std::make_unique<ValueMap>();
    return *std::get<std::unique_ptr<ValueMap>>(v_);
}

ValueVector& Value::asValueVector()
{
    if (getType() != Type::Vector)
        v_ = std::make_unique<ValueVector>();
    return *std::get<std::unique_ptr<ValueVector>>(v_);
}

bool operator==(const Value& a, const Value& b)
{
    // Numbers of different types differ too: Value(1) != Value(1.0). Past this check both std::get
    // calls in a case match.
    if (a.getType() != b.getType())
        return false;
    switch (a.getType()) {
    case Value::Type::Null: return true;
    case Value::Type::Boolean: return std::get<bool>(a.v_) == std::get<bool>(b.v_);
    case Value::Type::Integer: return std::get<int>(a.v_) == std::get<int>(b.v_);
    case Value::Type::Float: return std::get<float>(a.v_) == std::get<float>(b.v_);
    case Value::Type::Double: return std::get<double>(a.v_) == std::get<double>(b.v_);
    case Value::Type::String: return std::get<std::string>(a.v_) == std::get<std::string>(b.v_);
    case Value::Type::Map:
        // Compares contents, not pointers; nested values come back through this operator.
        return *std::get<std::unique_ptr<ValueMap>>(a.v_) == *std::get<std::unique_ptr<ValueMap>>(b.v_);
    case Value::Type::Vector:
        return *std::get<std::unique_ptr<ValueVector>>(a.v_) == *std::get<std::unique_ptr<ValueVector>>(b.v_);
    }
    return false;
}

} // namespace eng
