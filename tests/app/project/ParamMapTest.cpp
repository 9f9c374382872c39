/*
 * Checks the parameter map that stores typed values by identifier, together with the static row
 * tables it is built on. The first test walks the real zone, note and system tables; the others
 * work on a three-row table whose row order differs from its identifier order, so that mixing up
 * the two shows. Maps are built afresh in each test, hence no state passes between tests. The
 * checks go from what a table must hold, through setting and reading, to revisions, version
 * windows, diffs and assignment.
 */
#include "app/project/ParamMap.h"
#include "app/project/Note.h"
#include "app/project/System.h"
#include "app/project/ZoneParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace Project;

namespace {

// A small table with a string row and rows standing out of identifier order.
const SAttribute kMixedRows[] = {
    SAttribute::S_String(2, "m_label", "Default", 20, 54),
    SAttribute::S_Row<int32_t>(0, "m_count", -5, 5, 0, 10, 40),
    SAttribute::S_Row<double>(1, "m_level", 0.0, 10.0, 0.5, 10, 54),
};

CParamMap MakeMixedMap() {
    // The count is passed by hand and has to follow the array when a row is added.
    return CParamMap("sample", kMixedRows, 3);
}

template <typename EParam> void ExpectWellFormedTable() {
    using Table = SParamTable<EParam>;
    std::set<int32_t> ids;
    for (uint32_t row = 0; row < Table::kCount; ++row) {
        const SAttribute& attr = Table::s_attr[row];
        SCOPED_TRACE(attr.m_name);
        ids.insert(attr.m_id);
        // Limits and default have to be of one kind, since a value is refused when its kind
        // differs from the row's.
        EXPECT_EQ(attr.m_min.GetType(), attr.m_default.GetType());
        EXPECT_EQ(attr.m_max.GetType(), attr.m_default.GetType());
        EXPECT_LE(attr.m_firstVersion, attr.m_lastVersion);
        EXPECT_GE(attr.m_firstVersion, kVersionFirst);
        EXPECT_LE(attr.m_lastVersion, kVersionCurrent);
        // Every default must be storable, or a new object could not exist.
        CParamMap map(Table::kName, Table::s_attr, Table::kCount);
        EXPECT_NE(map.Validate(attr.m_id, attr.m_default), -1);
    }
    // A set drops duplicates, so the three checks together prove that the identifiers are exactly
    // 0 to kCount - 1. With three rows, 0, 2, 2 fails on the size, and 0, 1, 3 passes it but fails
    // on the largest.
    EXPECT_EQ(ids.size(), Table::kCount);
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), static_cast<int32_t>(Table::kCount) - 1);
}

} // namespace

TEST(ParamMap, TablesHoldEachIdentifierOnceWithConsistentRows) {
    ExpectWellFormedTable<EParamZone>();
    ExpectWellFormedTable<EParamNote>();
    ExpectWellFormedTable<EParamSystem>();
}

TEST(ParamMap, NewMapHoldsDefaultsAndDiffsEmpty) {
    const CParamMap a = MakeMixedMap();
    const CParamMap b = MakeMixedMap();
    EXPECT_EQ(a.Get(2).GetText(), "Default");
    EXPECT_EQ(a.Get(1).GetNumber(), 0.5);
    std::vector<int32_t> ids;
    a.Diff(b, ids);
    EXPECT_TRUE(ids.empty());
}

TEST(ParamMap, SetAnswersChangedUnchangedOrInvalid) {
    struct SCase {
        const char* what;
        int32_t id;
        SValue value;
        CParamMap::ESet expected;
    };
    // Row m_count runs from -5 to 5 with default 0, row m_level from 0.0 to 10.0 with default 0.5.
    // NaN compares false with both limits, so a check for too low or too high would let it
    // through; it must be refused all the same.
    const SCase cases[] = {
        {"current value", 0, SValue(0), CParamMap::kUnchanged},
        {"new value", 0, SValue(3), CParamMap::kChanged},
        {"lower limit is inclusive", 0, SValue(-5), CParamMap::kChanged},
        {"upper limit is inclusive", 1, SValue(10.0), CParamMap::kChanged},
        {"just below the lower limit", 0, SValue(-6), CParamMap::kInvalid},
        {"just above the upper limit", 1, SValue(10.000001), CParamMap::kInvalid},
        {"NaN", 1, SValue(std::nan("")), CParamMap::kInvalid},
        {"integer into a double row", 1, SValue(2), CParamMap::kInvalid},
        {"boolean into an integer row", 0, SValue(true), CParamMap::kInvalid},
        {"text into a number row", 0, SValue("1"), CParamMap::kInvalid},
        {"number into a text row", 2, SValue(1), CParamMap::kInvalid},
        {"any text", 2, SValue("Bells & Whistles"), CParamMap::kChanged},
        {"empty text", 2, SValue(""), CParamMap::kChanged},
        {"same text", 2, SValue("Default"), CParamMap::kUnchanged},
        {"text differing in case", 2, SValue("default"), CParamMap::kChanged},
        {"negative identifier", -1, SValue(0), CParamMap::kInvalid},
        {"identifier above the table", 3, SValue(0), CParamMap::kInvalid},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CParamMap map = MakeMixedMap();
        const SValue before = map.Get(c.id);
        const uint64_t revision = map.GetRevision();
        EXPECT_EQ(map.Set(c.id, c.value), c.expected);
        // The revision has to move exactly when a value changed; refused and equal values leave it
        // as it was.
        EXPECT_EQ(map.GetRevision() != revision, c.expected == CParamMap::kChanged);
        if (c.expected == CParamMap::kChanged) {
            EXPECT_EQ(map.Get(c.id), c.value);
        } else if (c.id >= 0 && c.id < 3) {
            EXPECT_EQ(map.Get(c.id), before);
        }
    }
}

