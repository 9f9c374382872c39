// Dropped sample files through the transcode helper, converted by the codec's batch
// transcoder into the format the current model's sample library takes.
#include "lib/filemanager/repair/TranscodeHelper.h"
#include "lib/filemanager/repair/DlgTranscodeBase.h"
#include "tests/lib/filemanager/repair/OldSample.h"
#include "tests/lib/filemanager/repair/RepairModel.h"
#include "tests/lib/product/ConnectionStub.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <filesystem>

namespace RepairTest {
namespace {

using namespace Quarn::FileManager;
using namespace Quarn::FileManager::Util;
using Dufa::VeskSmp::kSubFormatA;

class CTranscodeOwner : public ITranscodeHelper {
public:
    void TranscodeHelper_OnDone(EResult result, const CLocalFileCollection& files) override {
        results.push_back(result);
        wxArrayString paths;
        files.GetFileNames(paths);
        handed.push_back(paths);
    }
    void TranscodeHelper_OnText(const wxString& text) override { texts.push_back(text.ToStdString()); }
    void TranscodeHelper_OnProgress(unsigned percent) override { percents.push_back(percent); }
    Quarn::CDialogsOf TranscodeHelper_Dialogs() override { return loops.Dialogs(nullptr); }

    std::vector<EResult> results;
    std::vector<wxArrayString> handed;
    std::vector<std::string> texts;
    std::vector<unsigned> percents;
    Quarn::CLoopOwner loops;
};

class TranscodeHelperTest : public testing::Test {
protected:
    // A small second-generation sample file.
    wxString Source(const std::string& name) {
        const wxString path = m_dir / name;
        WriteOldSample(path);
        return path;
    }
    static void Decode(const wxString& path, CodecTest::SDecodeOutcome& run) {
        const int threads = TestSupport::CountThreads();
        Quarn::Codec::Util::CDecodeBundle job(path, run.m_recorder);
        ASSERT_EQ(job.DecodeAsync(&run.m_attributes, run.m_strokes), Quarn::Codec::Util::kResultSuccess);
        WaitForWorkers(run.m_recorder.m_decodeResults, threads);
        run.m_codec = job.GetCodec();
    }
    // The converted file is of the target codec, says that this program converted it and
    // holds each stroke of its source as the target's encoder read it.
    static void ExpectConverted(const wxString& source, const wxString& output,
                                const Quarn::Codec::SCodec& target) {
        SCOPED_TRACE(output.ToStdString());
        CodecTest::SDecodeOutcome before, after;
        ASSERT_NO_FATAL_FAILURE(Decode(source, before));
        ASSERT_NO_FATAL_FAILURE(Decode(output, after));
        EXPECT_EQ(after.m_codec, target);
        EXPECT_TRUE(after.m_attributes.GetCommon().IsTranscoded());
        EXPECT_EQ(after.m_attributes.GetCommon().GetTranscodeApp(), kEditorId);
        EXPECT_EQ(after.m_attributes.GetCommon().GetTranscodeBuild(), kEditorBuild);
        ASSERT_EQ(before.m_strokes.size(), 2u);
        ASSERT_EQ(after.m_strokes.size(), before.m_strokes.size());
        for (size_t i = 0; i < before.m_strokes.size(); ++i)
            EXPECT_NE(CodecTest::CodedBitDepth(*before.m_strokes[i]->GetStream(),
                                               *after.m_strokes[i]->GetStream(),
                                               Quarn::Codec::kNormalizeEncode_Depth),
                      0)
                << "stroke " << i;
    }
    // Files that need no conversion; they need not exist.
    wxString Passing(const std::string& name) const { return m_dir / name; }
    static CLocalFileCollection Files(const std::vector<wxString>& paths) {
        CLocalFileCollection files;
        for (const wxString& path : paths)
            files.Add(path);
        return files;
    }
    bool WaitDone(size_t count) {
        return TestSupport::RunEventsUntil([&] { return m_owner.results.size() >= count; });
    }

    // This program runs as the editor (RepairApp.cpp).
    static constexpr uint32_t kEditorId = 2, kEditorBuild = 1616;

