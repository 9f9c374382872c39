/*
 * Checks the project file as text: the exact layout written, the round trip back into an equal
 * project, and which older or broken files open or are refused. Opening goes through two stages, a
 * version gate on the head of the text and then the reader. Old and damaged files come from a
 * fixture that builds valid text from a few fields, so a case changes what it needs and opens the
 * result. Media paths depend on the working folder, so each test runs in a scratch folder and the
 * previous one is restored afterwards.
 */
#include "app/project/Project.h"
#include "app/project/Settings.h"
#include "tests/app/project/ProjectFixtures.h"
#include "tests/app/project/VersionedFixture.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <cmath>
#include <functional>
#include <limits>
#include <regex>
#include <string>

using namespace Project;
using TestSupport::SFixture;
using TestSupport::SFixtureZone;

namespace {

// Media paths are stored relative to the working folder, which the project
// manager points at the project file's folder; the tests do the same.
class ProjectFileLayout : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldCwd = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(m_dir.Path().string()));
    }
    void TearDown() override { wxSetWorkingDirectory(m_oldCwd); }

    // Writes the project to a file and returns the file's text.
    std::string Write(CProject& project) {
        return TestSupport::WrittenText([&](CProjectFile& file) { return project.WriteTo(file); });
    }

    // What opening the text does: the version gate on the first two lines,
    // then the reader.
    static EFileResult Open(const std::string& text, CProject& project) {
        // The start value -1 never reaches the gate, as a failed read ends the condition early; a
        // text whose head cannot be read counts as an unsupported version.
        CProjectFile head("gate.vsmpproj");
        int32_t version = -1;
        if (head.OpenFromBytes(text) != EFileResult::kSuccess ||
            head.Read("RUMBEditorProject {") != EFileResult::kSuccess ||
            head.Read("m_fileFormatVersion", version) != EFileResult::kSuccess)
            return EFileResult::kUnsupportedVersion;
        if (const EFileResult gate = AcceptFileFormatVersion(version); gate != EFileResult::kSuccess)
            return gate;
        // The first object has already moved past the two head lines, while the reader expects the
        // text from its start, so the bytes are opened again.
        CProjectFile file("read.vsmpproj");
        EXPECT_EQ(file.OpenFromBytes(text), EFileResult::kSuccess);
        return project.ReadFrom(file);
    }

    static EFileResult Open(const SFixture& fixture, CProject& project) {
        return Open(TestSupport::FixtureText(fixture), project);
    }

    TestSupport::CScratchDir m_dir;
    wxString m_oldCwd;
};

// Modify dates differ from run to run, so a line such as m_modifyDate = 1700 becomes m_modifyDate
// = * before texts are compared. The optional minus sign covers negative dates as well.
std::string MaskDates(const std::string& text) {
    return std::regex_replace(text, std::regex("m_modifyDate = -?[0-9]+"), "m_modifyDate = *");
}

// An absolute path as the editor holds media paths: normalised, against the working folder.
wxString Absolute(const wxString& relative) {
    // The path is parsed with forward slashes on any platform. On a Unix system with the working
    // folder /tmp/a, ../shared/x.wav becomes /tmp/shared/x.wav and takes/x.wav becomes
    // /tmp/a/takes/x.wav.
    wxFileName name(relative, wxPATH_UNIX);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return name.GetFullPath();
}

