#include "JobSupport.h"

#include "tests/lib/codec/CodecRoundTrip.h"
#include "tests/lib/codec/SectionFixtures.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScratchDir.h"

#include "lib/codec/Category.h"
#include "lib/codec/CodecSession.h"
#include "lib/codec/SectionHeaders.h"
#include "lib/codec/util/DecodeBundle.h"
#include "lib/codec/util/EncodeBundle.h"
#include "lib/codec/util/VeskFile.h"
#include "lib/codec/vz1/SectionBase.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>

using namespace CodecTest;
using namespace Quarn::Codec;
using namespace Quarn::Codec::Util;
using namespace Dufa::VeskSmp;

namespace {

uint32_t LittleEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

std::vector<SSynthStroke> ThreeStrokes() {
    return {{.m_id = 1, .m_frames = 3000},
            {.m_id = 2, .m_channels = 2, .m_frames = 4000, .m_loopBegin = 3000},
            {.m_id = 3, .m_frames = 5000, .m_secondStart = 600, .m_loopBegin = 4000}};
}

} // namespace

// An instrument encoded into its container on workers, then decoded and peeked back from the file.
TEST(CodecJobs, EncodeIntoAFileDecodeAndPeekIt) {
    TestSupport::CScratchDir dir;
    const wxString path = dir / "Synth.vsmp4";
    SSynthInstrument instrument(ThreeStrokes());
    SEncodeOutcome encode;
    Encode(instrument, path, encode);
    ASSERT_EQ(encode.m_answer, kResultSuccess);
    EXPECT_EQ(encode.m_recorder.m_encodeResults, std::vector<EResult>{kResultSuccess});
    EXPECT_EQ(encode.m_recorder.m_percents, (std::vector<unsigned>{33, 66, 100}));
    const std::vector<std::string> log = encode.m_recorder.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "Build Map Section\n"), log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "Build Stroke Section\n"), 3);
    EXPECT_GT(encode.m_details.m_producedBytes, 0);
    EXPECT_LT(encode.m_details.m_compression, 100.0);
    double shares = 0.0;
    for (unsigned i = 0; i < encode.m_details.m_bitWidthCnt; ++i)
        shares += encode.m_details.m_bitWidth[i];
    EXPECT_NEAR(shares, 100.0, 1e-9);

    // The container: TBIN version 1 of type vsmp, no bank or entry, the category and the codec's version.
    std::string const file = TestSupport::ReadFileBytes(path.ToStdString());
    ASSERT_GT(file.size(), 60u);
    EXPECT_EQ(file.substr(0, 12), std::string("TBIN\x01\0\0\0vsmp", 12));
    EXPECT_EQ(LittleEndian(file, 12), 0xFFFFFFFFu);
    EXPECT_EQ(LittleEndian(file, 16), EncodeCategory(kCatPiano, 0));
    EXPECT_EQ(LittleEndian(file, 20), 412u);
    EXPECT_EQ(file.substr(44, 4), "VSMP");
    // Nothing but the sample file is left in the folder.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
        1);

    SDecodeOutcome decode;
    Decode(path, decode);
    ASSERT_EQ(decode.m_answer, kResultSuccess);
    EXPECT_EQ(decode.m_recorder.m_decodeResults, std::vector<EResult>{kResultSuccess});
    EXPECT_EQ(decode.m_codec, kGeneration4);
    EXPECT_EQ(decode.m_attributes.GetCommon().m_name1, "Synth");
    ASSERT_EQ(decode.m_strokes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(decode.m_strokes[i]->GetAttributes()->m_id, instrument.m_synths[i].m_id);
        EXPECT_EQ(decode.m_strokes[i]->GetStream()->GetChannelCnt(), instrument.m_synths[i].m_channels);
        EXPECT_GE(decode.m_strokes[i]->GetStream()->GetLength(),
                  static_cast<unsigned>(instrument.m_synths[i].m_frames * instrument.m_synths[i].m_channels));
    }

    const CPeekBundle peek(path);
    EXPECT_EQ(peek.GetCodec(), kGeneration4);
    EXPECT_TRUE(peek.IsFactoryLibrary());
    const CPeekBundle missing(dir / "missing.vsmp4");
    EXPECT_EQ(missing.GetCodec(), SCodec());
    EXPECT_FALSE(missing.IsFactoryLibrary());
}

