#include "JobSupport.h"

#include "tests/support/ScratchDir.h"

#include "lib/codec/transcode/Transcode.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace CodecTest;
using namespace Quarn::Transcode;
using namespace Dufa::VeskSmp;

namespace {

const SCodec kGeneration3(kFormat3, kSubFormatB, kMetric32, 12);
// An application id (one byte in the file) and build.
Quarn::Codec::STranscodeInfo const kOrigin{7, 1616};

class CBatchListener : public ITranscode {
public:
    void OnTranscodeCompleted(EResult result, const SDetails&) override { m_completed.push_back(result); }
    void OnTranscodeProgress(unsigned percent) override { m_percents.push_back(percent); }
    void OnTranscodeError(EResult result, const wxString& text) override {
        m_errors.push_back(result);
        m_errorTexts.push_back(text.ToStdString());
    }

    std::vector<EResult> m_completed;
    std::vector<unsigned> m_percents;
    std::vector<EResult> m_errors;
    std::vector<std::string> m_errorTexts;
};

// A small second-generation sample file at the path; answers whether it was written.
bool MakeSource(const wxString& path, int32_t frames) {
    SEncodeOutcome encode;
    std::filesystem::create_directories(std::filesystem::path(path.ToStdString()).parent_path());
    Encode(SSynthInstrument({{.m_id = 1, .m_frames = frames},
                             {.m_id = 2, .m_channels = 2, .m_frames = frames, .m_loopBegin = frames / 2}}),
           path, encode, SCodec(kFormat2, kSubFormatA, kMetric24, 3));
    return encode.m_recorder.m_encodeResults == std::vector<EResult>{kResultSuccess};
}

void RunBatch(CTranscodeMulti& batch, CBatchListener& listener, ITranscode::EResult expectedStart) {
    const int threads = TestSupport::CountThreads();
    ASSERT_EQ(batch.TranscodeAsync(), expectedStart);
    TestSupport::RunEventLoopUntil([&] { return !listener.m_completed.empty(); });
    TestSupport::RunEventLoopUntil([&] { return TestSupport::CountThreads() <= threads; });
    TestSupport::RunEventLoopUntil([] { return false; }, std::chrono::milliseconds(100));
}

wxArrayString Paths(std::initializer_list<std::string> paths) {
    wxArrayString list;
    for (const std::string& path : paths)
        list.Add(path);
    return list;
}

} // namespace

TEST(Transcode, TraceQueueAndBatchPercent) {
    EXPECT_EQ(TraceQueue(Paths({"/a/x.vsmp", "/a/y.vsmp", "/a/z.vsmp"}), 1), "x, ==y==, z");
    EXPECT_EQ(TraceQueue(Paths({}), 0), "");
    EXPECT_EQ(CTranscodeMulti::S_GetBatchPercent(2, 4, 50), 62u);
    EXPECT_EQ(CTranscodeMulti::S_GetBatchPercent(1, 3, 0), 33u);
    EXPECT_EQ(CTranscodeMulti::S_GetBatchPercent(2, 3, 0), 66u);
    EXPECT_EQ(CTranscodeMulti::S_GetBatchPercent(4, 4, 0), 100u);
}