TEST(ParamMap, RevisionsNameTheValuesOfOneMapOnly) {
    CParamMap map = MakeMixedMap();
    const CParamMap other = MakeMixedMap();
    // Equal values do not make an equal revision: two maps built alike still differ, while a copy
    // shares the number until one side changes.
    EXPECT_NE(map.GetRevision(), other.GetRevision());
    const CParamMap copy = map;
    EXPECT_EQ(copy.GetRevision(), map.GetRevision());
    map.Set(0, SValue(3));
    EXPECT_NE(map.GetRevision(), copy.GetRevision());
    map = other;
    EXPECT_EQ(map.GetRevision(), other.GetRevision());
}

TEST(ParamMap, UnknownIdentifiersGiveTheFallbacks) {
    const CParamMap map = MakeMixedMap();
    for (int32_t id : {-4, -1, 3, 1000}) {
        EXPECT_EQ(map.Get(id).GetType(), SValue::eUndefined);
        EXPECT_STREQ(map.GetAttributes(id).m_name, "no_name");
        EXPECT_EQ(map.ValidateId(id), -1);
        EXPECT_FALSE(map.ValidateForRead(id, kVersionCurrent));
        EXPECT_STREQ(CParamMap::S_GetName(id, kMixedRows, 3), "UNKNOWN stroke param");
    }
    EXPECT_STREQ(CParamMap::S_GetName(1, kMixedRows, 3), "m_level");
    EXPECT_EQ(map.ValidateId(1), 2); // the row number, not the identifier
}

TEST(ParamMap, VersionWindowIsInclusiveAtBothEnds) {
    const CParamMap map = MakeMixedMap();
    // Row m_label covers versions 20 to 54 and row m_count 10 to 40, so 19 and 41 are the nearest
    // versions outside.
    EXPECT_FALSE(map.ValidateForRead(2, EVersion(19)));
    EXPECT_TRUE(map.ValidateForRead(2, EVersion(20)));
    EXPECT_TRUE(map.ValidateForRead(0, EVersion(40)));
    EXPECT_FALSE(map.ValidateForRead(0, EVersion(41)));
}

TEST(ParamMap, DiffListsDifferingIdentifiersInAscendingOrder) {
    CParamMap a = MakeMixedMap();
    CParamMap b = MakeMixedMap();
    a.Set(2, SValue("Other"));
    a.Set(0, SValue(1));
    // The 99 put in beforehand must survive: Diff appends to the list and does not clear it.
    // Identifier 0 comes before 2 although 2 was set first and stands in the first row.
    std::vector<int32_t> ids = {99};
    a.Diff(b, ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{99, 0, 2}));
}

TEST(ParamMap, AssignmentCopiesOnlyBetweenMapsOfOneTable) {
    CParamMap source = MakeMixedMap();
    source.Set(1, SValue(7.5));
    CParamMap target = MakeMixedMap();
    target = source;
    EXPECT_EQ(target.Get(1).GetNumber(), 7.5);

    CParamMap zone(SParamTable<EParamZone>::kName, SParamTable<EParamZone>::s_attr,
                   SParamTable<EParamZone>::kCount);
    CParamMap note(SParamTable<EParamNote>::kName, SParamTable<EParamNote>::s_attr,
                   SParamTable<EParamNote>::kCount);
    // A value away from the note's default makes the source differ, and the assignment below must
    // still leave the zone map at its defaults.
    note.Set(static_cast<int32_t>(EParamNote::m_detune), SValue(12));
    zone = note;
    EXPECT_EQ(zone.Get(static_cast<int32_t>(EParamZone::m_rootKey)).GetNumber(), 64.0);
    std::vector<int32_t> ids;
    zone.Diff(CParamMap(SParamTable<EParamZone>::kName, SParamTable<EParamZone>::s_attr, 74), ids);
    EXPECT_TRUE(ids.empty());
}