// Failures before any stroke starts are answered at once, with no receiver call and no file left.
TEST(CodecJobs, EncodeFailuresBeforeTheStrokesAreAnswered) {
    TestSupport::CScratchDir dir;
    SSynthInstrument instrument({SSynthStroke{.m_id = 1}});

    SEncodeOutcome missingFolder;
    Encode(instrument, dir / "no/such/folder/x.vsmp4", missingFolder);
    EXPECT_EQ(missingFolder.m_answer, kEncodeUnableToOpen);
    EXPECT_TRUE(missingFolder.m_recorder.m_encodeResults.empty());

    // Another encode or decode holds the codec.
    {
        std::unique_ptr<CCodecSession> other = CCodecSession::S_TryBegin();
        SEncodeOutcome busy;
        Encode(instrument, dir / "busy.vsmp4", busy);
        EXPECT_EQ(busy.m_answer, kResultFailed);
        EXPECT_TRUE(busy.m_recorder.m_encodeResults.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "busy.vsmp4"));

    // No instrument or no stroke list to encode.
    {
        CJobRecorder recorder;
        std::vector<SStrokeAttributes> attributes;
        CEncodeBundle noAttributes(kGeneration4, dir / "none.vsmp4", recorder, recorder);
        EXPECT_EQ(noAttributes.EncodeAsync(nullptr, StrokeList(instrument, attributes)), kResultFailed);
        CEncodeBundle noStrokes(kGeneration4, dir / "none.vsmp4", recorder, recorder);
        EXPECT_EQ(noStrokes.EncodeAsync(Borrowed(instrument.m_attributes), nullptr), kResultFailed);
        EXPECT_TRUE(recorder.m_encodeResults.empty());
    }
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
        0);
}

// A failing stroke or a cancel ends the run with its result, once; the file it was to replace stays as it
// was and no partial file is left.
TEST(CodecJobs, FailedAndCancelledEncodesReportOnceAndLeaveNoFile) {
    TestSupport::CScratchDir dir;
    std::string const old = "an older sample file";
    TestSupport::WriteFileBytes(dir / "x.vsmp4", old);

    SSynthInstrument invalidLoop(
        {{.m_id = 1}, {.m_id = 2, .m_frames = 1000, .m_secondStart = 40, .m_loopBegin = 500}, {.m_id = 3}});
    SEncodeOutcome failed;
    Encode(invalidLoop, dir / "x.vsmp4", failed);
    ASSERT_EQ(failed.m_answer, kResultSuccess);
    EXPECT_EQ(failed.m_recorder.m_encodeResults, std::vector<EResult>{kEncodeInvalidLoop});
    EXPECT_EQ(failed.m_details.m_producedBytes, 0);

    SSynthInstrument long_({{.m_id = 1, .m_frames = 200000}, {.m_id = 2, .m_frames = 200000}});
    std::vector<SStrokeAttributes> attributes;
    const auto strokes = StrokeList(long_, attributes);
    CJobRecorder recorder;
    const int threads = TestSupport::CountThreads();
    {
        CEncodeBundle job(kGeneration4, dir / "x.vsmp4", recorder, recorder);
        ASSERT_EQ(job.EncodeAsync(Borrowed(long_.m_attributes), strokes), kResultSuccess);
        job.Quit();
        WaitForReport(recorder.m_encodeResults, threads);
    }
    EXPECT_EQ(recorder.m_encodeResults, std::vector<EResult>{kEncodeCancelled});
    EXPECT_EQ(TestSupport::ReadFileBytes(dir / "x.vsmp4"), old);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
        1);

    // The codec is free again for the next job.
    SEncodeOutcome next;
    Encode(SSynthInstrument({SSynthStroke{.m_id = 1}}), dir / "x.vsmp4", next);
    EXPECT_EQ(next.m_answer, kResultSuccess);
    EXPECT_EQ(next.m_recorder.m_encodeResults, std::vector<EResult>{kResultSuccess});
}

