/*
 * Runs the audio importer on small generated wave files and compares the strokes, result codes and
 * message boxes it produces with values worked out by hand. Settings reach the importer through
 * SetDefaults, and the next ImportFile or AnalyzeFile works by them. ImportFile puts media and
 * strokes into the project at once, while AnalyzeFile only returns planned strokes, and
 * ImportStroke adds such a plan to the project. Imports within one test share the importer and the
 * project, so later checks count what earlier ones added.
 */
#include "app/import/ImporterAudio.h"
#include "app/audiofile/AudioFile.h"
#include "app/project/Project.h"
#include "tests/app/import/ImportFixture.h"

namespace {

using namespace ImportFixture;
using Project::EParamStroke;

class ImporterAudioTest : public ImportTest {
protected:
    // Settings are handed over before every import, since the importer otherwise goes on with
    // those of the call before.
    EImportResult Import(const std::string& path, const SImportSettings& settings) {
        importer.SetDefaults(settings);
        return importer.ImportFile(path, &project);
    }

    CImporterAudio importer;
};

// The check is a static call that needs neither settings nor a project. It must name all the
// faults of a file in one box: old.wav fails on both its rate and its bit depth, and both appear
// in a single message.
TEST_F(ImporterAudioTest, FormatCheckNamesEveryUnsupportedProperty) {
    struct SCase {
        // A null message stands for the text that includes the file's full path. The path is known
        // only once the scratch folder exists, so the loop builds that text itself.
        const char* name;
        std::string bytes;
        bool passes;
        const char* caption;
        const char* message;
    };
    using AudioFixtures::Wave;
    // 8-bit wave samples are unsigned with their middle at 0x80, so this is silence and not a
    // signal at the lowest level.
    const std::string eight(64, '\x80');
    const SCase cases[] = {
        {"stereo.wav", Wave(1, 2, 44100, 16, Pcm16(std::vector<double>(64, 0.1))), true, "", ""},
        {"float.wav", Wave(3, 1, 96000, 32, std::string(64, '\0')), true, "", ""},
        {"old.wav", Wave(1, 1, 22050, 8, eight), false, "Unsupported Audio File Format",
         "Format of old.wav is not supported:\nSample rate is 22050 Hz\n\nThe supported sample rates are "
         "44100, "
         "48000 and 96000 Hz.\nBit depth is 8 bit.\n\nThe supported bit depths are 24, 16 and 32 bit."},
        {"quad.wav", Wave(1, 4, 48000, 16, Pcm16(std::vector<double>(64, 0.1))), false,
         "Unsupported Audio File Format",
         "Format of quad.wav is not supported:\nNumber of channels is 4.\n\nThe supported channel counts are "
         "1 and 2."},
        {"broken.wav", "RIFF", false, "Unable to open audio file", nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        const std::string path = dir / c.name;
        TestSupport::WriteFileBytes(path, c.bytes);
        EXPECT_EQ(CImporterAudio::CheckFileFormat(path), c.passes);
        if (c.passes) {
            EXPECT_TRUE(dialogs.boxes.empty());
            continue;
        }
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].caption, c.caption);
        EXPECT_EQ(dialogs.boxes[0].message,
                  c.message ? wxString(c.message)
                            : "Unable to open " + path + ".\nThe file's header is damaged.");
        EXPECT_EQ(dialogs.boxes[0].style, wxOK | wxICON_ERROR);
    }
}