    CCurrentModel m_model{ETakes::kVsmp4};
    TestSupport::CScratchDir m_dir;
    TestSupport::CScriptedDialogs m_dialogs;
    CTranscodeOwner m_owner;
};

TEST(TranscodeTarget, FollowsWhatTheSampleLibraryTakes) {
    using namespace Dufa::VeskSmp;
    const struct {
        ETakes takes;
        Quarn::Codec::SCodec target;
    } cases[] = {
        {ETakes::kVsmp4, {kFormat4, kSubFormatA, kMetric32, 5}},
        {ETakes::kVsmp3, {kFormat3, kSubFormatA, kMetric32, 12}},
        {ETakes::kNeither, {kFormat4, kSubFormatA, kMetric32, 5}},
    };
    for (const auto& row : cases) {
        CCurrentModel model(row.takes);
        EXPECT_EQ(GetTranscodeTarget(), row.target) << int(row.takes);
    }
}

// Converted files name the application that converted them by an id of its name, and its
// build; this program runs as the editor, build 1616.
TEST(TranscodeOrigin, TheApplicationsNameGivesItsId) {
    const struct {
        const char* name;
        uint32_t id;
    } cases[] = {
        {"Vesk Sample Converter", 1}, {"Vesk Sample Editor", 2}, {"Vesk Sound Manager", 3},
        {"Vesk Tester", 4},           {"vesk sample editor", 4}, {"", 4},
    };
    for (const auto& row : cases)
        EXPECT_EQ(TranscodeAppId(row.name), row.id) << row.name;
    EXPECT_EQ(GetTranscodeOrigin().m_app, 2u);
    EXPECT_EQ(GetTranscodeOrigin().m_build, 1616u);
}

TEST(TranscodeTarget, EstimatesFromTheNameAlone) {
    const struct {
        ETakes takes;
        const char* path;
        bool needs;
        int64_t size, estimate;
    } cases[] = {
        {ETakes::kVsmp4, "https://host/s/Piano.vsmp3", true, 1000, 1010},
        {ETakes::kVsmp4, "/a/Piano.vsmp3", true, 99, 99},
        {ETakes::kVsmp3, "/a/Piano.vsmp3", false, 1000, 1000},
        {ETakes::kVsmp4, "/a/Piano.vsmp4", false, 1000, 1000},
        {ETakes::kNeither, "/a/Piano.vsmp4", false, 1000, 1000},
        {ETakes::kVsmp4, "/a/Piano.vsmp", false, 1000, 1000},
        {ETakes::kVsmp4, "/a/Piano.VSMP3", false, 1000, 1000},
    };
    for (const auto& row : cases) {
        CCurrentModel model(row.takes);
        EXPECT_EQ(NeedsTranscodeByURL(row.path), row.needs) << row.path;
        EXPECT_EQ(ApproximateTranscodedSize(row.path, row.size), row.estimate) << row.path;
    }
}

// The question names one file, all of them or some of them; No converts nothing.
TEST_F(TranscodeHelperTest, AsksBeforeConvertingAndDeclinedDropsNothing) {
    const std::string head = "Vesk Tester does not support samples in .vsmp format.\n\n";
    const std::string tail = " to the supported format before download?";
    const struct {
        int converted, passing;
        std::string sentence;
    } cases[] = {
        {1, 3, "Do you want to convert \"s0\""},
        {5, 0, "Do you want to convert these 5 samples"},
        {2, 3, "Do you want to convert 2 of the samples"},
    };
    for (const auto& row : cases) {
        std::vector<wxString> paths;
        for (int i = 0; i < row.converted; ++i)
            paths.push_back(m_dir / ("s" + std::to_string(i) + ".vsmp"));
        for (int i = 0; i < row.passing; ++i)
            paths.push_back(Passing("p" + std::to_string(i) + ".vsmp4"));
        m_dialogs.answers = {wxNO};
        m_dialogs.boxes.clear();
        CTranscodeHelper helper(m_owner);
        EXPECT_EQ(helper.OnFilesDropped(Files(paths), CTranscodeHelper::kModeAsk),
                  ITranscodeHelper::kDeclined);
        ASSERT_EQ(m_dialogs.boxes.size(), 1u);
        EXPECT_EQ(m_dialogs.boxes[0].message, head + row.sentence + tail);
        EXPECT_EQ(m_dialogs.boxes[0].caption, "Sample Conversion Required");
        EXPECT_EQ(m_dialogs.boxes[0].style & (wxYES_NO), wxYES_NO);
    }
    EXPECT_TRUE(m_owner.texts.empty());
    EXPECT_TRUE(m_owner.results.empty());
}

TEST_F(TranscodeHelperTest, NothingToConvertAsksNothing) {
    for (const auto mode : {CTranscodeHelper::kModeAsk, CTranscodeHelper::kModeSilent}) {
        CTranscodeHelper helper(m_owner);
        EXPECT_EQ(helper.OnFilesDropped(Files({Passing("a.vsmp4"), Passing("b.vsmp4")}), mode),
                  ITranscodeHelper::kNothingToConvert);
    }
    EXPECT_TRUE(m_dialogs.boxes.empty());
    EXPECT_TRUE(m_owner.texts.empty());
}

// The accepted drop hands over the files that needed no conversion (each once) and the
// converted file, which holds the source's audio in the target format; a second drop
// through the same helper hands over only its own files.
TEST_F(TranscodeHelperTest, ConvertsAndHandsOverEachDropsOwnFiles) {
    const wxString source = Source("Strings.vsmp");
    const wxString kept = Passing("Kept.vsmp4");
    m_dialogs.answers = {wxYES};
    CTranscodeHelper helper(m_owner);
    ASSERT_EQ(helper.OnFilesDropped(Files({kept, source, kept}), CTranscodeHelper::kModeAsk),
              ITranscodeHelper::kStarted);
    ASSERT_TRUE(WaitDone(1));
    EXPECT_EQ(m_owner.results[0], ITranscodeHelper::kDone);
    EXPECT_EQ(m_owner.texts, (std::vector<std::string>{"Converting sample...", "Conversion finished"}));
    EXPECT_EQ(m_owner.percents.back(), 100u);
    EXPECT_EQ(helper.GetErrorText(), "Success");
    ASSERT_EQ(m_owner.handed[0].size(), 2u);
    EXPECT_EQ(m_owner.handed[0][0], kept);
    const wxString output = m_owner.handed[0][1];
    EXPECT_TRUE(output.EndsWith("/Strings.vsmp4")) << output;

    // The second drop converts two files without asking.
    const wxString first = Source("Brass.vsmp");
    const wxString second = Source("Flute.vsmp");
    ASSERT_EQ(helper.OnFilesDropped(Files({first, second}), CTranscodeHelper::kModeSilent),
              ITranscodeHelper::kStarted);
    ASSERT_TRUE(WaitDone(2));
    EXPECT_EQ(m_owner.results[1], ITranscodeHelper::kDone);
    EXPECT_EQ(m_dialogs.boxes.size(), 1u);
    ASSERT_EQ(m_owner.handed[1].size(), 2u);
    EXPECT_TRUE(m_owner.handed[1][0].EndsWith("/Brass.vsmp4"));
    EXPECT_TRUE(m_owner.handed[1][1].EndsWith("/Flute.vsmp4"));
    EXPECT_EQ(m_owner.texts[2], "Converting samples...");

    const std::pair<wxString, wxString> converted[] = {
        {source, output}, {first, m_owner.handed[1][0]}, {second, m_owner.handed[1][1]}};
    for (const auto& [from, to] : converted)
        ExpectConverted(from, to, GetTranscodeTarget());
}

// Sources of every older generation the codec writes, dropped together with a file that
// needs no conversion: a model whose sample library takes vsmp4 converts the first three
// generations into the fourth, one that takes only vsmp3 converts the first two into the
// third, one that takes neither converts into the fourth.
TEST_F(TranscodeHelperTest, ConvertsEveryOlderGenerationIntoTheTargetWithTheSameAudio) {
    using namespace Dufa::VeskSmp;
    using Quarn::Codec::SCodec;
    const SCodec first(kFormat1, kSubFormatA, kMetric24, 0);
    const SCodec third(kFormat3, kSubFormatB, kMetric32, 12);
    const SCodec toFourth(kFormat4, kSubFormatA, kMetric32, 5);
    const SCodec toThird(kFormat3, kSubFormatA, kMetric32, 12);
    struct SSource {
        std::string name;
        SCodec codec;
        std::string output;
    };
    const struct {
        ETakes takes;
        const char* passing;
        std::vector<SSource> sources;
        SCodec target;
    } cases[] = {
        {ETakes::kVsmp4,
         "Kept.vsmp4",
         {{"First.vsmp", first, "First.vsmp4"},
          {"Second.vsmp", kSecondGeneration, "Second.vsmp4"},
          {"Third.vsmp3", third, "Third.vsmp4"}},
         toFourth},
        {ETakes::kVsmp3,
         "Kept.vsmp3",
         {{"First.vsmp", first, "First.vsmp3"}, {"Second.vsmp", kSecondGeneration, "Second.vsmp3"}},
         toThird},
        {ETakes::kNeither, "Kept.vsmp4", {{"Second.vsmp", kSecondGeneration, "Second.vsmp4"}}, toFourth},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(int(row.takes));
        CCurrentModel model(row.takes);
        const TestSupport::CScratchDir folder;
        std::vector<wxString> dropped{folder / row.passing};
        for (const SSource& source : row.sources) {
            dropped.push_back(folder / source.name);
            ASSERT_NO_FATAL_FAILURE(WriteOldSample(dropped.back(), source.codec));
        }
        CTranscodeHelper helper(m_owner);
        m_owner.results.clear();
        m_owner.handed.clear();
        ASSERT_EQ(helper.OnFilesDropped(Files(dropped), CTranscodeHelper::kModeSilent),
                  ITranscodeHelper::kStarted);
        ASSERT_TRUE(WaitDone(1));
        EXPECT_EQ(m_owner.results[0], ITranscodeHelper::kDone);
        ASSERT_EQ(m_owner.handed[0].size(), dropped.size());
        EXPECT_EQ(m_owner.handed[0][0], dropped[0]);
        for (size_t i = 0; i < row.sources.size(); ++i) {
            const wxString& output = m_owner.handed[0][i + 1];
            EXPECT_TRUE(output.EndsWith("/" + row.sources[i].output)) << output;
            ExpectConverted(dropped[i + 1], output, row.target);
        }
    }
}

// A source that cannot be read: the batch does not start and the owner hears the codec's
// text. Neither the files of that drop that needed no conversion nor the output named for
// the unread source are handed over, then or with the next drop's files.
TEST_F(TranscodeHelperTest, AConversionThatCannotStartReportsTheTranscodersText) {
    CTranscodeHelper helper(m_owner);
    EXPECT_EQ(helper.OnFilesDropped(Files({m_dir / "Missing.vsmp", Passing("a.vsmp4")}),
                                    CTranscodeHelper::kModeSilent),
              ITranscodeHelper::kFailed);
    EXPECT_EQ(helper.GetErrorText(), "Decode error: Unable to open input file");
    EXPECT_EQ(m_owner.texts,
              (std::vector<std::string>{"Converting sample...", "Decode error: Unable to open input file"}));
    EXPECT_TRUE(m_owner.results.empty());

    const wxString kept = Passing("b.vsmp4");
    ASSERT_EQ(helper.OnFilesDropped(Files({Source("Oboe.vsmp"), kept}), CTranscodeHelper::kModeSilent),
              ITranscodeHelper::kStarted);
    ASSERT_TRUE(WaitDone(1));
    EXPECT_EQ(m_owner.results[0], ITranscodeHelper::kDone);
    ASSERT_EQ(m_owner.handed[0].size(), 2u) << wxJoin(m_owner.handed[0], ',').ToStdString();
    EXPECT_EQ(m_owner.handed[0][0], kept);
    EXPECT_TRUE(m_owner.handed[0][1].EndsWith("/Oboe.vsmp4")) << m_owner.handed[0][1];
}

// A download dialog that converts what the user chose before it takes the files.
class CRecordingDialog : public CDlgTranscodeBase {
public:
    using CDlgTranscodeBase::CDlgTranscodeBase;