// Three older files become third-generation files in a folder beside each source; their audio is
// carried over as the encoder reads it and they say who transcoded them.
TEST(Transcode, BatchBesideTheSources) {
    TestSupport::CScratchDir dir;
    const wxArrayString inputs = Paths({dir / "a/x.vsmp", dir / "a/y.vsmp", dir / "b/z.vsmp"});
    for (const wxString& input : inputs)
        ASSERT_TRUE(MakeSource(input, 3000));

    CBatchListener listener;
    {
        CTranscodeMulti batch(listener, {kOrigin, kGeneration3}, inputs,
                              CTranscodeMulti::kOutputBesideSource);
        const int threads = TestSupport::CountThreads();
        ASSERT_EQ(batch.TranscodeAsync(), ITranscode::kSuccess);
        EXPECT_TRUE(batch.IsBusy());
        EXPECT_EQ(batch.TranscodeAsync(), ITranscode::kBusy);
        EXPECT_TRUE(std::filesystem::is_directory(dir / "a/vsmp3"));
        EXPECT_TRUE(std::filesystem::is_directory(dir / "b/vsmp3"));
        TestSupport::RunEventLoopUntil([&] { return !listener.m_completed.empty(); });
        TestSupport::RunEventLoopUntil([&] { return TestSupport::CountThreads() <= threads; });
        EXPECT_EQ(batch.GetOutputFiles(),
                  Paths({dir / "a/vsmp3/x.vsmp3", dir / "a/vsmp3/y.vsmp3", dir / "b/vsmp3/z.vsmp3"}));
        EXPECT_FALSE(batch.IsBusy());
    }
    EXPECT_EQ(listener.m_percents, (std::vector<unsigned>{33, 66, 100}));
    EXPECT_EQ(listener.m_completed, std::vector<ITranscode::EResult>{ITranscode::kSuccess});

    SDecodeOutcome source;
    Decode(inputs[2], source);
    SDecodeOutcome output;
    Decode(dir / "b/vsmp3/z.vsmp3", output);
    ASSERT_EQ(output.m_recorder.m_decodeResults, std::vector<EResult>{kResultSuccess});
    EXPECT_EQ(output.m_codec, kGeneration3);
    EXPECT_TRUE(output.m_attributes.GetCommon().IsTranscoded());
    EXPECT_EQ(output.m_attributes.GetCommon().GetTranscodeApp(), 7u);
    EXPECT_EQ(output.m_attributes.GetCommon().GetTranscodeBuild(), 1616u);
    // Each stroke is what the encoder read from the decoded source: unchanged at 14 bits, or shifted to
    // the depth the encoder fell back to.
    ASSERT_EQ(output.m_strokes.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NE(CodedBitDepth(*source.m_strokes[i]->GetStream(), *output.m_strokes[i]->GetStream(),
                                Quarn::Codec::kNormalizeEncode_Depth),
                  0)
            << i;
}

// Into the batch's temporary folder: two sources of the same name get two outputs, which stay after the
// batch is gone.
TEST(Transcode, BatchIntoTheTemporaryFolderKeepsOutputsApart) {
    TestSupport::CScratchDir dir;
    const wxArrayString inputs = Paths({dir / "a/x.vsmp", dir / "b/x.vsmp"});
    for (const wxString& input : inputs)
        ASSERT_TRUE(MakeSource(input, 1500));
    CBatchListener listener;
    wxArrayString outputs;
    {
        CTranscodeMulti batch(listener, {kOrigin, kGeneration4}, inputs, CTranscodeMulti::kOutputTempFolder);
        RunBatch(batch, listener, ITranscode::kSuccess);
        outputs = batch.GetOutputFiles();
    }
    EXPECT_EQ(listener.m_completed, std::vector<ITranscode::EResult>{ITranscode::kSuccess});
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_NE(outputs[0], outputs[1]);
    for (const wxString& output : outputs) {
        EXPECT_TRUE(output.EndsWith(".vsmp4")) << output;
        EXPECT_TRUE(std::filesystem::exists(output.ToStdString())) << output;
        EXPECT_EQ(Quarn::Codec::Util::CPeekBundle(output).GetCodec(), kGeneration4);
    }
}

// A failure in the second of three files stops the batch after the first, with the failing file's text.
TEST(Transcode, FailureStopsTheBatch) {
    TestSupport::CScratchDir dir;
    ASSERT_TRUE(MakeSource(dir / "x.vsmp", 1500));
    ASSERT_TRUE(MakeSource(dir / "z.vsmp", 1500));
    const wxArrayString inputs = Paths({dir / "x.vsmp", dir / "missing.vsmp", dir / "z.vsmp"});
    CBatchListener listener;
    CTranscodeMulti batch(listener, {kOrigin, kGeneration3}, inputs, CTranscodeMulti::kOutputBesideSource);
    RunBatch(batch, listener, ITranscode::kSuccess);
    EXPECT_EQ(listener.m_percents, std::vector<unsigned>{33});
    EXPECT_EQ(listener.m_completed, std::vector<ITranscode::EResult>{ITranscode::kDecodeError});
    EXPECT_EQ(batch.GetErrorText(ITranscode::kDecodeError), "Decode error: Unable to open input file");
    ASSERT_EQ(batch.GetOutputFiles().size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(batch.GetOutputFiles()[0].ToStdString()));
    EXPECT_FALSE(std::filesystem::exists(batch.GetOutputFiles()[1].ToStdString()));
    EXPECT_FALSE(std::filesystem::exists(batch.GetOutputFiles()[2].ToStdString()));
}

TEST(Transcode, OutputFolderThatCannotBeMade) {
    TestSupport::EnsureToolkit();
    TestSupport::CScratchDir dir;
    TestSupport::WriteFileBytes(dir / "vsmp3", "a file where the folder would go");
    CBatchListener listener;
    CTranscodeMulti batch(listener, {kOrigin, kGeneration3}, Paths({dir / "x.vsmp"}),
                          CTranscodeMulti::kOutputBesideSource);
    EXPECT_EQ(batch.TranscodeAsync(), ITranscode::kFileError);
    EXPECT_EQ(listener.m_errors, std::vector<ITranscode::EResult>{ITranscode::kFileError});
    EXPECT_EQ(listener.m_errorTexts,
              std::vector<std::string>{"Unable to create folder '" + (dir / "vsmp3") + "'"});
    EXPECT_TRUE(listener.m_completed.empty());
    EXPECT_FALSE(batch.IsBusy());
}

// A batch stopped by a folder it could not make keeps the outputs named so far; once the folder can be
// made, starting it again names the rest, so every input is written to its own output.
TEST(Transcode, BatchStartedAgainAfterAFolderFailureNamesTheRemainingOutputs) {
    TestSupport::CScratchDir dir;
    ASSERT_TRUE(MakeSource(dir / "a/x.vsmp", 1500));
    ASSERT_TRUE(MakeSource(dir / "b/y.vsmp", 1500));
    TestSupport::WriteFileBytes(dir / "b/vsmp3", "a file where the folder would go");
    CBatchListener listener;
    CTranscodeMulti batch(listener, {kOrigin, kGeneration3}, Paths({dir / "a/x.vsmp", dir / "b/y.vsmp"}),
                          CTranscodeMulti::kOutputBesideSource);
    EXPECT_EQ(batch.TranscodeAsync(), ITranscode::kFileError);
    EXPECT_EQ(batch.GetOutputFiles(), Paths({dir / "a/vsmp3/x.vsmp3"}));

    std::filesystem::remove(dir / "b/vsmp3");
    RunBatch(batch, listener, ITranscode::kSuccess);
    EXPECT_EQ(listener.m_completed, std::vector<ITranscode::EResult>{ITranscode::kSuccess});
    EXPECT_EQ(batch.GetOutputFiles(), Paths({dir / "a/vsmp3/x.vsmp3", dir / "b/vsmp3/y.vsmp3"}));
    for (const wxString& output : batch.GetOutputFiles())
        EXPECT_TRUE(std::filesystem::exists(output.ToStdString())) << output;
    EXPECT_EQ(listener.m_percents, (std::vector<unsigned>{50, 100}));
}

TEST(Transcode, EmptyBatchCompletesAtOnce) {
    TestSupport::EnsureToolkit();
    CBatchListener listener;
    CTranscodeMulti batch(listener, {kOrigin, kGeneration3}, wxArrayString(),
                          CTranscodeMulti::kOutputTempFolder);
    RunBatch(batch, listener, ITranscode::kSuccess);
    EXPECT_EQ(listener.m_completed, std::vector<ITranscode::EResult>{ITranscode::kSuccess});
}

TEST(Transcode, ErrorTexts) {
    EXPECT_EQ(CTranscode::S_GetErrorText(ITranscode::kSuccess, "x"), "Success");
    EXPECT_EQ(CTranscode::S_GetErrorText(ITranscode::kFileError, "x"), "File error");
    EXPECT_EQ(CTranscode::S_GetErrorText(ITranscode::kEncodeError, "Encoding failed"),
              "Encode error: Encoding failed");
    EXPECT_EQ(CTranscode::S_GetErrorText(ITranscode::kBusy, "x"), "Busy");
    EXPECT_EQ(CTranscode::S_GetErrorText(ITranscode::EResult(9), "x"), "Unknown error");
}