TEST_F(ImporterAudioTest, RegionsOfAFileBecomeStrokesOnSuccessiveKeys) {
    const std::string path = WriteWave("three.wav", ThreeNotes());
    SImportSettings settings;
    settings.m_method = EImportMethod::Regions;
    settings.m_noteStart = 60;
    settings.m_noteInterval = 2;
    ASSERT_EQ(Import(path, settings), kImportSuccess);
    ASSERT_EQ(project.Media_Cnt(), 1);
    const int32_t media = (*project.Media_CBegin())->GetId();
    struct SExpected {
        int key;
        double begin, start, stop, end;
    };
    // Each tone's first sample is sin(0) = 0, so the sound starts one frame late, at 22051. Begin
    // lies 4410 frames (0.1 s) before start, and end 22050 frames (0.5 s) after stop. The notes
    // are 66150 frames apart, so each row is the one above plus 66150, and the keys rise by
    // m_noteInterval from m_noteStart.
    const SExpected expected[] = {{60, 17641, 22051, 45182, 67232},
                                  {62, 83791, 88201, 111302, 133352},
                                  {64, 149941, 154351, 177422, 199472}};
    for (const SExpected& e : expected) {
        SCOPED_TRACE(e.key);
        const auto strokes = Strokes(e.key);
        ASSERT_EQ(strokes.size(), 1u);
        const Project::CStroke& s = *strokes[0];
        EXPECT_EQ(s.Get(EParamStroke::m_fileID).ToInt(), media);
        EXPECT_EQ(Number(s, EParamStroke::m_begin), e.begin);
        EXPECT_EQ(Number(s, EParamStroke::m_start), e.start);
        EXPECT_EQ(Number(s, EParamStroke::m_stop), e.stop);
        EXPECT_EQ(Number(s, EParamStroke::m_end), e.end);
        // The loop: a quarter of the length, from halfway.
        EXPECT_EQ(Number(s, EParamStroke::m_loopStart), e.start + (e.end - e.start) / 2);
        // Both loop values are measured from start to end, not to stop. For key 60 that is 45181
        // frames, so the loop starts at 44641.5 and is 11295.25 long, with the fractions kept.
        EXPECT_EQ(Number(s, EParamStroke::m_loopLengthLong), (e.end - e.start) / 4);
        EXPECT_TRUE(s.Get(EParamStroke::m_loopEnabled).ToBool());
        // Peak 0.5: -6.02 dB.
        EXPECT_NEAR(Number(s, EParamStroke::m_strength), -6020, 2);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The settings are the default ones, so the test also holds them to adding media without strokes.
// The second import of the same path must find the existing media and add no other.
TEST_F(ImporterAudioTest, MediaOnlyAddsTheFileOnceAndNoStroke) {
    const std::string path = WriteWave("three.wav", ThreeNotes());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Import(path, SImportSettings()), kImportSuccess);
    EXPECT_EQ(project.Media_Cnt(), 1);
    EXPECT_EQ(project.Stroke_GetCnt(), 0);
}

TEST_F(ImporterAudioTest, RegionsThatCannotBeOneStrokeAreRefused) {
    struct SCase {
        const char* name;
        std::vector<double> samples;
        int loopPercent;
        EImportResult result;
    };
    // kImportSampleTooLarge is also the answer for a region that is too short and for a loop of no
    // length, so callers cannot read it as "too long".
    const SCase cases[] = {
        // 200 frames are less than 5 ms (220.5 frames).
        {"short.wav", Tones(200, {{0, 200}}), 25, kImportSampleTooLarge},
        // The sound starts at frame 1: 222 frames to the end are just enough.
        {"just.wav", Tones(223, {{0, 223}}), 25, kImportSuccess},
        {"noloop.wav", Tones(4410, {{0, 4410}}), 0, kImportSampleTooLarge},
        // No sound at all: the whole file is the region.
        {"silent.wav", std::vector<double>(4410, 0.0), 25, kImportSuccess},
        {"nothing.wav", {}, 25, kImportParseError},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        SImportSettings settings;
        settings.m_method = EImportMethod::WholeFile;
        settings.m_loopLengthPercent = c.loopPercent;
        settings.m_noMargins = 1;
        EXPECT_EQ(Import(WriteWave(c.name, c.samples), settings), c.result);
    }
    // The silent file's stroke has the lowest strength instead of an undefined one.
    const auto strokes = Strokes(24);
    // With no key in the settings, strokes go to key 24. The two successful files share it in the
    // order of their import, just.wav first, so index 1 is the silent one.
    ASSERT_EQ(strokes.size(), 2u);
    // Strength is in thousandths of a dB, and the logarithm of a zero peak has no finite value;
    // -120000, or -120 dB, takes its place.
    EXPECT_EQ(strokes[1]->Get(EParamStroke::m_strength).ToInt(), -120000);
}

TEST_F(ImporterAudioTest, AStrokeSoundsAtMostSixtySeconds) {
    // 61 s of sound from frame 0: stop and end are pulled back by one second;
    // the loop starts one second in when a planned stroke is added, halfway when a region is.
    const int frames = 61 * static_cast<int>(kRate);
    // A constant level sounds from the very first frame, unlike a sine, which begins with a zero
    // sample. Start is therefore 0, and the limit falls on a round frame number.
    const std::string path = WriteWave("long.wav", std::vector<double>(static_cast<size_t>(frames), 0.25));
    SImportSettings settings;
    settings.m_method = EImportMethod::WholeFile;
    ASSERT_EQ(Import(path, settings), kImportSuccess);
    // Only the file and the key are set on this plan, and the stroke still covers the file from
    // its beginning up to the limit.
    CAnalyzedStroke planned;
    planned.SetFileName(path);
    planned.SetNote(70, 2.0f);
    ASSERT_EQ(importer.ImportStroke(planned, &project), kImportSuccess);
    // 61 s are 2690100 frames; less 44100 they make 2646000, exactly 60 s. The loop then starts at
    // 1323000 for the region and at 44100 for the planned stroke.
    const double cut = frames - kRate;
    const std::pair<int, double> cases[] = {{24, cut / 2}, {70, kRate}};
    for (const auto& [key, loopStart] : cases) {
        const auto strokes = Strokes(key);
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_EQ(Number(*strokes[0], EParamStroke::m_stop), cut);
        EXPECT_EQ(Number(*strokes[0], EParamStroke::m_end), cut);
        EXPECT_EQ(Number(*strokes[0], EParamStroke::m_loopStart), loopStart);
    }
}

TEST_F(ImporterAudioTest, ThePeakIsTheLargestExcursionOfAnyChannel) {
    std::vector<double> samples;
    for (int i = 0; i < 4410; ++i) {
        // The first channel alternates between 0.5 and -0.5 except for one sample of -0.9, and the
        // second stays at 0.4. A search for the highest value alone would find 0.5; the magnitude
        // has to count.
        samples.push_back(i == 1000 ? -0.9 : 0.5 * ((i & 1) ? 1 : -1));
        samples.push_back(0.4);
    }
    SImportSettings settings;
    settings.m_method = EImportMethod::WholeFile;
    ASSERT_EQ(Import(WriteWave("stereo.wav", samples, 2), settings), kImportSuccess);
    const auto strokes = Strokes(24);
    ASSERT_EQ(strokes.size(), 1u);
    // The file holds -29491 / 32768, slightly less than 0.9 in size, but the difference is below a
    // thousandth of a dB and both give the same whole number.
    EXPECT_EQ(strokes[0]->Get(EParamStroke::m_strength).ToInt(), Project::StrengthOfLevel(0.9f));
}

TEST_F(ImporterAudioTest, PlanningAFile) {
    const std::string three = WriteWave("three.wav", ThreeNotes());
    const std::string two = WriteWave("two.wav", Tones(220500, {{22050, 44100}, {88200, 110250}}));
    struct SCase {
        const char* what;
        std::string path;
        EImportMethod method;
        bool twoSuffice;
        VAudio::SFrmRange range;
        EImportResult result;
        size_t strokes;
        bool multi;
    };
    // Two regions are split under Auto only when the settings say that two suffice, while
    // ManualMulti splits them anyway. Both invalid ranges must fail without leaving a stroke: one
    // holds no frames, the other reaches past the 220500 frames of the file.
    const SCase cases[] = {
        {"three regions", three, EImportMethod::Auto, false, {}, kImportSuccess, 3, true},
        {"two regions are one stroke", two, EImportMethod::Auto, false, {}, kImportSuccess, 1, false},
        {"two regions suffice", two, EImportMethod::Auto, true, {}, kImportSuccess, 2, true},
        {"two regions of a multi file", two, EImportMethod::ManualMulti, false, {}, kImportSuccess, 2, true},
        {"empty range", three, EImportMethod::Range, false, {500, 500}, kImportParseError, 0, false},
        {"range beyond the file",
         three,
         EImportMethod::Range,
         false,
         {0, 300000},
         kImportParseError,
         0,
         false},
        {"range", three, EImportMethod::Range, false, {22050, 44100}, kImportSuccess, 1, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SImportSettings settings;
        settings.m_method = c.method;
        settings.m_twoRegionsSuffice = c.twoSuffice;
        settings.m_range = c.range;
        importer.SetDefaults(settings);
        std::vector<CAnalyzedStroke> strokes;
        EXPECT_EQ(importer.AnalyzeFile(c.path, &project, strokes), c.result);
        ASSERT_EQ(strokes.size(), c.strokes);
        for (const CAnalyzedStroke& s : strokes) {
            EXPECT_EQ(s.IsMultiFile(), c.multi);
            EXPECT_EQ(s.GetFileName(), c.path);
        }
    }
    // Planning must leave the project without strokes, even after the successful cases.
    EXPECT_EQ(project.Stroke_GetCnt(), 0);
}

// 441 Hz is about 4 cents above the 440 Hz of key 69, well inside the half semitone within which
// 69 is still the nearest key.
TEST_F(ImporterAudioTest, PitchGivesTheKeyOfARegion) {
    // 441 Hz lies a few cents above A4.
    const std::string path = WriteWave("a4.wav", Tones(88200, {{0, 88200}}, 0.5));
    SImportSettings settings;
    settings.m_method = EImportMethod::Range;
    settings.m_range = {0, 88200};
    importer.SetDefaults(settings);
    std::vector<CAnalyzedStroke> strokes;
    ASSERT_EQ(importer.AnalyzeFile(path, &project, strokes), kImportSuccess);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_TRUE(strokes[0].IsNoteDetected());
    EXPECT_FALSE(strokes[0].IsPdFail());
    EXPECT_EQ(strokes[0].GetNote(), 69);
    EXPECT_GE(strokes[0].GetQuality(), 0.85f);
}

} // namespace
