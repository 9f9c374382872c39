/*
 * Checks how sect chunks embedded in wave files become strokes, and which records are refused on
 * the way. The fixture writes files with hand-made chunks, the importer reads them into the
 * project, and the last test calls the chunk parser directly on bytes in memory. Damage to the
 * data is reported through the result code and a progress label, while an unreadable or
 * unsupported file brings up a message box. The importer gets its settings and progress target
 * once in SetUp, and both serve every import of a test.
 */
#include "app/import/ImporterSECT.h"
#include "app/import/SectChunk.h"
#include "app/project/Project.h"
#include "tests/app/import/ImportFixture.h"
#include "tests/app/import/SectFixture.h"

namespace {

using namespace ImportFixture;
using Project::EParamStroke;
using SectFixture::SHeader;
using SectFixture::SRecord;

// Levels in a record are relative to the full scale in the header. With this value in both, the
// strength is 0 dB; half of it in the record gives -6.02 dB.
constexpr int32_t kFull = 1 << 20;

class ImporterSECTTest : public ImportTest {
protected:
    // The base class is set up first, since the tests rely on the project it provides. Taking the
    // note from the file name is what sends Bell_C4.wav to key 60.
    void SetUp() override {
        ImportTest::SetUp();
        SImportSettings settings;
        settings.m_fileType = EFileType::Sect;
        settings.m_method = EImportMethod::WholeFile;
        settings.m_noteFromFileName = true;
        importer.SetDefaults(settings);
        importer.SetProgressInterface(&progress);
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir / name;
        TestSupport::WriteFileBytes(path, bytes);
        return path;
    }

    // The frame count decides which records are usable: with 88200 frames, a record that ends at
    // 90000 is dropped. Writing a name again replaces the file under the same path, which the
    // reimport test depends on.
    std::string WriteSect(const std::string& name, const std::vector<std::string>& sects,
                          int frames = 88200) {
        return Write(name, SectFixture::Wave(kRate, frames, sects));
    }