// A payload that cannot be written completely fails like every other encode: no file is left, and the
// file it was to replace stays as it was.
TEST(CodecJobs, FailedPayloadLeavesNoFile) {
    TestSupport::CScratchDir dir;
    std::string const old = "an older sample file";
    TestSupport::WriteFileBytes(dir / "x.vsmp4", old);
    // The map lists a second stroke that is never handed over: the payload cannot be assembled.
    SSynthInstrument instrument({{.m_id = 1}, {.m_id = 2}});
    SStrokeAttributes first = MakeStrokeAttributes(instrument.m_synths[0]);
    CStrokeList firstOnly;
    firstOnly.push_back(std::make_unique<CStrokeIO>(&first, instrument.m_bridges[0].get(), false));
    TestSupport::EnsureToolkit();
    CJobRecorder recorder;
    const int threads = TestSupport::CountThreads();
    {
        CEncodeBundle job(kGeneration4, dir / "x.vsmp4", recorder, recorder);
        ASSERT_EQ(job.EncodeAsync(Borrowed(instrument.m_attributes), Borrowed(firstOnly)), kResultSuccess);
        WaitForReport(recorder.m_encodeResults, threads);
    }
    EXPECT_EQ(recorder.m_encodeResults, std::vector<EResult>{kEncodeFailed});
    EXPECT_EQ(TestSupport::ReadFileBytes(dir / "x.vsmp4"), old);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
        1);
}

// A stroke the file cannot hold is refused before any stroke is coded, with its own result, and no file
// is written or replaced.
TEST(CodecJobs, StrokesAFileCannotHoldAreRefusedBeforeCoding) {
    TestSupport::CScratchDir dir;
    std::string const old = "an older sample file";
    TestSupport::WriteFileBytes(dir / "x.vsmp4", old);
    struct SCase {
        const char* m_what;
        SSynthStroke m_stroke;
        int32_t m_detune;
        EResult m_expected;
    };
    const SCase cases[] = {
        {"96 kHz", {.m_id = 2, .m_sampleRate = 96000}, 0, kEncodeRateTooHigh},
        {"48 kHz an octave up", {.m_id = 2, .m_sampleRate = 48000}, 1200, kEncodeRateTooHigh},
        {"three channels", {.m_id = 2, .m_channels = 3, .m_frames = 3000}, 0, kEncodeTooManyChannels},
    };
    for (const SCase& c : cases) {
        SSynthInstrument instrument({{.m_id = 1, .m_frames = 200000}, c.m_stroke});
        std::vector<SStrokeAttributes> attributes;
        const auto strokes = StrokeList(instrument, attributes);
        attributes[1].m_detune = c.m_detune;
        TestSupport::EnsureToolkit();
        CJobRecorder recorder;
        CEncodeBundle job(kGeneration4, dir / "x.vsmp4", recorder, recorder);
        EXPECT_EQ(job.EncodeAsync(Borrowed(instrument.m_attributes), strokes), c.m_expected) << c.m_what;
        TestSupport::RunEventLoopUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_TRUE(recorder.m_encodeResults.empty()) << c.m_what;
        EXPECT_TRUE(recorder.m_percents.empty()) << c.m_what;
        EXPECT_TRUE(recorder.Log().empty()) << c.m_what;
        EXPECT_EQ(TestSupport::ReadFileBytes(dir / "x.vsmp4"), old) << c.m_what;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                std::filesystem::directory_iterator()),
                  1)
            << c.m_what;
    }
    // The highest rate the file holds is still encoded.
    SSynthInstrument highest({{.m_id = 1, .m_sampleRate = 65535}});
    SEncodeOutcome encode;
    Encode(highest, dir / "x.vsmp4", encode);
    EXPECT_EQ(encode.m_answer, kResultSuccess);
    EXPECT_EQ(encode.m_recorder.m_encodeResults, std::vector<EResult>{kResultSuccess});
}