    std::vector<std::string> calls;

protected:
    void DlgTranscodeBase_OnText(const wxString& text) override {
        calls.push_back("text " + text.ToStdString());
    }
    void DlgTranscodeBase_EnableUI(bool enable) override { calls.push_back(enable ? "enable" : "disable"); }
    void DlgTranscodeBase_SetFiles(const CLocalFileCollection& files) override {
        wxArrayString paths;
        files.GetFileNames(paths);
        calls.push_back("files " + wxJoin(paths, ',').ToStdString());
    }
};

TEST_F(TranscodeHelperTest, ADownloadDialogTakesTheFilesOnceConverted) {
    const ProductTest::CConnection instrument({"Samp Lib"});
    CRecordingDialog dialog(instrument, 0);
    const wxString kept = Passing("Kept.vsmp4");
    m_dialogs.files = {wxArrayString(1, kept)};
    dialog.ShowDownloadDialog(true);
    ASSERT_EQ(m_dialogs.choosers.size(), 1u);
    EXPECT_EQ(m_dialogs.choosers[0].message, "Sound Download");
    EXPECT_TRUE(m_dialogs.choosers[0].style & wxFD_MULTIPLE);
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"files " + kept.ToStdString()});

    dialog.calls.clear();
    m_dialogs.answers = {wxYES};
    dialog.OnFileList(Files({Source("Oboe.vsmp")}));
    EXPECT_TRUE(dialog.IsTranscoding());
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return !dialog.IsTranscoding(); }));
    ASSERT_EQ(dialog.calls.size(), 6u) << testing::PrintToString(dialog.calls);
    EXPECT_EQ(dialog.calls[0], "text Converting sample...");
    EXPECT_EQ(dialog.calls[1], "disable");
    EXPECT_EQ(dialog.calls[2], "text Converting samples... 100%");
    EXPECT_EQ(dialog.calls[3], "text Conversion finished");
    EXPECT_EQ(dialog.calls[4], "enable");
    EXPECT_TRUE(wxString(dialog.calls[5]).EndsWith("/Oboe.vsmp4")) << dialog.calls[5];

    dialog.calls.clear();
    dialog.TranscodeHelper_OnProgress(42);
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"text Converting samples... 42%"});
}

