/*
 * Checks how milliseconds become stored seconds, and that the changed flag can be cleared without
 * losing the time.
 */
#include "app/project/Modifiable.h"

#include "tests/app/project/ModifyClock.h"

#include <gtest/gtest.h>

using Project::CModifiable;

TEST(Modifiable, TimeIsStoredInWholeSecondsOrMinusOne) {
    EXPECT_EQ(CModifiable::S_ToModifyTime(0), 0);
    EXPECT_EQ(CModifiable::S_ToModifyTime(1999), 1);
    EXPECT_EQ(CModifiable::S_ToModifyTime(1765702800123), 1765702800);
    // The last value that is stored: one millisecond more gives 2147483647 seconds, which is
    // already refused with -1.
    EXPECT_EQ(CModifiable::S_ToModifyTime(2147483646999), 2147483646);
    EXPECT_EQ(CModifiable::S_ToModifyTime(2147483647000), -1);
    EXPECT_EQ(CModifiable::S_ToModifyTime(-1), -1);
}

TEST(Modifiable, ClearingTheFlagKeepsTheLastTime) {
    CModifiable object;
    EXPECT_FALSE(object.Modify_HasChanged());
    EXPECT_EQ(object.Modify_GetTime(), 0);
    const int64_t before = ModifyClockSeconds();
    object.Modify_SetChanged(true);
    const int64_t stamped = object.Modify_GetTime();
    // A second may tick over during the call, so the stamp is held between two clock readings.
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, ModifyClockSeconds());
    object.Modify_SetChanged(false);
    EXPECT_FALSE(object.Modify_HasChanged());
    EXPECT_EQ(object.Modify_GetTime(), stamped);
}