// Encoding into a folder that does not exist is reported through the job's result only: the toolkit
// logs nothing, which the program would show as a second error box.
TEST(CodecJobs, MissingFolderLeavesTheToolkitLogQuiet) {
    TestSupport::CScratchDir dir;
    TestSupport::EnsureToolkit();
    TestSupport::CLogRecorder log;
    SEncodeOutcome encode;
    Encode(SSynthInstrument({SSynthStroke{.m_id = 1}}), dir / "no/such/folder/x.vsmp4", encode);
    EXPECT_EQ(encode.m_answer, kEncodeUnableToOpen);
    EXPECT_TRUE(log.Messages().empty()) << (log.Messages().empty() ? wxString() : log.Messages().front());
}

// An instrument without category part is filed under the default category.
TEST(CodecJobs, MissingCategoryGivesTheDefault) {
    TestSupport::CScratchDir dir;
    SSynthInstrument instrument({SSynthStroke{.m_id = 1}});
    CAttributes withoutCategory;
    withoutCategory.AddCommon() = instrument.m_attributes.GetCommon();
    withoutCategory.AddMap() = instrument.m_attributes.GetMap();
    instrument.m_attributes = std::move(withoutCategory);
    SEncodeOutcome encode;
    Encode(instrument, dir / "x.vsmp4", encode);
    ASSERT_EQ(encode.m_recorder.m_encodeResults, std::vector<EResult>{kResultSuccess});
    EXPECT_EQ(LittleEndian(TestSupport::ReadFileBytes(dir / "x.vsmp4"), 16), EncodeCategory(kCatMisc, 0));
}