// A project with every kind of object and values away from the defaults.
void Populate(CProject& project) {
    using TestSupport::AddMedia;
    using TestSupport::AddStroke;
    using TestSupport::AddZone;
    CMediaFile& take = AddMedia(project, Absolute("takes/harp C4.wav"));
    // The equals sign in this name, and in the instrument name below, checks that a line is split
    // at its first separator and the rest is kept as the value.
    CMediaFile& other = AddMedia(project, Absolute("../shared/bell=2.aif"));
    CZone& low = AddZone(project, 48, 17, 54);
    CZone& high = AddZone(project, 60, 55, 84);
    AddStroke(project, low, take.GetId(), 1200.0, -3000);
    AddStroke(project, low, other.GetId(), 800.0, -9000, false);
    CStroke& bell = AddStroke(project, high, other.GetId(), 350.5, -100);
    // Halves and quarters are exact in binary and in six decimals, so a round trip of values such
    // as 9000.25 can be compared for equality without a tolerance.
    bell.SetDirect(EParamStroke::m_loopStart, SValue(9000.25));
    bell.Set(EParamStroke::m_gain, SValue(1.5));
    bell.Set(EParamStroke::m_velocityMax, SValue(uint32_t{100}));
    high.Set(EParamZone::m_eqMidGain_2, SValue(-3.5));
    high.Set(EParamZone::m_ImagingEnable, SValue(true));
    CInstrument& instrument = project.Inst_Get();
    instrument.Set(EParamGlobal::m_name, SValue("Grand = Piano"));
    // In decimal this is 3735928559, beyond the signed 32-bit range, so a reader that went through
    // a signed integer would be found out.
    instrument.Set(EParamGlobal::m_crcProj, SValue(uint32_t{0xDEADBEEF}));
    instrument.Set(EParamGlobal::m_macroSpinCtrlVal_3, SValue(1.25));
    instrument.Set(EParamGlobal::m_categoryCategory, SValue(int32_t{7}));
    instrument.GetNote(60)->Set(EParamNote::m_detune, SValue(int32_t{-12}));
    instrument.GetEmbeddedPreset().Set(EParamPreset::m_octaveShift, SValue(int32_t{-2}));
    // A leading zero byte and a byte with its top bit set would expose dropped zeros or sign
    // extension in the hexadecimal form.
    const uint8_t program[] = {0x00, 0x7f, 0xff, 0x10};
    instrument.GetEmbeddedProgram().SetBuffer(program, sizeof program);
    project.SortDocument();
}

