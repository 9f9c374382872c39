// Whole sample files from disk through the jobs the editor runs on them: the peek
// at a file's codec and opening sections, the decode with one worker per stroke,
// and the transcode of a file that decoded into another generation. Each input is
// tried as given and, when it starts with a container header, once more with its
// checksum made to match, so that damage behind the header reaches the decoder.
// Every job must report exactly as it promises and leave no worker behind.
#include "lib/codec/transcode/Transcode.h"
#include "lib/foundation/CRC.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/lib/codec/util/JobSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

using namespace CodecTest;
using namespace Dufa::VeskSmp;
using namespace Quarn::Transcode;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kHeaderSize0 = 24;
constexpr size_t kHeaderSize1 = 44;
constexpr size_t kFooterSize0 = 2;
// Decoded audio beyond this many samples is not encoded again: the encoder's cost
// is not what this target looks for.
constexpr unsigned kMaxTranscodeSamples = 1 << 16;

void PutLE(uint8_t* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The input with the checksum its container header asks for; empty when it has
// no such header.
Bytes Sealed(const uint8_t* data, size_t size) {
    if (size < kHeaderSize0 || std::memcmp(data, "TBIN", 4) != 0)
        return {};
    Bytes out(data, data + size);
    const uint32_t version = data[4] | data[5] << 8 | data[6] << 16 | uint32_t(data[7]) << 24;
    if (version == 1 && size >= kHeaderSize1) {
        PutLE(&out[kHeaderSize0],
              Dufa::CRC::CCRC32X(data + kHeaderSize1, static_cast<unsigned>(size - kHeaderSize1)).Get(), 4);
    } else if (version == 0 && size >= kHeaderSize0 + kFooterSize0) {
        const unsigned covered = static_cast<unsigned>(size - kFooterSize0);
        PutLE(&out[covered], Dufa::CRC::CCRC16(data, covered).Get(), 2);
    } else {
        return {};
    }
    return out;
}

// Runs the main loop until the job's report, then waits for its workers to be
// gone; a job that never reports is a fault.
template <typename TReports> void AwaitReport(const TReports& reports, int threadsBefore) {
    if (!TestSupport::RunEventLoopUntil([&] { return !reports.empty(); }) ||
        !TestSupport::WaitWithoutEvents([&] { return TestSupport::CountThreads() <= threadsBefore; })) {
        std::fprintf(stderr, "a job never reported or its workers never ended\n");
        std::abort();
    }
    if (reports.size() != 1)
        std::abort();
}

class CTranscodeListener : public ITranscode {
public:
    void OnTranscodeCompleted(EResult result, const SDetails&) override { m_completed.push_back(result); }
    void OnTranscodeProgress(unsigned) override {}
    void OnTranscodeError(EResult, const wxString&) override {}

    std::vector<EResult> m_completed;
};

// The decode's strokes hold little enough audio to be encoded again.
bool IsSmall(const CStrokeList& strokes) {
    unsigned samples = 0;
    for (const auto& stroke : strokes) {
        if (!stroke->GetStream() || stroke->GetStream()->GetLength() > kMaxTranscodeSamples - samples)
            return false;
        samples += stroke->GetStream()->GetLength();
    }
    return true;
}

bool Decodes(const wxString& path) {
    const int threads = TestSupport::CountThreads();
    CJobRecorder recorder;
    CAttributes attributes;
    CStrokeList strokes;
    {
        CDecodeBundle job(path, recorder);
        const EResult answer = job.DecodeAsync(&attributes, strokes);
        if (answer == kResultSuccess || answer == kResultFailed)
            AwaitReport(recorder.m_decodeResults, threads);
        else if (!recorder.m_decodeResults.empty())
            std::abort();
    }
    return recorder.m_decodeResults == std::vector<EResult>{kResultSuccess} && IsSmall(strokes);
}

void Transcode(const wxString& path) {
    const std::string target = FuzzFile::Path() + "-transcoded";
    const int threads = TestSupport::CountThreads();
    CTranscodeListener listener;
    {
        CTranscode transcode({{7, 1616}, SCodec(kFormat3, kSubFormatB, kMetric32, 12), path, target},
                             listener);
        if (transcode.TranscodeAsync() == ITranscode::kSuccess)
            AwaitReport(listener.m_completed, threads);
        else
            TestSupport::WaitWithoutEvents([&] { return TestSupport::CountThreads() <= threads; });
    }
    std::remove(target.c_str());
}

void RunJobs(const uint8_t* data, size_t size) {
    FuzzFile::Write(data, size);
    const wxString path = FuzzFile::Path();
    (void)CPeekBundle(path).IsFactoryLibrary();
    if (Decodes(path))
        Transcode(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TestSupport::EnsureToolkit();
    RunJobs(data, size);
    const Bytes sealed = Sealed(data, size);
    if (!sealed.empty() && !std::equal(sealed.begin(), sealed.end(), data))
        RunJobs(sealed.data(), sealed.size());
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    TestSupport::EnsureToolkit();
    const std::vector<SSynthStroke> strokes = {
        {.m_id = 1, .m_frames = 150}, {.m_id = 2, .m_channels = 2, .m_frames = 120, .m_loopBegin = 80}};
    for (const SCodec& codec :
         {SCodec(kFormat4, kSubFormatA, kMetric32, 5), SCodec(kFormat2, kSubFormatA, kMetric24, 3),
          SCodec(kFormat1, kSubFormatA, kMetric24, 0)}) {
        SSynthInstrument instrument(strokes);
        CRecordingProgress progress;
        if (!WriteContainer(FuzzFile::Path(), EncodePayload(codec, instrument, progress)))
            std::abort();
        std::ifstream in(FuzzFile::Path(), std::ios::binary);
        const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        add(file.data(), file.size());
    }
}