// A stroke's stream whose first read waits until the test opens the gate, so its worker is surely still
// coding when the test wants it to; the gate also tells when the stream is gone.
class CGate {
public:
    void Enter() {
        std::unique_lock lock(m_lock);
        m_entered = true;
        m_changed.wait(lock, [this] { return m_open; });
    }
    void Open() {
        std::lock_guard lock(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    void SetGone() {
        std::lock_guard lock(m_lock);
        m_gone = true;
    }
    bool IsEntered() {
        std::lock_guard lock(m_lock);
        return m_entered;
    }
    bool IsGone() {
        std::lock_guard lock(m_lock);
        return m_gone;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_open = false;
    bool m_gone = false;
};

class CGatedBridge : public CFloatBridge {
public:
    CGatedBridge(const SSynthStroke& synth, CGate& gate)
        : CFloatBridge(SynthAudio(synth), MakeBridge(synth)->Bridge_GetProps()), m_gate(gate) {}
    ~CGatedBridge() override { m_gate.SetGone(); }

    unsigned ReadAt(int32_t* samples, unsigned count, unsigned first) const override {
        m_gate.Enter();
        return CFloatBridge::ReadAt(samples, count, first);
    }

private:
    CGate& m_gate;
};

// A cancel or a failing stroke starts no further stroke, but the strokes being encoded run to their end:
// each of them still reports its progress before the run ends with the result. Every stroke waits at a
// gate of its own before its first read, so that which strokes run when the cancel or the failure comes
// depends on how many run at once, never on which of them the machine ends first.
TEST(CodecJobs, StrokesRunningWhenTheRunIsCancelledFinish) {
    TestSupport::EnsureToolkit();
    TestSupport::CScratchDir dir;
    struct SCase {
        const char* m_what;
        std::vector<SSynthStroke> m_strokes;
        // The stroke that fails on its own, or -1.
        int m_failing;
        EResult m_expected;
        // The progress reported when one, two or all of the strokes run at once.
        std::vector<unsigned> m_percents[3];
    };
    const SCase cases[] = {
        {"cancel",
         {{.m_id = 1, .m_frames = 100000}, {.m_id = 2, .m_frames = 100000}, {.m_id = 3, .m_frames = 100000}},
         -1,
         kEncodeCancelled,
         {{33}, {33, 66}, {33, 66, 100}}},
        {"failing stroke",
         {{.m_id = 1, .m_frames = 100000},
          {.m_id = 2, .m_frames = 1000, .m_secondStart = 40, .m_loopBegin = 500},
          {.m_id = 3, .m_frames = 100000}},
         1,
         kEncodeInvalidLoop,
         {{33}, {33}, {33, 66}}},
    };
    for (const SCase& c : cases) {
        auto attributes = std::make_shared<const CAttributes>(MakeInstrument(c.m_strokes));
        std::deque<CGate> gates(c.m_strokes.size());
        auto strokes = std::make_shared<CStrokeList>();
        for (size_t i = 0; i < c.m_strokes.size(); ++i)
            strokes->push_back(
                std::make_unique<CStrokeIO>(new SStrokeAttributes(MakeStrokeAttributes(c.m_strokes[i])),
                                            new CGatedBridge(c.m_strokes[i], gates[i]), true));
        if (c.m_failing >= 0)
            gates[c.m_failing].Open();
        CJobRecorder recorder;
        const int threads = TestSupport::CountThreads();
        CEncodeBundle job(kGeneration4, dir / "x.vsmp4", recorder, recorder);
        ASSERT_EQ(job.EncodeAsync(attributes, strokes), kResultSuccess) << c.m_what;
        // However the case ends, no worker is left waiting at a gate.
        struct SLetGo {
            std::deque<CGate>& m_gates;
            ~SLetGo() {
                for (CGate& gate : m_gates)
                    gate.Open();
            }
        } letGo{gates};
        const int atOnce = std::min(job.GetThreadLimit(), 3);
        if (c.m_failing < 0) {
            // No completion is handled before the cancel: the events wait for this thread.
            job.Quit();
        } else if (atOnce > c.m_failing) {
            // The failing stroke runs beside the held ones; they go on only once its failure is handled and
            // its worker has ended.
            const int held = atOnce - 1;
            ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] {
                int entered = 0;
                for (size_t i = 0; i < gates.size(); ++i)
                    entered += static_cast<int>(i) != c.m_failing && gates[i].IsEntered() ? 1 : 0;
                return entered == held && TestSupport::CountThreads() == threads + held;
            })) << c.m_what
                << ": " << TestSupport::CountThreads() - threads << " workers";
            TestSupport::RunEventLoopUntil([] { return !wxAppConsole::GetInstance()->HasPendingEvents(); });
        }
        for (CGate& gate : gates)
            gate.Open();
        WaitForReport(recorder.m_encodeResults, threads);
        EXPECT_EQ(recorder.m_encodeResults, std::vector<EResult>{c.m_expected}) << c.m_what;
        EXPECT_EQ(recorder.m_percents, c.m_percents[atOnce - 1]) << c.m_what;
        EXPECT_FALSE(std::filesystem::exists(dir / "x.vsmp4")) << c.m_what;
    }
}

// A cancel whose limit runs out while a stroke is still being coded ends the run at once. The caller
// lets go of the job, the attributes and the strokes at the report, as it may; the worker still coding
// goes on with them, and they are freed when it ends.
TEST(CodecJobs, CancelLimitReachedWhileStrokesRun) {
    TestSupport::EnsureToolkit();
    TestSupport::CScratchDir dir;
    const SSynthStroke synth{.m_id = 1, .m_frames = 20000};
    CGate gate;
    auto attributes = std::make_shared<const CAttributes>(MakeInstrument({synth}));
    auto strokes = std::make_shared<CStrokeList>();
    strokes->push_back(std::make_unique<CStrokeIO>(new SStrokeAttributes(MakeStrokeAttributes(synth)),
                                                   new CGatedBridge(synth, gate), true));
    CJobRecorder recorder;
    const int threads = TestSupport::CountThreads();
    {
        auto job = std::make_unique<CEncodeBundle>(kGeneration4, dir / "x.vsmp4", recorder, recorder);
        job->SetCancelLimit(1);
        EXPECT_EQ(job->EncodeAsync(attributes, strokes), kResultSuccess);
        EXPECT_TRUE(TestSupport::WaitWithoutEvents([&] { return gate.IsEntered(); }));
        job->Quit();
        TestSupport::RunEventLoopUntil([&] { return !recorder.m_encodeResults.empty(); });
        job.reset();
        attributes.reset();
        strokes.reset();
    }
    // The worker still holds the stroke it codes; once let through it ends, and the stroke with it.
    EXPECT_FALSE(gate.IsGone());
    gate.Open();
    WaitForReport(recorder.m_encodeResults, threads);
    EXPECT_TRUE(gate.IsGone());
    EXPECT_EQ(recorder.m_encodeResults, std::vector<EResult>{kEncodeCancelled});
    EXPECT_FALSE(std::filesystem::exists(dir / "x.vsmp4"));
}