    // As a member of the derived class it is destroyed before the progress object in the base,
    // whose address it was given.
    CImporterSECT importer;
};

TEST_F(ImporterSECTTest, RecordsBecomeStrokesOnTheKeyOfTheName) {
    SHeader header;
    header.fullScale = kFull;
    header.decayA = header.decayB = 44100;
    const std::string path = WriteSect(
        "Bell_C4.wav", {SectFixture::Data(header, {
                                                      {4410, 10000, 19000, 20000, 30000, kFull, true},
                                                      {1000, 0, 0, 0, 40000, kFull / 2, false},
                                                      {2000, 5000, 7, 5000, 6000, kFull, true},
                                                  })});
    ASSERT_EQ(importer.ImportFile(path, &project), kImportSuccess);
    const auto strokes = Strokes(60);
    ASSERT_EQ(strokes.size(), 3u);
    struct SExpected {
        double begin, start, stop, end;
        bool loop;
        double loopStart, loopLength, crossfade, decay;
        int strength;
    };
    const Project::CStroke fresh;
    // Begin is 2205 frames before start but not below 0: 4410 gives 2205, while 1000 and 2000 give
    // 0. The first crossfade is loop end minus crossfade mark, 20000 - 19000 = 1000. Without a
    // loop flag, the loop is the last quarter of the 39000 frames: 9750 long, from 30250. The
    // third record's loop is empty, 5000 to 5000, so its crossfade is 0 although the mark lies at
    // 7.
    const SExpected expected[] = {
        {2205, 4410, 30000, 30000, true, 10000, 10000, 1000, 1.0, 0},
        {0, 1000, 40000, 40000, false, 30250, 9750, -1, -1, -6020},
        {0, 2000, 6000, 6000, true, 5000, 0, 0, 1.0, 0},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Project::CStroke& s = *strokes[i];
        const SExpected& e = expected[i];
        EXPECT_EQ(s.Get(EParamStroke::m_fileID).ToInt(), (*project.Media_CBegin())->GetId());
        EXPECT_EQ(Number(s, EParamStroke::m_begin), e.begin);
        EXPECT_EQ(Number(s, EParamStroke::m_start), e.start);
        EXPECT_EQ(Number(s, EParamStroke::m_stop), e.stop);
        EXPECT_EQ(Number(s, EParamStroke::m_end), e.end);
        EXPECT_EQ(s.Get(EParamStroke::m_loopEnabled).ToBool(), e.loop);
        EXPECT_EQ(s.Get(EParamStroke::m_strength).ToInt(), e.strength);
        EXPECT_EQ(Number(s, EParamStroke::m_loopStart), e.loopStart);
        EXPECT_EQ(Number(s, EParamStroke::m_loopLengthLong), e.loopLength);
        // The -1 entries of the row without a loop are placeholders, and this keeps them from
        // being compared.
        if (!e.loop)
            continue;
        EXPECT_EQ(Number(s, EParamStroke::m_loopXFadeLengthLong), e.crossfade);
        EXPECT_EQ(Number(s, EParamStroke::m_loopDecay), e.decay);
    }
    // A record without a loop keeps the loop parameters of a new stroke.
    EXPECT_EQ(Number(*strokes[1], EParamStroke::m_loopDecay), Number(fresh, EParamStroke::m_loopDecay));
    // The three records give 0, 33 and 66, thirds rounded down, between an opening 0 and a closing
    // 100.
    EXPECT_EQ(progress.percents, (std::vector<int>{0, 0, 33, 66, 100}));
    EXPECT_TRUE(progress.labels.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The first record ends at 90000, past the 88200 frames of the file, and only the second becomes a
// stroke. The import returns an error all the same, so that result does not mean that the project
// is unchanged.
TEST_F(ImporterSECTTest, UnusableRecordsAreDroppedWithAWarning) {
    SHeader header;
    const std::string path =
        WriteSect("Pad_A3.wav", {SectFixture::Data(header, {
                                                               {100, 0, 0, 0, 90000, kFull, false},
                                                               {100, 0, 0, 0, 8000, kFull, false},
                                                           })});
    EXPECT_EQ(importer.ImportFile(path, &project), kImportParseError);
    EXPECT_EQ(Strokes(57).size(), 1u);
    EXPECT_EQ(progress.labels, std::vector<wxString>{"WARNING: SECT-data seems corrupt"});
}

TEST_F(ImporterSECTTest, ReimportReplacesStrokesOnlyWhenItBringsRecords) {
    const std::string two = SectFixture::Data(
        SHeader(), {{100, 0, 0, 0, 8000, kFull, false}, {200, 0, 0, 0, 9000, kFull, false}});
    const std::string one = SectFixture::Data(SHeader(), {{300, 0, 0, 0, 7000, kFull, false}});
    const std::string path = WriteSect("Bell_C4.wav", {two});
    ASSERT_EQ(importer.ImportFile(path, &project), kImportSuccess);
    ASSERT_EQ(Strokes(60).size(), 2u);
    // No chunk, or none with usable records: the earlier strokes stay.
    for (const std::vector<std::string>& sects :
         {std::vector<std::string>{}, {SectFixture::Data(SHeader(), {})}}) {
        // The file is rewritten under its old path, so the importer meets a file the project
        // already has as media. Having nothing to bring is a success here, not an error.
        WriteSect("Bell_C4.wav", sects);
        EXPECT_EQ(importer.ImportFile(path, &project), kImportSuccess);
        EXPECT_EQ(Strokes(60).size(), 2u);
    }
    // Two chunks: the records of both replace the earlier strokes.
    WriteSect("Bell_C4.wav", {one, one});
    EXPECT_EQ(importer.ImportFile(path, &project), kImportSuccess);
    const auto strokes = Strokes(60);
    ASSERT_EQ(strokes.size(), 2u);
    // Two strokes before and two after look the same by count; only the start of 300, in place of
    // 100 and 200, proves that they were replaced.
    for (const Project::CStroke* s : strokes)
        EXPECT_EQ(Number(*s, EParamStroke::m_start), 300);
    EXPECT_EQ(project.Media_Cnt(), 1);
}

TEST_F(ImporterSECTTest, RecordsAZoneCannotTakeAreReported) {
    // One record more than the 16 a zone can hold. The first 16 stay in the project, and the
    // result code alone tells that one was refused.
    std::vector<SRecord> records(17, SRecord{100, 0, 0, 0, 8000, kFull, false});
    const std::string path = WriteSect("Bell_C4.wav", {SectFixture::Data(SHeader(), records)});
    EXPECT_EQ(importer.ImportFile(path, &project), kImportDuplicateZone);
    EXPECT_EQ(Strokes(60).size(), 16u);
}

// The format check is the audio importer's: a rate or bit depth it refuses is refused
// here too, and nothing of the file reaches the project.
TEST_F(ImporterSECTTest, FilesThatAreNoWaveOrOfARefusedFormatAreRefusedWithAMessage) {
    struct SCase {
        const char* name;
        std::string bytes;
        EImportResult result;
        const char* caption;
    };
    // Where a record is given, it fits within the 100 frames, so the file's format is the sole
    // cause of the refusal. The text file and the AVI file share a caption but differ in their
    // result code.
    const SCase cases[] = {
        {"text.wav", "just some text", kImportParseError, "Unable to open audio file"},
        {"avi.wav",
         AudioFixtures::Riff("AVI ", {AudioFixtures::Chunk("sect", SectFixture::Data(SHeader(), {}))}),
         kImportUnableToAccessFile, "Unable to open audio file"},
        {"quad.wav",
         SectFixture::Wave(kRate, 100, {SectFixture::Data(SHeader(), {{0, 0, 0, 0, 50, kFull, false}})}, 4),
         kImportUnableToAccessFile, "Unsupported Audio File Format"},
        // The bare 44-byte header: no sect chunk is needed to reach the rate.
        {"rate.wav", AudioFixtures::Wave(1, 1, 0xFFFFFFFF, 16, ""), kImportUnableToAccessFile,
         "Unsupported Audio File Format"},
        {"22k.wav",
         SectFixture::Wave(22050, 100, {SectFixture::Data(SHeader(), {{0, 0, 0, 0, 50, kFull, false}})}),
         kImportUnableToAccessFile, "Unsupported Audio File Format"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        EXPECT_EQ(importer.ImportFile(Write(c.name, c.bytes), &project), c.result);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].caption, c.caption);
    }
    // Checked after all the cases, so a single refused file that left media or a stroke behind
    // would show here.
    EXPECT_EQ(project.Media_Cnt(), 0);
    EXPECT_EQ(project.Stroke_GetCnt(), 0);
}

TEST(SectChunk, OnlyRecordsTheChunkHoldsAreRead) {
    struct SCase {
        const char* what;
        SHeader header;
        std::vector<SRecord> records;
        size_t usable;
        int dropped;
    };
    const SRecord good{10, 20, 30, 40, 50, 1, true};
    // As the cases show, a count of -1 stands for the number of records given, and a size of 0
    // leaves the data at its full length.
    const auto header = [](int count, size_t size, int32_t fullScale = kFull) {
        SHeader h;
        h.count = count;
        h.size = size;
        h.fullScale = fullScale;
        return h;
    };
    // The header takes 300 bytes and a record 44, so 300 + 2 * 44 + 43 ends one byte short of a
    // third record: 2 are read and 3 of the 5 counted are dropped. A count of 300 is held to 250,
    // and the other 50 count as dropped. With a negative count or an incomplete header, nothing is
    // counted as dropped.
    const SCase cases[] = {
        {"a count above 250", header(300, 0), std::vector<SRecord>(255, good), 250, 50},
        {"a count beyond a short chunk", header(5, 300 + 2 * 44 + 43), std::vector<SRecord>(5, good), 2, 3},
        {"a negative count", header(-3 & 0xFFFF, 0), std::vector<SRecord>(3, good), 0, 0},
        {"a header cut short", header(1, 299), {good}, 0, 0},
        {"no full scale", header(2, 0, 0), {good, good}, 0, 2},
        {"start after end", header(-1, 0), {{60, 0, 0, 0, 50, 1, false}}, 0, 1},
        {"negative start", header(-1, 0), {{-1, 0, 0, 0, 50, 1, false}}, 0, 1},
        {"loop before the start", header(-1, 0), {{10, 5, 6, 40, 50, 1, true}}, 0, 1},
        {"loop past the end", header(-1, 0), {{10, 20, 30, 60, 50, 1, true}}, 0, 1},
        {"crossfade outside the loop", header(-1, 0), {{10, 20, 45, 40, 50, 1, true}}, 0, 1},
        {"end beyond the audio", header(-1, 0), {{10, 0, 0, 0, 101, 1, false}}, 0, 1},
        {"loop flags ignored without a loop", header(-1, 0), {{10, -5, 99, 3, 100, 1, false}}, 1, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string data = SectFixture::Data(c.header, c.records);
        // The last argument is the length of the audio in frames: a record that ends at 100 still
        // fits, and one that ends at 101 is dropped.
        const SectChunk::SChunk chunk =
            SectChunk::Parse(reinterpret_cast<const uint8_t*>(data.data()), data.size(), 100);
        EXPECT_EQ(chunk.records.size(), c.usable);
        EXPECT_EQ(chunk.dropped, c.dropped);
    }
}

} // namespace
