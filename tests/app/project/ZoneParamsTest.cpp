/*
 * Pins down the parameter table of a zone: its defaults, the values it accepts, the rows that each
 * tested file version holds, and the order in which rows are written. The tests work on a bare
 * CParamMap built from the table, without a zone or project around it. Ids and rows are two
 * numberings: Get, Set and ValidateForRead take an id from the enum, while file order follows the
 * rows. A change to the table therefore usually needs a matching change here.
 */
#include "app/project/ZoneParams.h"
#include "app/project/ProjectFile.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

using namespace Project;

namespace {

using Table = SParamTable<EParamZone>;

CParamMap NewZoneMap() {
    return CParamMap(Table::kName, Table::s_attr, Table::kCount);
}

// GetNumber reads integers, floating-point values and booleans alike, so one comparison serves the
// whole table; false counts as 0.
double Number(const CParamMap& map, EParamZone p) {
    return map.Get(static_cast<int32_t>(p)).GetNumber();
}

CParamMap::ESet Set(CParamMap& map, EParamZone p, const SValue& value) {
    return map.Set(static_cast<int32_t>(p), value);
}

} // namespace

TEST(ZoneParams, NewZoneHoldsTheDefaultsOfTheTable) {
    const CParamMap zone = NewZoneMap();
    EXPECT_STREQ(zone.GetName(), "zone");
    struct SCase {
        EParamZone p;
        double value;
    };
    // Lists just the defaults other than zero. The loop at the end demands zero for the rest, so a
    // new parameter with another default has to be entered here.
    const SCase nonZero[] = {
        {EParamZone::m_rootKey, 64},
        {EParamZone::m_ImagingL, 1},
        {EParamZone::m_ImagingR, 1},
        {EParamZone::m_eqLowCutFreq, 50},
        {EParamZone::m_eqMidFreq_0, 1000},
        {EParamZone::m_eqMidFreq_1, 4000},
        {EParamZone::m_eqMidFreq_2, 6000},
        {EParamZone::m_eqMidQ_0, 0.5},
        {EParamZone::m_eqMidQ_1, 0.5},
        {EParamZone::m_eqMidQ_2, 0.5},
        {EParamZone::m_eqHiCutFreq, 10000},
        {EParamZone::m_eqDynLPHoldOff, 0.2},
        {EParamZone::m_eqDynLPInitialFreqHi, 17000},
        {EParamZone::m_eqDynLPInitialFreqLo, 10000},
        {EParamZone::m_eqDynLPFinalFreqHi, 5000},
        {EParamZone::m_eqDynLPFinalFreqLo, 3000},
        {EParamZone::m_eqDynLPReleaseFreqHi, 8000},
        {EParamZone::m_eqDynLPReleaseFreqLo, 3000},
        {EParamZone::m_eqDynLPFinalFreq2Hi, 3000},
        {EParamZone::m_eqDynLPFinalFreq2Lo, 2000},
        {EParamZone::m_eqTrackingMultFactor, 1},
    };
    // Indexed by parameter id, which requires the ids to run from 0 to kCount - 1 without gaps.
    std::vector<bool> listed(Table::kCount, false);
    for (const SCase& c : nonZero) {
        // The comparison is exact, so a default such as 0.2 must be held as the same double that
        // the literal gives.
        EXPECT_EQ(Number(zone, c.p), c.value)
            << CParamMap::S_GetName(int32_t(c.p), Table::s_attr, Table::kCount);
        listed[static_cast<size_t>(c.p)] = true;
    }
    for (int32_t id = 0; id < static_cast<int32_t>(Table::kCount); ++id) {
        if (!listed[static_cast<size_t>(id)]) {
            EXPECT_EQ(zone.Get(id).GetNumber(), 0.0) << zone.GetAttributes(id).m_name;
        }
    }
}

TEST(ZoneParams, LimitsAndKindsDecideWhatIsStored) {
    struct SCase {
        const char* what;
        EParamZone p;
        SValue value;
        CParamMap::ESet expected;
    };
    // The limits are inclusive: 128 is a valid root and 129 is not. The kind of a value counts as
    // well as its size: an integer 2 is refused for a floating-point Q, and an integer 1 for a
    // boolean. The top key has no limits in the table, so the keyboard range has to be kept
    // elsewhere. Its lowest value is written as a subtraction because 2147483648 does not fit an
    // int.
    const SCase cases[] = {
        {"root key 128", EParamZone::m_rootKey, SValue(128), CParamMap::kChanged},
        {"root key 129", EParamZone::m_rootKey, SValue(129), CParamMap::kInvalid},
        {"root key -1", EParamZone::m_rootKey, SValue(-1), CParamMap::kInvalid},
        {"high cut 1999", EParamZone::m_eqHiCutFreq, SValue(1999.0), CParamMap::kInvalid},
        {"high cut 2000", EParamZone::m_eqHiCutFreq, SValue(2000.0), CParamMap::kChanged},
        {"mid gain -24", EParamZone::m_eqMidGain_0, SValue(-24.0), CParamMap::kChanged},
        {"mid gain 24", EParamZone::m_eqMidGain_0, SValue(24.0), CParamMap::kChanged},
        {"integer Q", EParamZone::m_eqMidQ_0, SValue(2), CParamMap::kInvalid},
        {"integer-tagged enable", EParamZone::m_isEnabled, SValue(1), CParamMap::kInvalid},
        {"boolean enable", EParamZone::m_isEnabled, SValue(true), CParamMap::kChanged},
        {"any top key", EParamZone::m_topNote, SValue(-2147483647 - 1), CParamMap::kChanged},
        {"zone mode 3", EParamZone::m_zoneMode, SValue(3), CParamMap::kInvalid},
        {"warning 2", EParamZone::m_zoneWarnInfo, SValue(2), CParamMap::kChanged},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new map, so that a mid gain of 24 is set over the default and not over
        // the -24 of the case before.
        CParamMap zone = NewZoneMap();
        EXPECT_EQ(Set(zone, c.p, c.value), c.expected);
    }
}

