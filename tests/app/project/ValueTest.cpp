/*
 * Pins down the behaviour of the variant that holds parameter values: which kind each constructor
 * gives, how numbers are read back as integers and booleans, that copies do not share text, and
 * how values compare. Each test works on values alone, with no project behind them.
 */
#include "app/project/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Project::SValue;

TEST(Value, MadeFromAQuantityKeepsItsKind) {
    struct SCase {
        SValue value;
        SValue::EType type;
        double number;
    };
    // The float rows expect 0.1f widened to double, which is not equal to 0.1; the last row shows
    // that naming the kind rounds the number to that kind. The text row also guards overload
    // choice, as C++ prefers turning a literal into bool over building a string object from it.
    const SCase cases[] = {
        {SValue(), SValue::eUndefined, 0.0},
        {SValue(true), SValue::eBool, 1.0},
        {SValue(uint8_t(200)), SValue::eUInt8, 200.0},
        {SValue(uint16_t(65535)), SValue::eUInt16, 65535.0},
        {SValue(-7), SValue::eInt32, -7.0},
        {SValue(4294967295u), SValue::eUInt32, 4294967295.0},
        {SValue(0.1f), SValue::eFloat, static_cast<double>(0.1f)},
        {SValue(0.1), SValue::eDouble, 0.1},
        {SValue("text"), SValue::eString, 0.0},
        {SValue(SValue::eFloat, 0.1), SValue::eFloat, static_cast<double>(0.1f)},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(c.value.GetType(), c.type);
        EXPECT_EQ(c.value.GetNumber(), c.number);
    }
}

TEST(Value, IntegerReadsTruncateTowardZero) {
    EXPECT_EQ(SValue(2.9).ToInt(), 2);
    EXPECT_EQ(SValue(-2.9).ToInt(), -2);
    // Converting an out-of-range double or a NaN to an integer is undefined in C++, so ToInt has
    // to handle both itself: too large gives the maximum, NaN gives 0.
    EXPECT_EQ(SValue(1e300).ToInt(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(SValue(std::nan("")).ToInt(), 0);
    // ToBool tests for non-zero rather than going through ToInt, which would truncate 0.25 to 0.
    EXPECT_TRUE(SValue(0.25).ToBool());
    EXPECT_FALSE(SValue(0.0).ToBool());
}

TEST(Value, CopiesOwnTheirText) {
    SValue first("Strings");
    SValue copy(first);
    // Overwriting the copy must leave the source's text alone.
    copy = SValue("Brass");
    EXPECT_EQ(first.GetText(), "Strings");
    SValue assigned(5);
    // Assignment changes the kind in both directions, number to string here and back below, where
    // the old text must be gone.
    assigned = first;
    EXPECT_TRUE(assigned.IsString());
    EXPECT_EQ(assigned.GetText(), "Strings");
    assigned = SValue(3.0);
    EXPECT_FALSE(assigned.IsString());
    EXPECT_EQ(assigned.GetText(), "");
    // Self-assignment through a reference must not lose the value.
    const SValue& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.GetNumber(), 3.0);
}

TEST(Value, EqualityComparesTextsForStringsAndNumbersOtherwise) {
    EXPECT_EQ(SValue("Piano"), SValue("Piano"));
    EXPECT_NE(SValue("Piano"), SValue("piano"));
    // Numbers compare across kinds: the kind is the table's business.
    EXPECT_EQ(SValue(1), SValue(1.0));
    EXPECT_EQ(SValue(true), SValue(1));
    // NaN differs even from itself, as in IEEE arithmetic, so an equality test reports such a
    // value as changed each time.
    const SValue nan(std::nan(""));
    EXPECT_NE(nan, nan);
    EXPECT_LT(SValue(1), SValue(2.5));
    EXPECT_GE(SValue(2.5), SValue(2.5));
    EXPECT_TRUE(SValue("a") < SValue("b"));
    EXPECT_TRUE(SValue("b") < SValue("a"));
}