// A synthetic stroke that makes its samples only when its worker codes it, as the editor's strokes do,
// counting the strokes that hold samples at once and those made on the main thread.
struct SRenderCount {
    std::atomic<int> m_held{0};
    std::atomic<int> m_most{0};
    std::atomic<int> m_onMain{0};
};

class CDeferredBridge : public CSmpStreamBridge {
public:
    explicit CDeferredBridge(const SSynthStroke& synth)
        : CSmpStreamBridge(kEmphasisNone), m_source(MakeBridge(synth)) {
        SetAttributes(m_source->Bridge_GetProps());
    }
    SSmpAttributes Bridge_GetProps() const override { return m_source->Bridge_GetProps(); }
    bool Bridge_Read(float* buffer, unsigned frameCnt) const override {
        return m_source->Bridge_Read(buffer, frameCnt);
    }
    using CSmpStreamMemory::Free;

private:
    std::unique_ptr<CFloatBridge> m_source;
};

class CRenderedStroke : public CStrokeIO {
public:
    CRenderedStroke(const SSynthStroke& synth, SRenderCount& count)
        : CStrokeIO(new SStrokeAttributes(MakeStrokeAttributes(synth)), new CDeferredBridge(synth), true),
          m_count(count) {}

    void Render() override {
        if (wxThread::IsMain())
            ++m_count.m_onMain;
        const int held = ++m_count.m_held;
        for (int most = m_count.m_most; held > most && !m_count.m_most.compare_exchange_weak(most, held);) {
        }
        Stream().Populate();
    }
    void Release() override {
        Stream().Free();
        --m_count.m_held;
    }

private:
    CDeferredBridge& Stream() const { return static_cast<CDeferredBridge&>(*GetStream()); }

    SRenderCount& m_count;
};

// Strokes that make their samples only when coded are made on the workers, never more at once than the
// job has workers, and freed once coded; the file holds what strokes filled beforehand give.
TEST(CodecJobs, StrokesMadeWhenCodedAreHeldOnlyWhileInFlight) {
    TestSupport::CScratchDir dir;
    std::vector<SSynthStroke> synths;
    for (int32_t id = 1; id <= 12; ++id)
        synths.push_back({.m_id = id, .m_channels = 1 + id % 2, .m_frames = 2000 + 300 * id});
    const SSynthInstrument instrument(synths);
    SEncodeOutcome filled;
    Encode(instrument, dir / "filled.vsmp4", filled);
    ASSERT_EQ(filled.m_recorder.m_encodeResults, std::vector<EResult>{kResultSuccess});

    SRenderCount count;
    auto strokes = std::make_shared<CStrokeList>();
    for (const SSynthStroke& synth : synths)
        strokes->push_back(std::make_unique<CRenderedStroke>(synth, count));
    CJobRecorder recorder;
    const int threads = TestSupport::CountThreads();
    int limit = 0;
    {
        CEncodeBundle job(kGeneration4, dir / "rendered.vsmp4", recorder, recorder);
        ASSERT_EQ(job.EncodeAsync(Borrowed(instrument.m_attributes), strokes), kResultSuccess);
        limit = job.GetThreadLimit();
        WaitForReport(recorder.m_encodeResults, threads);
    }
    EXPECT_EQ(recorder.m_encodeResults, std::vector<EResult>{kResultSuccess});
    EXPECT_EQ(count.m_onMain, 0);
    EXPECT_GE(count.m_most, 1);
    EXPECT_LE(count.m_most, limit);
    EXPECT_EQ(count.m_held, 0);
    for (const std::unique_ptr<CStrokeIO>& stroke : *strokes)
        EXPECT_EQ(stroke->GetStream()->GetCapacity(), 0u);

    std::vector<uint8_t> expected;
    std::vector<uint8_t> payload;
    ASSERT_TRUE(DOdiInputVeskFile(dir / "filled.vsmp4").ReadPayload(expected));
    ASSERT_TRUE(DOdiInputVeskFile(dir / "rendered.vsmp4").ReadPayload(payload));
    EXPECT_EQ(payload, expected);
}