TEST_F(ProjectFileLayout, EmptyProjectWritesTheSkeletonAndReadsItBack) {
    // The settings supply the product lines of the head: the name as given, 436 as v4.36 and 1616
    // as b1616. They are destroyed right after writing, so they do not carry over into other
    // tests.
    CSettings::Create("Vesk Sample Editor", 436, 1616);
    CProject project("Untitled");
    const std::string text = Write(project);
    CSettings::Destroy();

    // The text is compared character by character, so indentation counts, as does the blank that
    // ends the m_buffer line when the program is empty. An empty project still holds one
    // instrument with one map, but no zones or files.
    std::string expected = R"(RUMBEditorProject {
  m_fileFormatVersion = 54
  m_createdByProdName = Vesk Sample Editor
  m_createdByProdVer = v4.36_b1616
  document {
    m_zones.size = 0
    m_instruments.size = 1
    m_audioFiles.size = 0
    m_maxStrength = 0
    m_minStrength = 2147483647
    m_modifyDate = *
  }
  instrument {
    m_id = 0
    m_type = 0
    m_name = Instrument
    m_crc = 4294967295
    m_crcProj = 4294967295
    m_revision = 0
    m_zones.size = 0
    m_maps.size = 1
    m_modifyDate = *
    m_loopDecayEnabled = 0
    m_loopDecayHi = 20.000000
    m_loopDecayLo = 20.000000
    default_params {
      m_bufferSize = 0
      m_buffer = 
    }
    samplib_attrs {
      m_decay = 5
      m_release = 30
      m_monoMode = 0
      m_dynamics = 0
      m_velAmpl = 0
      m_velTimbre = 0
      m_octaveShift = 0
      m_atkVelocityAmount = 0
      m_vf3SlowAttackMode = 0
      m_fltSlope = 0
      m_phaseVar = 0
      m_rndStart = 0
      m_fltKBT = 2
      m_voiceMode = 0
    }
    m_categoryCategory = 15
    m_categorySubCategory = 0
    m_categoryTimbre = 0
    m_categoryEnvelope = 0
    m_categoryMotion = 1
    m_categoryProduction = Production
    m_categoryOrigin = Origin
    m_categoryDynamicsEnable = 0
    m_eqLowCutFreq = 50.000000
    m_eqLowCutEnable = 0
    m_eqMidGain_0 = 0.000000
    m_eqMidGain_1 = 0.000000
    m_eqMidFreq_0 = 1000.000000
    m_eqMidFreq_1 = 4000.000000
    m_eqMidQ_0 = 0.500000
    m_eqMidQ_1 = 0.500000
    m_eqMidEnable_0 = 0
    m_eqMidEnable_1 = 0
    map_info {
      m_id = 0
      m_name = Map
      m_gain = 1.000000
      m_detune = 0
      m_files.size = 0
      m_notes.size = 92
      m_zones.size = 0
      m_modifyDate = *
      m_macroSpinCtrlVal[0] = 1.000000
      m_macroSpinCtrlVal[1] = 1.000000
      m_macroSpinCtrlVal[2] = 1.000000
      m_macroSpinCtrlVal[3] = 1.000000
      m_macroSpinCtrlVal[4] = 1.000000
      m_macroSpinCtrlVal[5] = 1.000000
      m_macroSpinCtrlVal[6] = 1.000000
      m_macroSpinCtrlVal[7] = 1.000000
      m_normalize = 0
      m_emphasisMode = 0
)";
    // Keys 17 to 108 give 108 - 17 + 1 = 92 note blocks, the number announced by m_notes.size.
    for (int key = 17; key <= 108; ++key)
        expected += "      note_info {\n        m_no = " + std::to_string(key) +
                    "\n        m_gain = 1.000000\n        m_detune = 0\n        m_modifyDate = *\n      }\n";
    expected += "    }\n  }\n}\n";
    EXPECT_EQ(MaskDates(text), expected);

    CProject read("read");
    EXPECT_EQ(Open(text, read), EFileResult::kSuccess);
    EXPECT_TRUE(project.GetDiff(read).IsEmpty());
}

TEST_F(ProjectFileLayout, PopulatedProjectRoundTripsWithoutDifference) {
    CProject project("Untitled");
    Populate(project);
    const std::string text = Write(project);
    EXPECT_FALSE(project.Modify_HasChanged());

    CProject read("read");
    ASSERT_EQ(Open(text, read), EFileResult::kSuccess);
    EXPECT_FALSE(read.Modify_HasChanged());
    const CSync diff = project.GetDiff(read);
    EXPECT_TRUE(diff.IsEmpty()) << diff.GetItems().size() << " differences";
    // Media paths come back absolute, the one above the project folder included.
    EXPECT_EQ(read.Media_Get(2)->GetFullName(), Absolute("../shared/bell=2.aif"));
    EXPECT_EQ(read.Inst_Get().GetEmbeddedProgram().GetBufferSize(), 4u);
    // The identifiers handed out next follow the largest ones read.
    EXPECT_EQ(read.Zone_GetNextId(), project.Zone_GetNextId());
    EXPECT_EQ(read.Stroke_GetNextId(), project.Stroke_GetNextId());
    EXPECT_EQ(read.Media_GetNextId(), project.Media_GetNextId());
    // Writing what was read gives the same file.
    EXPECT_EQ(Write(read), text);
}

TEST_F(ProjectFileLayout, EveryVersionOpensOrIsRefusedByTheGate) {
    // The range starts below the oldest accepted version and ends above the newest, so the limits
    // of each refused span are crossed: 37 opens, 38 to 48 are refused, and 49 opens again.
    for (int32_t version = 8; version <= 56; ++version) {
        SCOPED_TRACE(version);
        CProject project("p");
        SFixture fixture;
        fixture.version = version;
        const EFileResult result = Open(fixture, project);
        if (version >= 38 && version <= 48) {
            EXPECT_EQ(result, EFileResult::kObsoleteBeta);
        } else if (version < 12 || version > 54) {
            // 10 and 11 pass the gate and are refused by the reader with the same code.
            EXPECT_EQ(result, EFileResult::kUnsupportedVersion);
        } else {
            ASSERT_EQ(result, EFileResult::kSuccess);
            // From version 50 on a zone brings its own identifier, 130 in the fixture. Up to 49 it
            // is derived from the root key, here 60 + 128 = 188, which keeps it clear of the key
            // numbers 0 to 127.
            const int32_t zoneId = version > 49 ? 130 : 60 + 128;
            const CZone* zone = project.Zone_GetFromId(zoneId);
            ASSERT_NE(zone, nullptr);
            EXPECT_EQ(zone->Get(EParamZone::m_rootKey).ToInt(), 60);
            EXPECT_EQ(zone->Get(EParamZone::m_topNote).ToInt(), 62);
            ASSERT_NE(zone->Stroke_GetFromId(1), nullptr);
            EXPECT_EQ(zone->Stroke_GetFromId(1)->Get(EParamStroke::m_detune).ToInt(), -4);
            EXPECT_EQ(project.Media_Get(1)->GetFullName(), Absolute("takes/take.wav"));
            EXPECT_EQ(project.Inst_Get().Get(EParamGlobal::m_name).GetText(), "Harp");
            EXPECT_EQ(project.Inst_Get().GetNoteCnt(), 2);
            EXPECT_EQ(project.Inst_Get().GetNote(62)->Get(EParamNote::m_detune).ToInt(), 5);
            // The checksum is taken from the file from version 50 on; before that it must come out
            // as kNoCrc.
            EXPECT_EQ(static_cast<uint32_t>(project.Inst_Get().Get(EParamGlobal::m_crcProj).GetNumber()),
                      version >= 50 ? 5678u : kNoCrc);
            // Program bytes are expected from version 14 on; versions 12 and 13 open with an empty
            // buffer.
            EXPECT_EQ(project.Inst_Get().GetEmbeddedProgram().GetBufferSize(), version >= 14 ? 2u : 0u);
            EXPECT_FALSE(project.Modify_HasChanged());
            EXPECT_EQ(project.Zone_GetNextId(), zoneId + 1);
            EXPECT_EQ(project.Stroke_GetNextId(), 2);
        }
    }
}

TEST_F(ProjectFileLayout, OldFilesNameZonesByRootKeyAndKeepTheirOwnRules) {
    SFixture fixture;
    fixture.version = 49;
    // The id field of 0 plays no part: root key + 128 gives 188 and 176. The larger one is read
    // first, so a next identifier of 189 proves that the maximum counts and not the last zone.
    fixture.zones = {SFixtureZone{0, 60, {1, 2}}, SFixtureZone{0, 48, {3}}};
    CProject project("p");
    ASSERT_EQ(Open(fixture, project), EFileResult::kSuccess);
    ASSERT_NE(project.Zone_GetFromId(188), nullptr);
    EXPECT_EQ(project.Zone_GetFromId(188)->Stroke_Cnt(), 2);
    EXPECT_EQ(project.Zone_GetFromId(176)->Get(EParamZone::m_rootKey).ToInt(), 48);
    EXPECT_EQ(project.Zone_GetNextId(), 189);

    // A zone on key 0 takes the identifier 128, still no key number; the next zone gets 129.
    fixture.zones = {SFixtureZone{0, 0, {1}}};
    CProject lowest("lowest");
    ASSERT_EQ(Open(fixture, lowest), EFileResult::kSuccess);
    EXPECT_NE(lowest.Zone_GetFromId(128), nullptr);
    EXPECT_EQ(lowest.Zone_GetNextId(), 129);

    // Early files kept the instrument gain 6 dB lower, raised on reading up to +9 dB.
    for (const auto& [gain, expected] : {std::pair{"1.000000", std::pow(10.0, 6.0 / 20.0)},
                                         std::pair{"2.000000", std::pow(10.0, 9.0 / 20.0)}}) {
        // A gain of 1.0 raised by 6 dB gives about 1.995. A gain of 2.0 is already about 6.02 dB,
        // so the raise would reach 12.02 dB and is cut to 9 dB, about 2.818.
        SFixture v20;
        v20.version = 20;
        v20.gain = gain;
        CProject old("old");
        ASSERT_EQ(Open(v20, old), EFileResult::kSuccess);
        EXPECT_NEAR(old.Inst_Get().Get(EParamGlobal::m_gain).GetNumber(), expected, 1e-9);
    }

    // Only version 24 holds the style block.
    SFixture v24;
    v24.version = 24;
    CProject styled("styled");
    ASSERT_EQ(Open(v24, styled), EFileResult::kSuccess);
    EXPECT_EQ(styled.Inst_Get().GetEmbeddedStyle().Get().release4, 9);
}

TEST_F(ProjectFileLayout, DamagedProgramBytesAreDroppedWithoutError) {
    // A byte takes two digits. The 2048 digits fit the stated 1024 bytes, so that case turns on
    // the size itself; 0af has three digits where 2 bytes need four; 0xff has four characters, but
    // x is no hexadecimal digit. The last case is simply an empty program, which ends in the same
    // empty buffer.
    for (const auto& [size, hex] :
         {std::pair{"1024", std::string(2048, 'a')}, std::pair{"2", std::string("0af")},
          std::pair{"2", std::string("0xff")}, std::pair{"0", std::string()}}) {
        SCOPED_TRACE(hex);
        SFixture fixture;
        fixture.bufferSize = size;
        fixture.buffer = hex;
        CProject project("p");
        ASSERT_EQ(Open(fixture, project), EFileResult::kSuccess);
        EXPECT_EQ(project.Inst_Get().GetEmbeddedProgram().GetBufferSize(), 0u);
    }
}

// A file is outside input: content that breaks what the editor relies on is
// refused as a parse error, never used.
TEST_F(ProjectFileLayout, InconsistentFilesAreRefused) {
    // The identifiers 1 to 17 are distinct and positive, so the number of strokes is the single
    // thing wrong with that case.
    std::vector<int32_t> seventeen;
    for (int32_t id = 1; id <= 17; ++id)
        seventeen.push_back(id);
    struct SCase {
        const char* what;
        SFixture fixture;
    };
    const auto with = [](auto change) {
        SFixture fixture;
        change(fixture);
        return fixture;
    };
    const SCase cases[] = {
        {"17 strokes in a zone", with([&](SFixture& f) { f.zones[0].strokes = seventeen; })},
        {"two zones on one key", with([](SFixture& f) {
             // The id 131 and the stroke 2 are new, so the clash is on key 60 alone, which the
             // fixture's own zone already uses.
             f.zones.push_back(SFixtureZone{131, 60, {2}});
         })},
        {"a zone id used twice", with([](SFixture& f) {
             f.zones.push_back(SFixtureZone{130, 50, {2}});
         })},
        {"a zone id of a key", with([](SFixture& f) { f.zones[0].id = 100; })},
        {"a stroke id used twice", with([](SFixture& f) {
             f.zones.push_back(SFixtureZone{131, 50, {1}});
         })},
        {"a stroke id below 1", with([](SFixture& f) { f.zones[0].strokes = {0}; })},
        {"a note twice", with([](SFixture& f) {
             f.notes = {60, 60};
         })},
        {"a note above the keys", with([](SFixture& f) {
             f.notes = {60, 128};
         })},
        {"a negative note", with([](SFixture& f) { f.notes = {-1}; })},
        {"a map block of no zone", with([](SFixture& f) { f.mapZoneId = "140"; })},
        {"an instrument block of no stroke", with([](SFixture& f) { f.instrumentStroke = "9"; })},
        {"a map block of no media file", with([](SFixture& f) { f.mapMediaId = "7"; })},
        {"an old zone on no key", with([](SFixture& f) {
             // Old versions derive the identifier from the root key: -130 + 128 = -2, which is
             // neither a key nor an identifier a zone may have.
             f.version = 37;
             f.zones[0].root = -130;
         })},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CProject project("p");
        const EFileResult result = Open(c.fixture, project);
        // Either code counts as a refusal. The cast is there because a scoped enumeration has no
        // stream output of its own.
        EXPECT_TRUE(result == EFileResult::kParseError || result == EFileResult::kOutOfRange)
            << static_cast<int>(result);
    }
}

// Identifiers are handed out by counting on from the largest one read, so a
// file whose largest identifier is the largest 32-bit number leaves no next
// one: it is refused, one below it still opens and hands out the last.
TEST_F(ProjectFileLayout, IdentifiersReadLeaveRoomForTheNextOne) {
    struct SCase {
        const char* what;
        std::function<void(SFixture&, int32_t)> name;
        std::function<int32_t(CProject&)> next;
    };
    const SCase cases[] = {
        {"zone", [](SFixture& f, int32_t id) { f.zones[0].id = id; },
         [](CProject& p) { return p.Zone_GetNextId(); }},
        {"stroke", [](SFixture& f, int32_t id) { f.zones[0].strokes = {id}; },
         [](CProject& p) { return p.Stroke_GetNextId(); }},
    };
    // Counting on from 2147483647 would overflow a signed 32-bit integer, which is undefined in
    // C++.
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SFixture full;
        c.name(full, kLargest);
        CProject refused("refused");
        EXPECT_EQ(Open(full, refused), EFileResult::kParseError);

        SFixture last;
        c.name(last, kLargest - 1);
        CProject opened("opened");
        ASSERT_EQ(Open(last, opened), EFileResult::kSuccess);
        EXPECT_EQ(c.next(opened), kLargest);
    }

    // The media file of the fixture, renamed in its own block and in the key map.
    const auto mediaNamed = [](int32_t id) {
        // The line break in the pattern keeps identifiers such as 130 from matching. Every match
        // is replaced, so the media file's own block and its entry in the key map stay in step,
        // and the refusal below does not come from a broken reference.
        return std::regex_replace(TestSupport::FixtureText(SFixture{}), std::regex("m_id = 1\n"),
                                  "m_id = " + std::to_string(id) + "\n");
    };
    CProject refused("refused");
    EXPECT_EQ(Open(mediaNamed(kLargest), refused), EFileResult::kParseError);
    CProject opened("opened");
    ASSERT_EQ(Open(mediaNamed(kLargest - 1), opened), EFileResult::kSuccess);
    EXPECT_EQ(opened.Media_GetNextId(), kLargest);
}

} // namespace
