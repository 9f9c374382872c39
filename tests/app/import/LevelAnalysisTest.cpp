#include "app/audiofile/AudioFile.h"
#include "app/import/ImporterAudio.h"
#include "tests/app/import/ImportFixture.h"

namespace {

using namespace ImportFixture;

struct SRegion {
    double begin, start, stop, end;
    bool operator==(const SRegion&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SRegion& r) {
    return out << r.begin << " [" << r.start << ", " << r.stop << ") " << r.end;
}

class LevelAnalysisTest : public ImportTest {
protected:
    std::vector<SRegion> Regions(const std::vector<CAnalyzedStroke>& strokes) {
        std::vector<SRegion> regions;
        for (const CAnalyzedStroke& s : strokes)
            regions.push_back({s.GetBegin(), s.GetStart(), s.GetStop(), s.GetEnd()});
        return regions;
    }

    // The fixed-threshold regions of the file, adjusted with the settings.
    std::vector<SRegion> Fixed(const std::string& path, EImportMethod method,
                               const SImportSettings& settings = {}) {
        CAudioFile file(path);
        importer.SetDefaults(settings);
        std::vector<CAnalyzedStroke> strokes;
        EXPECT_EQ(importer.Analyze(file, method, strokes), kImportSuccess);
        CImporterAudio::Adjust(settings, file, strokes);
        return Regions(strokes);
    }

    CImporterAudio importer;
};

TEST_F(LevelAnalysisTest, ThreeNotesGiveThreeRegionsOnTwelveMillisecondBlocks) {
    const std::string path = WriteWave("three.wav", ThreeNotes());
    // Starts are the first frames above -45 dBFS (184 at 16 bits); stops the
    // ends of the first quiet 551-frame blocks; 0.1 s pre-roll and 0.5 s tail.
    const std::vector<SRegion> expected = {
        {17641, 22051, 45182, 67232},
        {83791, 88201, 111302, 133352},
        {149941, 154351, 177422, 199472},
    };
    EXPECT_EQ(Fixed(path, EImportMethod::Regions), expected);
    // The whole-file method keeps only the first region.
    EXPECT_EQ(Fixed(path, EImportMethod::WholeFile), (std::vector<SRegion>{{17641, 22051, 45182, 67232}}));
}

TEST_F(LevelAnalysisTest, MarginsAndEndModesPlaceBeginsAndEnds) {
    const std::string path = WriteWave("three.wav", ThreeNotes());
    SImportSettings tiled;
    tiled.m_endMode = 1;
    EXPECT_EQ(Fixed(path, EImportMethod::Regions, tiled),
              (std::vector<SRegion>{{17641, 22051, 45182, 83790},
                                    {83791, 88201, 111302, 149940},
                                    {149941, 154351, 177422, 220500}}));
    SImportSettings bare;
    bare.m_noMargins = 1;
    EXPECT_EQ(Fixed(path, EImportMethod::Regions, bare),
              (std::vector<SRegion>{{22051, 22051, 45182, 45182},
                                    {88201, 88201, 111302, 111302},
                                    {154351, 154351, 177422, 177422}}));
}

TEST_F(LevelAnalysisTest, FixedThresholdEdgeCases) {
    struct SCase {
        const char* name;
        std::vector<double> samples;
        EImportMethod method;
        std::vector<SRegion> expected;
    };
    SImportSettings bare;
    bare.m_noMargins = 1;
    // 150/32768 lies between half the threshold (92) and the threshold (184):
    // such blocks neither extend nor close a region.
    std::vector<double> between = Tones(22050, {{0, 1000}});
    for (int i = 1000; i < 5000; ++i)
        between[static_cast<size_t>(i)] = 150.0 / 32768.0;
    const SCase cases[] = {
        {"silence.wav", std::vector<double>(22050, 0.0), EImportMethod::WholeFile, {{0, 0, 22050, 22050}}},
        {"silence-regions.wav", std::vector<double>(22050, 0.0), EImportMethod::Regions, {}},
        {"empty.wav", {}, EImportMethod::WholeFile, {}},
        // A sound lasting to the end of the file closes there.
        {"to-end.wav",
         Tones(22050, {{11025, 22050}}),
         EImportMethod::Regions,
         {{11026, 11026, 22050, 22050}}},
        // Quiet only from frame 5000: the first quiet block [5510, 6061) fixes the stop.
        {"between.wav", between, EImportMethod::Regions, {{1, 1, 6061, 6061}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fixed(WriteWave(c.name, c.samples), c.method, bare), c.expected);
    }
}

TEST_F(LevelAnalysisTest, HysteresisFindsTheNotesAndPullsStopsBackToTheSound) {
    const std::string path = WriteWave("three.wav", ThreeNotes());
    CAudioFile file(path);
    std::vector<CAnalyzedStroke> strokes;
    float threshold = 0.0f;
    importer.AnalyzeHyst(file, strokes, threshold);
    // The quiet level after the first note is silence: the estimate is the lowest level, -75 dBFS (5 at 16
    // bits).
    EXPECT_FLOAT_EQ(threshold, 20.0f * std::log10(5.0f / 32768.0f));
    std::vector<CAnalyzedStroke> second;
    importer.AnalyzeHyst(file, second, threshold);
    CImporterAudio::Adjust(SImportSettings(), file, second);
    for (const auto* found : {&strokes, &second}) {
        ASSERT_EQ(found->size(), 3u);
        for (const CAnalyzedStroke& s : *found)
            EXPECT_EQ(s.GetMin(), 0);
    }
    EXPECT_EQ(Regions(second), (std::vector<SRegion>{{17641, 22051, 44100, 66150},
                                                     {83791, 88201, 110250, 132300},
                                                     {149941, 154351, 176400, 198450}}));
}

TEST_F(LevelAnalysisTest, HysteresisNeedsTheLevelToFallBeforeANewRegion) {
    // A loud note, a dip of only 12 dB for a few blocks, loud again: one region.
    // After a long quiet stretch a third note is a region of its own.
    std::vector<double> samples = Tones(176400, {{4410, 44100}, {48510, 66150}, {110250, 132300}});
    for (int i = 44100; i < 48510; ++i)
        samples[static_cast<size_t>(i)] = 0.125 * std::sin(2.0 * std::numbers::pi * 441.0 * i / kRate);
    CAudioFile file(WriteWave("dip.wav", samples));
    std::vector<CAnalyzedStroke> strokes;
    float threshold = -45.0f;
    importer.AnalyzeHyst(file, strokes, threshold);
    EXPECT_FLOAT_EQ(threshold, -45.0f);
    ASSERT_EQ(strokes.size(), 2u);
    // The first frame above 12 x 184 (-45 dBFS) is the third of the note.
    EXPECT_EQ(strokes[0].GetStart(), 4413);
    EXPECT_EQ(strokes[0].GetStop(), 66150);
    EXPECT_EQ(strokes[1].GetStart(), 110251);
    EXPECT_EQ(strokes[1].GetStop(), 132300);
}

TEST_F(LevelAnalysisTest, BlockPeakIsTheLargestMagnitude) {
    const int samples[] = {-7, 3, 5, -2};
    EXPECT_EQ(CImporterAudio::GetBufferMaxMag(2, 2, samples), 7);
    const int positive[] = {1, 9};
    EXPECT_EQ(CImporterAudio::GetBufferMaxMag(2, 1, positive), 9);
    const int lowest[] = {INT32_MIN};
    EXPECT_EQ(CImporterAudio::GetBufferMaxMag(1, 1, lowest), int64_t{1} << 31);
}

} // namespace