TEST(CodecJobs, DetailsGiveEachHistogramEntryAsAShare) {
    CJobRecorder recorder;
    CProgressEx progress(recorder);
    for (int i = 0; i < 4; ++i) {
        progress.AddBlockStats({2.5, 2, 10});
        progress.AddBlockStats({3.0, 3, 12});
    }
    const SDetails details = progress.GetDetails();
    ASSERT_EQ(details.m_fltOrderCnt, 8u);
    EXPECT_EQ(details.m_fltOrder[2], 50.0);
    EXPECT_EQ(details.m_fltOrder[3], 50.0);
    EXPECT_EQ(details.m_fltOrder[0], 0.0);
    ASSERT_EQ(details.m_bitWidthCnt, 15u);
    EXPECT_EQ(details.m_bitWidth[9], 50.0);
    EXPECT_EQ(details.m_bitWidth[11], 50.0);
    EXPECT_EQ(details.m_lowestDensity, 2.5);
    EXPECT_EQ(details.m_highestDensity, 3.0);
    // Without blocks the shares are no numbers.
    EXPECT_TRUE(std::isnan(CProgressEx(recorder).GetDetails().m_fltOrder[0]));
}

TEST(CodecJobs, DecodeFailures) {
    TestSupport::CScratchDir dir;
    SEncodeOutcome encode;
    Encode(SSynthInstrument({SSynthStroke{.m_id = 1, .m_frames = 2000}}), dir / "good.vsmp4", encode);
    ASSERT_EQ(encode.m_answer, kResultSuccess);
    std::string const good = TestSupport::ReadFileBytes(dir / "good.vsmp4");
    std::vector<uint8_t> payload(good.begin() + 44, good.end());

    TestSupport::WriteFileBytes(dir / "plain.vsmp4", "not a container at all");
    ASSERT_TRUE(WriteContainer(dir / "other.vsmp4", std::vector<uint8_t>(200, 0x11)));
    // The map section's tag damaged: the sections before the strokes no longer read.
    std::vector<uint8_t> noMap = payload;
    for (size_t i = 0; i + 3 < noMap.size(); ++i)
        if (noMap[i] == 0 && noMap[i + 1] == 'm' && noMap[i + 2] == 'a' && noMap[i + 3] == 'p')
            noMap[i + 1] = 'x';
    ASSERT_TRUE(WriteContainer(dir / "nomap.vsmp4", noMap));
    // The stroke's coded data zeroed after its first words: no stop header comes.
    std::vector<uint8_t> noStop = payload;
    {
        DOdiStreamMemory stream(payload);
        VZ1::CSectionIterator it(kFormat4, stream);
        ASSERT_TRUE(it.Seek(kTagStroke));
        const uint32_t firstBlock = BigEndian(payload, it.GetBodyStart() + 18, 4) * 4;
        std::fill(noStop.begin() + firstBlock + 64, noStop.begin() + it.GetBodyStart() + it.GetSize(), 0);
    }
    ASSERT_TRUE(WriteContainer(dir / "nostop.vsmp4", noStop));
    // One payload byte changed after the container's checksum was written.
    std::string badSum = good;
    badSum[100] = static_cast<char>(badSum[100] ^ 1);
    TestSupport::WriteFileBytes(dir / "badsum.vsmp4", badSum);

    struct SCase {
        const char* m_file;
        EResult m_answer;
        std::vector<EResult> m_reported;
    };
    const SCase cases[] = {
        {"missing.vsmp4", kDecodeUnableToOpen, {}},        {"plain.vsmp4", kDecodeUnableToOpen, {}},
        {"other.vsmp4", kDecodeNotRecognized, {}},         {"nomap.vsmp4", kDecodeUnknownFailure, {}},
        {"nostop.vsmp4", kResultSuccess, {kDecodeFailed}}, {"badsum.vsmp4", kDecodeUnableToOpen, {}},
    };
    for (const SCase& c : cases) {
        SDecodeOutcome decode;
        Decode(dir / c.m_file, decode);
        EXPECT_EQ(decode.m_answer, c.m_answer) << c.m_file;
        EXPECT_EQ(decode.m_recorder.m_decodeResults, c.m_reported) << c.m_file;
        EXPECT_TRUE(decode.m_strokes.empty()) << c.m_file;
    }
}

