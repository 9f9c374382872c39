/*
 * Pins down how a stroke behaves without a project: its defaults, the rules that keep its markers
 * in order, copying and sorting, and the text blocks it is stored in. Values enter by three paths.
 * Set clamps a marker at once, or between Pre and Post holds the rules back until the outermost
 * Post; SetDirect and reading from a file store without the marker rules. The tests mostly use
 * SetDirect to build a starting state and then check what Set, Post or a write and read makes of
 * it.
 */
#include "app/project/Stroke.h"
#include "tests/app/project/MemoryReader.h"
#include "tests/app/project/ProjectFixtures.h"

#include <gtest/gtest.h>

using namespace Project;
using P = EParamStroke;

namespace {

// Reads a parameter as a double whatever its stored type, so flags, integers and positions can be
// compared in one way.
double Num(const CStroke& stroke, P p) {
    return stroke.Get(p).GetNumber();
}

// A stroke with the markers given, set directly (no rules).
CStroke Markers(double begin, double end, double start, double second, double loopStart) {
    // Markers that are not passed in keep their defaults, so the stop is 0 and the long loop
    // length is 4100.
    CStroke stroke;
    stroke.SetDirect(P::m_begin, SValue(begin));
    stroke.SetDirect(P::m_end, SValue(end));
    stroke.SetDirect(P::m_start, SValue(start));
    stroke.SetDirect(P::m_startSecondary, SValue(second));
    stroke.SetDirect(P::m_loopStart, SValue(loopStart));
    return stroke;
}

} // namespace

TEST(Stroke, ANewStrokeHoldsTheTableDefaults) {
    const CStroke stroke;
    EXPECT_EQ(stroke.GetId(), -1);
    EXPECT_EQ(Num(stroke, P::m_gain), 1.0);
    EXPECT_EQ(Num(stroke, P::m_loopLengthLong), 4100.0);
    EXPECT_EQ(Num(stroke, P::m_fadeInLength), 9600.0);
    EXPECT_EQ(Num(stroke, P::m_fadeOutLength), 9600.0);
    EXPECT_EQ(Num(stroke, P::m_loopXFadeShort), 10.0);
    EXPECT_EQ(Num(stroke, P::m_shortLoopUsesPitch), 1.0);
    EXPECT_EQ(Num(stroke, P::m_velocityMax), 127.0);
    EXPECT_EQ(Num(stroke, P::m_pitch), -1.0);
    EXPECT_EQ(Num(stroke, P::m_loopCyclesShort), 1.0);
    // These two parameters are unsigned and differ in width, and later tests match those types
    // when they build an SValue.
    EXPECT_EQ(stroke.Get(P::m_relStrength).GetType(), SValue::eUInt16);
    EXPECT_EQ(stroke.Get(P::m_velocityMin).GetType(), SValue::eUInt32);
    int others = 0;
    // Walks ids 0 to 41 and counts the defaults that are not 0, which are the nine checked above.
    // A new parameter with a non-zero default changes the count, and any new parameter moves the
    // limit of 42, the first id without a name.
    for (int32_t id = 0; id < 42; ++id)
        others += Num(stroke, static_cast<P>(id)) != 0.0;
    EXPECT_EQ(others, 9) << "every other parameter is 0";
    EXPECT_FALSE(stroke.Modify_HasChanged());
    EXPECT_STREQ(CStroke::S_GetName(P::m_attackLen), "m_attackLen");
    EXPECT_STREQ(CStroke::S_GetName(static_cast<P>(42)), "UNKNOWN stroke param");
}

