// A recording cut short (a crash, a full disk): its header claims 4 s, the file holds
// 1.13 s of sound. Imported, it makes a stroke of the frames that are there, which the
// codec encodes like any other.
#include "app/audio/MediaCache.h"
#include "app/audiofile/AudioFile.h"
#include "app/encode/EncodeName.h"
#include "app/encode/Project2Struct.h"
#include "app/import/AudioFileImporter.h"
#include "tests/app/import/ImportFixture.h"
#include "tests/lib/codec/util/JobSupport.h"

#include <wx/filename.h>

#include <stdexcept>

namespace {

using namespace ImportFixture;
using Project::EParamStroke;

constexpr int kClaimedFrames = 4 * kRate;
constexpr int kHeldFrames = 49833; // 1.13 s

// A mono 441 Hz tone of 4 s at half scale as PCM samples of the depth.
std::string Tone(unsigned bits) {
    std::string bytes;
    for (double v : Tones(kClaimedFrames, {{0, kClaimedFrames}})) {
        const int64_t full = int64_t(1) << (bits - 1);
        AudioFixtures::PutLE(bytes, static_cast<uint64_t>(std::llround(v * double(full))), int(bits / 8));
    }
    return bytes;
}

class CProgressSink : public Quarn::Codec::Util::IProgress {
public:
    void OnProgress(unsigned) override {}
    void OnSetStatus(const wxString&) override {}
    void OnLog(const wxString&) override {}
};

class CutShortImportTest : public ImportTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void TearDown() override {
        VAudio::Media_ClearCache();
        ImportTest::TearDown();
    }

    // The 4 s file of the depth, cut after 1.13 s of its frames and part of the next.
    std::string WriteCut(const std::string& name, unsigned bits) {
        std::string bytes = AudioFixtures::Wave(1, 1, kRate, bits, Tone(bits));
        bytes.resize(44 + size_t(kHeldFrames) * (bits / 8) + 1);
        const std::string path = dir / name;
        TestSupport::WriteFileBytes(path, bytes);
        return path;
    }

    const Project::CStroke& OnlyStroke() const {
        for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone)
            if ((*zone)->Stroke_Cnt() > 0)
                return **(*zone)->Stroke_CBegin();
        throw std::logic_error("no stroke");
    }

    // Imports as a file chosen on the import page: keys from the name or the pitch.
    EImportResult Import(const std::string& path) {
        SImportSettings settings;
        settings.m_method = EImportMethod::Auto;
        settings.m_noteFromFileName = true;
        settings.m_fileNameNoteMode = 0;
        settings.m_fileType = EFileType::Audio;
        settings.m_estimatePitch = true;
        settings.m_noMargins = 1;
        CAudioFileImporter importer(settings, &progress);
        return importer.ImportFiles(wxArrayString(1, wxString(path)), &project);
    }

    // The project encoded into a sample file of the newest format: the job's one report.
    std::vector<Quarn::Codec::Util::EResult> Generate() {
        const Quarn::Codec::SCodec codec = CodecTest::kGeneration4;
        CProgressSink sink;
        Codec::CProject2Struct conversion(codec, project, sink);
        const Codec::CEncodeName name(codec, dir.Path().string(), "Cut_Short 1.0");
        EXPECT_EQ(conversion.Populate(name), Codec::CProject2Struct::kComplete);
        const int threads = TestSupport::CountThreads();
        CodecTest::CJobRecorder recorder;
        {
            Quarn::Codec::Util::CEncodeBundle job(codec, name.GetInstrumentName(), recorder, recorder);
            EXPECT_EQ(job.EncodeAsync(conversion.ShareAttributes(), conversion.ShareStrokeList()),
                      Quarn::Codec::Util::kResultSuccess);
            CodecTest::WaitForReport(recorder.m_encodeResults, threads);
        }
        EXPECT_TRUE(wxFileName::FileExists(name.GetInstrumentName()));
        return recorder.m_encodeResults;
    }
};

TEST_P(CutShortImportTest, AStrokeOfTheFramesPresentIsImportedAndGenerated) {
    const unsigned bits = GetParam();
    const std::string path = WriteCut(wxString::Format("cut%u.wav", bits).ToStdString(), bits);
    {
        CAudioFile file(path);
        ASSERT_TRUE(file.IsOk());
        EXPECT_EQ(file.GetFrameCnt(), kHeldFrames);
    }
    ASSERT_EQ(Import(path), kImportSuccess);
    ASSERT_EQ(project.Stroke_GetCnt(), 1);
    const Project::CStroke& stroke = OnlyStroke();
    EXPECT_EQ(Number(stroke, EParamStroke::m_begin), 0);
    EXPECT_EQ(Number(stroke, EParamStroke::m_end), kHeldFrames);
    EXPECT_LE(Number(stroke, EParamStroke::m_stop), kHeldFrames);
    EXPECT_LE(Number(stroke, EParamStroke::m_loopStart) + Number(stroke, EParamStroke::m_loopLengthLong),
              kHeldFrames);
    // The sound is there: half scale, -6.02 dB.
    EXPECT_NEAR(Number(stroke, EParamStroke::m_strength), -6020, 2);
    // The import says the file holds less than its header gives, and goes on.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_NE(dialogs.boxes[0].message.Find("holds 1.13 s of the"), wxNOT_FOUND) << dialogs.boxes[0].message;

    EXPECT_EQ(Generate(), std::vector<Quarn::Codec::Util::EResult>{Quarn::Codec::Util::kResultSuccess});
}

INSTANTIATE_TEST_SUITE_P(Depths, CutShortImportTest, ::testing::Values(16u, 24u));

TEST_P(CutShortImportTest, AFileWithoutAWholeFrameIsRefusedAsAnEmptyOne) {
    const unsigned bits = GetParam();
    std::string bytes = AudioFixtures::Wave(1, 1, kRate, bits, Tone(bits));
    bytes.resize(44 + bits / 8 - 1);
    const std::string cut = dir / "cut.wav";
    TestSupport::WriteFileBytes(cut, bytes);
    const std::string empty = dir / "empty.wav";
    TestSupport::WriteFileBytes(empty, AudioFixtures::Wave(1, 1, kRate, bits, ""));
    EXPECT_EQ(Import(cut), Import(empty));
    EXPECT_EQ(project.Stroke_GetCnt(), 0);
}

} // namespace