TEST(CodecJobs, ResultTexts) {
    EXPECT_EQ(CEncodeMultiThreaded::GetErrorText(kEncodeSucceeded), "Encoding succeeded");
    EXPECT_EQ(CEncodeMultiThreaded::GetErrorText(kEncodeBandwidthTooLow),
              "Encoding failed: Bandwidth too low");
    EXPECT_EQ(CEncodeMultiThreaded::GetErrorText(kEncodeInvalidLoop),
              "Encoding failed: Invalid loop settings");
    EXPECT_EQ(CEncodeMultiThreaded::GetErrorText(kEncodeRateTooHigh),
              "Encoding failed: Playback rate above 65535 Hz");
    EXPECT_EQ(CEncodeMultiThreaded::GetErrorText(kEncodeTooManyChannels),
              "Encoding failed: A stroke has more than 2 channels");
    EXPECT_EQ(CEncodeMultiThreaded::GetErrorText(12), "Unknown encoding failure");
    EXPECT_EQ(CEncodeMultiThreaded::GetErrorText(-1), "Unknown encoding failure");
    EXPECT_EQ(CDecodeMultiThreaded::GetErrorText(kDecodeNotRecognized), "File format not recognized");
    EXPECT_EQ(CDecodeMultiThreaded::GetErrorText(7), "Decode failed due to unknown error");
    EXPECT_EQ(CDecodeMultiThreaded::GetErrorText(kDecodeStrokeFailed), "Decode of stroke failed");
    EXPECT_EQ(CDecodeMultiThreaded::GetErrorText(kDecodeUnknownFailure),
              "Decode failed due to unknown error");
    EXPECT_EQ(CDecodeMultiThreaded::GetErrorText(-1), "Decode failed due to unknown error");

    struct SKind {
        int m_kind;
        EResult m_encode;
        EResult m_decode;
    };
    for (const SKind& k : {SKind{0, kEncodeFailedToExpand, kDecodeUnknownFailure},
                           {1, kEncodeBandwidthTooLow, kDecodeUnknownFailure},
                           {2, kEncodeCancelled, kDecodeUnknownFailure},
                           {3, kEncodeInvalidLoop, kDecodeUnsupportedTag},
                           {4, kEncodeInvalidLoop, kDecodeUnsupportedVersion},
                           {5, kEncodeFailed, kDecodeHeaderFailed},
                           {6, kEncodeRateTooHigh, kDecodeHeaderFailed},
                           {7, kEncodeTooManyChannels, kDecodeHeaderFailed},
                           {9, kEncodeFailed, kDecodeMapFailed},
                           {12, kEncodeFailed, kDecodeUnknownFailure},
                           {13, kEncodeFailed, kDecodeStrokeFailed},
                           {17, kEncodeFailed, kDecodeParamSetFailed},
                           {19, kEncodeFailed, kDecodeUnknownFailure}}) {
        EXPECT_EQ(CEncodeMultiThreaded::TranslateException(CSmpEncode::EException(k.m_kind)), k.m_encode)
            << k.m_kind;
        EXPECT_EQ(CDecodeMultiThreaded::TranslateException(k.m_kind), k.m_decode) << k.m_kind;
    }
}