// A marker is held between its neighbours: start between begin and loop start, second start
// between start + 92 and loop start, loop start between second start and end. So a second start of
// 1050 becomes 1000 + 92 = 1092, and a long loop of 7000 from 5000 is cut to 11000 - 5000 = 6000.
// The end itself is stored as offered, even 3 with the begin at 100.
TEST(Stroke, MarkersAreClampedAgainstTheCurrentMarkers) {
    struct SCase {
        const char* what;
        P p;
        double offered;
        double stored;
    };
    // begin 100, end 11000, start 1000, second start 1200, loop start 5000.
    const SCase cases[] = {
        {"start below begin", P::m_start, 50.0, 100.0},
        {"start beyond loop start", P::m_start, 6000.0, 5000.0},
        {"second start too near the start", P::m_startSecondary, 1050.0, 1092.0},
        {"second start beyond loop start", P::m_startSecondary, 6000.0, 5000.0},
        {"loop start before second start", P::m_loopStart, 1100.0, 1200.0},
        {"loop start beyond end", P::m_loopStart, 12000.0, 11000.0},
        {"stop beyond end", P::m_stop, 20000.0, 11000.0},
        {"long loop past the end", P::m_loopLengthLong, 7000.0, 6000.0},
        {"short loop inside", P::m_loopLengthShort, 800.0, 800.0},
        {"region markers are free", P::m_end, 3.0, 3.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CStroke stroke = Markers(100.0, 11000.0, 1000.0, 1200.0, 5000.0);
        // Cleared so that the flag checked below can come from Set alone.
        stroke.Modify_SetChanged(false);
        EXPECT_EQ(stroke.Set(c.p, SValue(c.offered)), CParamMap::kChanged);
        EXPECT_EQ(Num(stroke, c.p), c.stored);
        EXPECT_TRUE(stroke.Modify_HasChanged());
    }

    CStroke stroke = Markers(0.0, 11000.0, 0.0, 0.0, 10000.0);
    // 4100 is already the stored default, yet the call counts as a change, because what matters is
    // the clamped result: 11000 - 10000 = 1000.
    EXPECT_EQ(stroke.Set(P::m_loopLengthLong, SValue(4100.0)), CParamMap::kChanged);
    EXPECT_EQ(Num(stroke, P::m_loopLengthLong), 1000.0);
    // A clamped loop start below zero leaves the range of its row: refused, old value kept.
    CStroke negative = Markers(-500.0, -100.0, -400.0, -300.0, 10.0);
    // -350 is first raised to the second start at -300, which is still below zero.
    EXPECT_EQ(negative.Set(P::m_loopStart, SValue(-350.0)), CParamMap::kInvalid);
    EXPECT_EQ(Num(negative, P::m_loopStart), 10.0);
    EXPECT_EQ(negative.Set(P::m_loopStart, SValue(int32_t{5})), CParamMap::kInvalid);
}

// Moving start and loop start together needs the rules held back: applied at once, they would cut
// start 8000 to the old loop start of 5000 before 9000 arrives. Pre and Post nest, and the rules
// run at the Post that closes the outermost Pre.
TEST(Stroke, AScopedEditDefersTheMarkerRulesToItsEnd) {
    CStroke stroke = Markers(0.0, 20000.0, 1000.0, 2000.0, 5000.0);
    stroke.Pre();
    stroke.Pre();
    EXPECT_EQ(stroke.Set(P::m_start, SValue(8000.0)), CParamMap::kChanged);
    EXPECT_EQ(Num(stroke, P::m_start), 8000.0);
    EXPECT_EQ(stroke.Set(P::m_loopStart, SValue(9000.0)), CParamMap::kChanged);
    stroke.Post();
    EXPECT_EQ(Num(stroke, P::m_start), 8000.0) << "an inner end resolves nothing";
    stroke.Post();
    // Start within [begin, loop start]; the second start then follows 92 frames behind.
    EXPECT_EQ(Num(stroke, P::m_start), 8000.0);
    EXPECT_EQ(Num(stroke, P::m_startSecondary), 8092.0);
    EXPECT_EQ(Num(stroke, P::m_loopStart), 9000.0);

    CStroke clamped = Markers(0.0, 20000.0, 1000.0, 2000.0, 5000.0);
    clamped.Pre();
    // No later loop start makes room this time, so the start is cut to 5000 when the edit ends.
    clamped.Set(P::m_start, SValue(6000.0));
    clamped.Post();
    EXPECT_EQ(Num(clamped, P::m_start), 5000.0);

    // A parameter that is no marker leaves nothing pending: the end runs no rule.
    CStroke untouched = Markers(0.0, 20000.0, 6000.0, 0.0, 5000.0);
    untouched.Pre();
    untouched.Set(P::m_gain, SValue(0.5));
    untouched.Post();
    // Start 6000 already lies past the loop start at 5000, so a rule run would have changed it.
    EXPECT_EQ(Num(untouched, P::m_start), 6000.0);
    EXPECT_EQ(untouched.GetEditDepth(), 0);
}

TEST(Stroke, CopiesAndOrderings) {
    CStroke source(7);
    source.Set(P::m_gain, SValue(2.0));
    ASSERT_TRUE(source.Modify_HasChanged());
    // The copy takes over the id and the parameters but begins with a clear change flag and a
    // modify time of 0, so copying does not count as an edit.
    const CStroke copy(source);
    std::vector<int32_t> ids;
    copy.Diff(source, ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(copy.GetId(), 7);
    EXPECT_FALSE(copy.Modify_HasChanged());
    EXPECT_EQ(copy.Modify_GetTime(), 0);

    CStroke renamed;
    // Giving a stroke another id does count as a change.
    renamed.SetId(12);
    EXPECT_EQ(renamed.GetId(), 12);
    EXPECT_TRUE(renamed.Modify_HasChanged());

    CStroke a, b;
    a.SetDirect(P::m_fileID, SValue(1));
    a.SetDirect(P::m_start, SValue(500.0));
    b.SetDirect(P::m_fileID, SValue(1));
    b.SetDirect(P::m_start, SValue(100.0));
    // Takes sort by media file and then by start: with both in file 1, start 100 comes before 500,
    // and once b is in file 2 its earlier start no longer matters. A take is not less than itself,
    // which std::sort requires of a comparison.
    EXPECT_TRUE(CStroke::S_IsTakeLessThan(&b, &a));
    EXPECT_FALSE(CStroke::S_IsTakeLessThan(&a, &b));
    EXPECT_FALSE(CStroke::S_IsTakeLessThan(&a, &a));
    b.SetDirect(P::m_fileID, SValue(2));
    EXPECT_TRUE(CStroke::S_IsTakeLessThan(&a, &b)) << "the media file decides first";

    a.SetDirect(P::m_strength, SValue(10));
    b.SetDirect(P::m_strength, SValue(3));
    // This comparison puts the higher strength first, so sorting with it runs from strong to weak.
    EXPECT_TRUE(CStroke::S_StrengthGreater(&a, &b));
    a.SetDirect(P::m_end, SValue(1000.0));
    b.SetDirect(P::m_end, SValue(100.0));
    EXPECT_TRUE(CStroke::S_GateTimeGreater(&a, &b));
}

// The order of the rows is part of the file format, because reading expects them in sequence. A
// stroke is spread over a common, a map and an instrument block, each closed by m_modifyDate.
// Moving a row in the table would make files already written unreadable.
TEST(Stroke, BlocksHoldTheirRowsInTableOrder) {
    const CStroke stroke(3);
    const std::vector<std::string> common = {
        "m_fileID",
        "m_strokeType",
        "m_strength",
        "m_shortLoopUsesPitch",
        "m_begin",
        "m_end",
        "m_start",
        "m_startSecondary",
        "m_stop",
        "m_loopEnabled",
        "m_shortLoopEnabled",
        "m_loopLengthShort",
        "m_loopXFadeShort",
        "m_loopStart",
        "m_loopLengthLong",
        "m_loopDecayEnabled",
        "m_loopDecay",
        "m_loopDetune",
        "m_loopXFadeLengthLong",
        "m_loopXFModeLong",
        "m_release",
        "m_fadeInEnable",
        "m_fadeInLength",
        "m_fadeOutLength",
        "m_fadeOutRef",
        "m_fadeOutMode",
        "m_fadeOutEnable",
        "m_modifyDate",
    };
    // The common block leaves out m_pitch, m_loopLengthAdjustShort, m_loopCyclesShort and
    // m_loopCycle, which a version 49 file still has.
    const std::string commonText =
        TestSupport::WrittenText([&](CProjectFile& f) { return stroke.WriteTo(f); });
    EXPECT_EQ(TestSupport::Keys(commonText), common);
    EXPECT_NE(commonText.find("m_begin = 0.000000\n"), std::string::npos);

    const std::vector<std::string> map = {"m_isEnabled",
                                          "m_gain",
                                          "m_detune",
                                          "m_relStrength",
                                          "m_relStrengthEdited",
                                          "m_relStrengthTop",
                                          "m_relStrengthTopEdited",
                                          "m_velocityMin",
                                          "m_velocityMax",
                                          "m_attackLen",
                                          "m_modifyDate"};
    EXPECT_EQ(
        TestSupport::Keys(TestSupport::WrittenText([&](CProjectFile& f) { return stroke.WriteTo_Map(f); })),
        map);
    // The instrument block carries no parameter of its own, just the date row.
    EXPECT_EQ(TestSupport::Keys(
                  TestSupport::WrittenText([&](CProjectFile& f) { return stroke.WriteTo_Instrument(f); })),
              std::vector<std::string>{"m_modifyDate"});
}

TEST(Stroke, ReadingFollowsTheVersionWindowsAndStoresWithoutRules) {
    // Version 49: the four old rows stand in their places, no fade-out switch.
    std::string v49;
    for (const char* line : {"m_fileID = 2",
                             "m_strokeType = 1",
                             "m_strength = -3000",
                             "m_pitch = 440.5",
                             "m_shortLoopUsesPitch = 0",
                             "m_begin = 10.0",
                             "m_end = 5000.0",
                             "m_start = 4000.0",
                             "m_startSecondary = 20.0",
                             "m_stop = 100.0",
                             "m_loopEnabled = 1",
                             "m_shortLoopEnabled = 0",
                             "m_loopLengthShort = 80.0",
                             "m_loopXFadeShort = 20",
                             "m_loopLengthAdjustShort = -1.5",
                             "m_loopCyclesShort = 3",
                             "m_loopStart = 30.0",
                             "m_loopLengthLong = 9000.0",
                             "m_loopDecayEnabled = 0",
                             "m_loopDecay = 0.5",
                             "m_loopDetune = 4",
                             "m_loopXFadeLengthLong = 12.0",
                             "m_loopCycle = 2",
                             "m_loopXFModeLong = 1",
                             "m_release = 0.25",
                             "m_fadeInEnable = 1",
                             "m_fadeInLength = 100.0",
                             "m_fadeOutLength = 200.0",
                             "m_fadeOutRef = 1",
                             "m_fadeOutMode = 1",
                             "m_modifyDate = 1700000000"})
        v49 += std::string(line) + "\n";
    // The second argument is the file version, which decides the rows expected. The values break
    // the marker rules: start 4000 is past loop start 30, and a loop of 9000 runs past the end at
    // 5000. They must come back as written, since clamping row by row would compare them with
    // markers not yet read.
    TestSupport::SMemoryReader reader(v49, 49);
    CStroke stroke(1);
    ASSERT_EQ(stroke.ReadFrom(reader.file), EFileResult::kSuccess);
    EXPECT_EQ(Num(stroke, P::m_pitch), 440.5);
    EXPECT_EQ(Num(stroke, P::m_loopCycle), 2.0);
    EXPECT_EQ(Num(stroke, P::m_start), 4000.0) << "no marker rule while reading";
    EXPECT_EQ(Num(stroke, P::m_loopLengthLong), 9000.0);
    // The date row supplies the modify time and the change flag stays clear, so loading does not
    // look like an edit.
    EXPECT_EQ(stroke.Modify_GetTime(), 1700000000);
    EXPECT_FALSE(stroke.Modify_HasChanged());

    // Version 54 has no m_pitch: a line of it is a parse error.
    TestSupport::SMemoryReader v54("m_fileID = 2\nm_strokeType = 1\nm_strength = 5\nm_pitch = 1.0\n", 54);
    // The first three rows match, but the fourth is expected to be m_shortLoopUsesPitch in this
    // version, so reading fails at m_pitch.
    EXPECT_EQ(CStroke(1).ReadFrom(v54.file), EFileResult::kParseError);

    // Version 34: the map block has no velocity rows and no attack length.
    TestSupport::SMemoryReader v34(
        "m_isEnabled = 1\nm_gain = 0.5\nm_detune = -3\nm_relStrength = 100\nm_relStrengthEdited = 0\n"
        "m_relStrengthTop = 200\nm_relStrengthTopEdited = 1\nm_modifyDate = 5\n",
        34);
    CStroke old(1);
    ASSERT_EQ(old.ReadFrom_Map(v34.file), EFileResult::kSuccess);
    EXPECT_EQ(Num(old, P::m_relStrengthTop), 200.0);
    // A row that the version does not have leaves the parameter at the value it held, here the
    // default of 127.
    EXPECT_EQ(Num(old, P::m_velocityMax), 127.0);

    // A value out of range takes the default and ends reading with 8.
    TestSupport::SMemoryReader bad(
        "m_isEnabled = 1\nm_gain = 0.5\nm_detune = -3\nm_relStrength = 100\nm_relStrengthEdited = 0\n"
        "m_relStrengthTop = 200\nm_relStrengthTopEdited = 1\nm_velocityMin = 3\nm_velocityMax = 200\n",
        54);
    CStroke damaged(1);
    // Set to 90 first, so that the 127 expected below can be told apart from a value left
    // untouched.
    damaged.SetDirect(P::m_velocityMax, SValue(uint32_t{90}));
    // Reading stops at the velocity of 200: the text has no further rows, yet the result is
    // kOutOfRange and not a parse error. The stroke is left partly filled, so a caller has to look
    // at the result.
    EXPECT_EQ(damaged.ReadFrom_Map(bad.file), EFileResult::kOutOfRange);
    EXPECT_EQ(Num(damaged, P::m_velocityMax), 127.0);
    EXPECT_EQ(Num(damaged, P::m_velocityMin), 3.0) << "what was read before stays";
}

TEST(Stroke, WrittenBlocksReadBackUnchanged) {
    CStroke source(4);
    source.SetDirect(P::m_fileID, SValue(3));
    // 50000.25, like the gain of 0.75 below, is exact both in binary and in six decimals, so it
    // can be compared for equality after the round trip.
    source.SetDirect(P::m_end, SValue(50000.25));
    source.SetDirect(P::m_gain, SValue(0.75));
    // 40000 does not fit a signed 16-bit number, so a reader or writer that took the row as signed
    // would show up here.
    source.SetDirect(P::m_relStrength, SValue(uint16_t{40000}));
    source.SetDirect(P::m_velocityMin, SValue(uint32_t{12}));
    source.SetDirect(P::m_strokeWarnInfo, SValue(2));
    const std::string text = TestSupport::WrittenText([&](CProjectFile& f) {
        const EFileResult result = source.WriteTo(f);
        // The map block follows only if the common block succeeded, so the first error is the one
        // passed on. Both land in one text and must be read back in the same order.
        return result == EFileResult::kSuccess ? source.WriteTo_Map(f) : result;
    });
    TestSupport::SMemoryReader reader(text);
    CStroke read(4);
    ASSERT_EQ(read.ReadFrom(reader.file), EFileResult::kSuccess);
    ASSERT_EQ(read.ReadFrom_Map(reader.file), EFileResult::kSuccess);
    std::vector<int32_t> ids;
    // m_strokeWarnInfo stands in neither block, so it reads back as the default 0 while the source
    // holds 2. Another id in this list would mean a parameter lost or altered on the way.
    read.Diff(source, ids);
    EXPECT_EQ(ids, std::vector<int32_t>{static_cast<int32_t>(P::m_strokeWarnInfo)}) << "held in memory only";
}