// A row is read just when the file version already has it; an absent one keeps the value in the
// map. Version 49, for example, has the top key but neither root key nor bottom key, and version
// 29 has no zone mode yet.
TEST(ZoneParams, OlderFilesStoreFewerRows) {
    struct SCase {
        int32_t version;
        std::vector<EParamZone> stored;
        std::vector<EParamZone> absent;
    };
    const SCase cases[] = {
        {49,
         {EParamZone::m_topNote, EParamZone::m_isOneShot, EParamZone::m_eqTrackingBand10Enable},
         {EParamZone::m_rootKey, EParamZone::m_btmNote}},
        {36,
         {EParamZone::m_eqLowCutFreq, EParamZone::m_eqMidGain_0, EParamZone::m_eqMidQ_1,
          EParamZone::m_eqHiCutFreq, EParamZone::m_eqHiCutEnable},
         {EParamZone::m_eqMidGain_2, EParamZone::m_eqMidDynGainEn_0, EParamZone::m_eqDynLPEnable,
          EParamZone::m_eqTrackingMultFactor}},
        {33,
         {EParamZone::m_zoneMode, EParamZone::m_ImagingEnable, EParamZone::m_eqMidEnable_1},
         {EParamZone::m_rootKey, EParamZone::m_btmNote, EParamZone::m_zonePlayback, EParamZone::m_isOneShot,
          EParamZone::m_eqHiCutFreq, EParamZone::m_eqHiCutEnable, EParamZone::m_eqMidGain_2}},
        {31, {EParamZone::m_zoneMode}, {EParamZone::m_ImagingEnable, EParamZone::m_eqLowCutFreq}},
        {29, {EParamZone::m_isEnabled, EParamZone::m_topNote}, {EParamZone::m_zoneMode}},
    };
    const CParamMap zone = NewZoneMap();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.version);
        for (EParamZone p : c.stored)
            EXPECT_TRUE(zone.ValidateForRead(static_cast<int32_t>(p), EVersion(c.version)));
        for (EParamZone p : c.absent)
            EXPECT_FALSE(zone.ValidateForRead(static_cast<int32_t>(p), EVersion(c.version)));
    }
    // From m_zoneMode on, nothing at version 29; from row 24 on, nothing at 33.
    for (uint32_t row = 4; row < Table::kCount; ++row)
        EXPECT_FALSE(zone.ValidateForRead(zone.GetRow(row).m_id, EVersion(29)));
    for (uint32_t row = 24; row < Table::kCount; ++row)
        EXPECT_FALSE(zone.ValidateForRead(zone.GetRow(row).m_id, EVersion(33)));
}

// Writes the stored rows to a scratch file, checks the text itself and then reads it into a new
// map. The values set here differ from their defaults, so a row that is lost on the way shows up
// in the comparison.
TEST(ZoneParams, StoredRowsRoundTripInFileOrder) {
    CParamMap zone = NewZoneMap();
    Set(zone, EParamZone::m_rootKey, SValue(60));
    Set(zone, EParamZone::m_btmNote, SValue(55));
    Set(zone, EParamZone::m_topNote, SValue(65));
    Set(zone, EParamZone::m_eqMidQ_2, SValue(1.25));
    Set(zone, EParamZone::m_eqTrackingBand7Enable, SValue(true));
    // Set to a value other than the default on purpose: this row lies beyond kStoredCount, and the
    // final Diff must report that it was not written.
    Set(zone, EParamZone::m_zoneWarnInfo, SValue(1));

    TestSupport::CScratchDir dir;
    const std::string path = dir / "zone.vsmpproj";
    {
        // The writer has a scope of its own, so it is closed and destroyed before the file is
        // opened again below.
        CProjectFile file(wxString::FromUTF8(path));
        ASSERT_EQ(file.OpenForWriting(true), EFileResult::kSuccess);
        ASSERT_EQ(file.WriteRows(zone, 0, Table::kStoredCount), EFileResult::kSuccess);
        ASSERT_EQ(file.Close(), EFileResult::kSuccess);
    }
    const std::string text = TestSupport::ReadFileBytes(path);
    // Searching backwards from position 0 can match just at the very start, so this tests that the
    // text begins with these four rows and has no header before them.
    EXPECT_EQ(text.rfind("m_rootKey = 60\nm_isEnabled = 0\nm_btmNote = 55\nm_topNote = 65\n", 0), 0u);
    EXPECT_EQ(text.find("m_zoneWarnInfo"), std::string::npos);
    EXPECT_EQ(text.find("m_isImportWarn"), std::string::npos);

    CProjectFile file(wxString::FromUTF8(path));
    ASSERT_EQ(file.OpenForReading(), EFileResult::kSuccess);
    // The file holds bare rows and names no version, so it is set by hand before reading. As
    // version 49 the root and bottom keys would not be expected.
    file.SetFileFormatVersion(kVersionCurrent);
    CParamMap read = NewZoneMap();
    ASSERT_EQ(file.ReadRows(read, 0, Table::kStoredCount), EFileResult::kSuccess);
    std::vector<int32_t> ids;
    read.Diff(zone, ids);
    // Only the warning held in memory differs.
    EXPECT_EQ(ids, std::vector<int32_t>{static_cast<int32_t>(EParamZone::m_zoneWarnInfo)});
}
