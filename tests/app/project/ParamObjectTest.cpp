/*
 * Exercises parameter owners, objects that combine a map of values with a changed flag and a
 * modify time, through notes, the system settings and a small test class. The recurring rule is
 * that the mark follows real value changes: a refused or equal value leaves the object unmarked.
 * The test class at the end shows how far such a mark reaches when the owner also holds a part
 * with a flag of its own.
 */
#include "app/project/Note.h"
#include "app/project/System.h"

#include "tests/app/project/ModifyClock.h"

#include <gtest/gtest.h>

using namespace Project;

TEST(ParamObject, OnlyARealChangeMarksTheObjectChanged) {
    CNote note(60);
    EXPECT_EQ(note.Set(EParamNote::m_gain, SValue(1.0)), CParamMap::kUnchanged);
    EXPECT_FALSE(note.Modify_HasChanged());
    EXPECT_EQ(note.Modify_GetTime(), 0);
    // The gain row holds doubles, so the integer 1 is refused although the stored gain equals 1.0.
    EXPECT_EQ(note.Set(EParamNote::m_gain, SValue(1)), CParamMap::kInvalid);
    EXPECT_FALSE(note.Modify_HasChanged());

    // Clock readings on both sides bracket the stored time, so the check holds even when a second
    // passes in between.
    const int64_t before = ModifyClockSeconds();
    EXPECT_EQ(note.Set(EParamNote::m_gain, SValue(2.0)), CParamMap::kChanged);
    EXPECT_TRUE(note.Modify_HasChanged());
    EXPECT_GE(note.Modify_GetTime(), before);
    EXPECT_LE(note.Modify_GetTime(), ModifyClockSeconds());
}

TEST(ParamObject, SetDefaultGoesThroughTheClassesOwnSet) {
    CNote keyless;
    // A note built without a number refuses the value, even one of the right kind.
    EXPECT_EQ(keyless.Set(EParamNote::m_detune, SValue(5)), CParamMap::kInvalid);
    EXPECT_EQ(keyless.Get(EParamNote::m_detune).GetNumber(), 0.0);

    CNote note(61);
    note.Set(EParamNote::m_detune, SValue(-20));
    // With the flag cleared first, the mark seen below can come from SetDefault alone.
    note.Modify_SetChanged(false);
    note.SetDefault(EParamNote::m_detune);
    EXPECT_EQ(note.Get(EParamNote::m_detune).GetNumber(), 0.0);
    EXPECT_TRUE(note.Modify_HasChanged());
}

TEST(ParamObject, CopiesCarryValuesAndChangeState) {
    CNote note(62);
    note.Set(EParamNote::m_gain, SValue(1.5));
    CNote copy(note);
    EXPECT_EQ(copy.GetNoteNumber(), 62);
    EXPECT_EQ(copy.Get(EParamNote::m_gain).GetNumber(), 1.5);
    EXPECT_TRUE(copy.Modify_HasChanged());
    EXPECT_EQ(copy.Modify_GetTime(), note.Modify_GetTime());
    copy.Set(EParamNote::m_gain, SValue(0.5));
    std::vector<int32_t> ids;
    note.Diff(copy, ids);
    EXPECT_EQ(ids, std::vector<int32_t>{static_cast<int32_t>(EParamNote::m_gain)});
    EXPECT_STREQ(CNote::S_GetName(EParamNote::m_gain), "m_gain");
    EXPECT_STREQ(CNote::S_GetName(static_cast<EParamNote>(7)), "UNKNOWN stroke param");
}

TEST(SystemParams, KindsAndLimitsDecideWhatIsStored) {
    struct SCase {
        const char* what;
        EParamSystem p;
        SValue value;
        bool stored;
    };
    // Kinds are matched strictly, so 0.5f is stored and the double 0.5 is not. Limits are
    // inclusive: 2147483647, the largest signed 32-bit value, is stored and the next one refused,
    // both passed as unsigned.
    const SCase cases[] = {
        {"volume as float", EParamSystem::volume, SValue(0.5f), true},
        {"volume as double", EParamSystem::volume, SValue(0.5), false},
        {"lowest instrument key 64", EParamSystem::instLoNote, SValue(64), false},
        {"highest instrument key 63", EParamSystem::instHiNote, SValue(63), false},
        {"highest instrument key 127", EParamSystem::instHiNote, SValue(127), true},
        {"page 10", EParamSystem::tabFocus, SValue(10), true},
        {"page 11", EParamSystem::tabFocus, SValue(11), false},
        {"sample size", EParamSystem::vsmpSize, SValue(2147483647u), true},
        {"sample size beyond the limit", EParamSystem::vsmpSize, SValue(2147483648u), false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CSystem system;
        const SValue before = system.Get(c.p);
        EXPECT_EQ(system.Set(c.p, c.value), c.stored);
        EXPECT_EQ(system.Get(c.p), c.stored ? c.value : before);
        EXPECT_EQ(system.Modify_HasChanged(), c.stored);
    }
}

TEST(SystemParams, StartAtTheirDefaultsAndRestoreThem) {
    CSystem system;
    EXPECT_EQ(system.Get(EParamSystem::volume).GetNumber(), 0.75);
    EXPECT_EQ(system.Get(EParamSystem::instLoNote).GetNumber(), 36.0);
    EXPECT_EQ(system.Get(EParamSystem::instHiNote).GetNumber(), 96.0);
    system.Set(EParamSystem::playKbd, SValue(false));
    system.SetDefault(EParamSystem::playKbd);
    EXPECT_TRUE(system.Get(EParamSystem::playKbd).ToBool());
}

namespace {

enum class ETestParam : int32_t { m_level = 0 };

} // namespace

// The owner template finds its table through this specialisation, which has to be declared before
// CChangeOwner first uses it.
template <> struct Project::SParamTable<ETestParam> {
    static constexpr const char* kName = "test";
    static constexpr uint32_t kCount = 1;
    static inline const SAttribute s_attr[kCount] = {
        SAttribute::S_Row<double>(0, "m_level", 0.0, 1.0, 0.5, 10, 54)};
};

namespace {

// An owner whose change flag covers a part, as a zone's covers its strokes.
class CChangeOwner : public TplParamObject<CChangeOwner, ETestParam> {
public:
    // A direct call marks or clears the part together with the owner.
    void Modify_SetChanged(bool changed) override {
        CModifiable::Modify_SetChanged(changed);
        m_part.Modify_SetChanged(changed);
    }
    CModifiable m_part;
};

} // namespace

TEST(ParamObject, ParameterChangeMarksTheOwnerButNotItsParts) {
    CChangeOwner owner;
    // Had Set marked the owner through the override above, the part would be marked too; the check
    // on m_part shows that it is not.
    EXPECT_EQ(owner.Set(ETestParam::m_level, SValue(0.25)), CParamMap::kChanged);
    EXPECT_TRUE(owner.Modify_HasChanged());
    EXPECT_FALSE(owner.m_part.Modify_HasChanged());
}