// The second source of a batch is gone when the batch comes to it: the batch fails after it
// started. The owner hears "Conversion failed" and code 4 with the files of the drop that
// needed no conversion only; the error text is the codec's. A download dialog shows that
// text and takes no files.
TEST_F(TranscodeHelperTest, AConversionThatFailsAfterItStartedSaysSo) {
    const std::string error = "Decode error: Unable to open input file";
    // The batch opens a source only when it comes to it, after the ones before it.
    auto remove = [](const wxString& path) { ASSERT_TRUE(std::filesystem::remove(path.ToStdString())); };

    const wxString kept = Passing("Kept.vsmp4");
    const wxString gone = Source("Gone.vsmp");
    CTranscodeHelper helper(m_owner);
    ASSERT_EQ(helper.OnFilesDropped(Files({Source("Horn.vsmp"), kept, gone}), CTranscodeHelper::kModeSilent),
              ITranscodeHelper::kStarted);
    remove(gone);
    ASSERT_TRUE(WaitDone(1));
    EXPECT_EQ(m_owner.results[0], ITranscodeHelper::kFailed);
    EXPECT_EQ(m_owner.handed[0], wxArrayString(1, kept));
    EXPECT_EQ(m_owner.texts.front(), "Converting samples...");
    EXPECT_EQ(m_owner.texts.back(), "Conversion failed");
    EXPECT_EQ(helper.GetErrorText(), error);

    const ProductTest::CConnection instrument({"Samp Lib"});
    CRecordingDialog dialog(instrument, 0);
    const wxString alsoGone = Source("Also Gone.vsmp");
    m_dialogs.answers = {wxYES};
    dialog.OnFileList(Files({Source("Tuba.vsmp"), alsoGone}));
    ASSERT_TRUE(dialog.IsTranscoding());
    remove(alsoGone);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return !dialog.IsTranscoding(); }));
    ASSERT_GE(dialog.calls.size(), 4u) << testing::PrintToString(dialog.calls);
    EXPECT_EQ(dialog.calls[0], "text Converting samples...");
    EXPECT_EQ(dialog.calls[1], "disable");
    const std::vector<std::string> end(dialog.calls.end() - 3, dialog.calls.end());
    EXPECT_EQ(end, (std::vector<std::string>{"text Conversion failed", "enable", "text " + error}));
    for (const std::string& call : dialog.calls)
        EXPECT_FALSE(call.starts_with("files")) << call;
}

} // namespace
} // namespace RepairTest
