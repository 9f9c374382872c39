// The level analysis of CImporterAudio: where the sounds of a file start and
// stop, and how quiet the file is between them.
#include "app/audiofile/AudioFile.h"
#include "app/import/ImporterAudio.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Rates above this are not analysed: a block of a crafted rate would not fit in memory.
constexpr unsigned kMaxAnalysisRate = 384000;

// The file's scale for the analyses: full scale at its bit resolution and
// block lengths at its rate; not usable for a format no analysis can read.
struct SScale {
    explicit SScale(CAudioFile& file)
        : frames(file.GetFrameCnt()), channels(file.GetChannelCnt()), rate(file.GetSampleRate()) {
        // 16 bits give a full scale of 32768. A resolution outside 1 to 32 leaves it at 0, which
        // IsUsable rejects.
        const int bits = file.GetBitResolution();
        if (bits >= 1 && bits <= 32)
            fullScale = int64_t{1} << (bits - 1);
    }
    bool IsUsable() const { return fullScale > 0 && channels > 0 && rate > 0 && rate <= kMaxAnalysisRate; }
    // Truncates to whole frames: 0.0125 s at 44100 Hz is 551. Very low rates give 0, so callers
    // test the result before dividing by it.
    int BlockLength(double seconds) const { return static_cast<int>(rate * seconds); }
    int64_t Level(double factor) const {
        return static_cast<int64_t>(static_cast<double>(fullScale) * factor);
    }

    int frames;
    int channels;
    unsigned rate;
    int64_t fullScale = 0;
};

int64_t Magnitude(int sample) {
    // Widened before std::abs, since the magnitude of the lowest int does not fit in an int.
    return std::abs(static_cast<int64_t>(sample));
}

// The first frame of the block holding a sample above the level in magnitude, or -1.
int FirstFrameAbove(const int* samples, int frames, int channels, int64_t level) {
    // Samples are interleaved, so going frame by frame finds the earliest frame in which any
    // channel is above the level.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            if (Magnitude(samples[i * channels + c]) > level)
                return i;
    return -1;
}

int64_t Clamp(int64_t x, int64_t lo, int64_t hi) {
    return x < lo ? lo : x > hi ? hi : x;
}

// Sets only the detected positions; Adjust later adds begin and end with their margins.
CAnalyzedStroke Region(const wxString& path, double start, double stop) {
    CAnalyzedStroke region;
    region.SetFileName(path);
    region.SetStart(start);
    region.SetStop(stop);
    return region;
}

// The levels of the hysteresis detector: -1, -75 and -65 dBFS.
constexpr double kLevelMax = 0.8912509381337456;
constexpr double kLevelMin = 0.00017782794100389227;
constexpr double kLevelFloor = 0.0005623413251903491;
// About 21.6 dB between the quiet and the loud level.
constexpr int64_t kHysteresis = 12;

// Reads past the end of the file return nothing. Once two reads in a row came
// back empty, every further empty read leaves both detectors as they are, so
// the scan may go straight to its final read: a file whose header claims far
// more frames than it holds is not read block by block to the claimed end.
int NextBlock(int k, int emptyReads, int last) {
    // With last = 1001, two empty reads at k = 5 lead straight to 1001. From last - 1 onwards k
    // still grows by one, which lets the callers' loops end.
    return emptyReads >= 2 && k < last - 1 ? last : k + 1;
}

} // namespace

// Keeps both extremes in 64 bits, so a sample of -2147483648 can be negated. A buffer without
// frames gives 0.
int64_t CImporterAudio::GetBufferMaxMag(int frames, int channels, const int* samples) {
    int64_t lowest = 0;
    int64_t highest = 0;
    for (int i = 0; i < frames * channels; ++i) {
        lowest = std::min<int64_t>(lowest, samples[i]);
        highest = std::max<int64_t>(highest, samples[i]);
    }
    return std::max(-lowest, highest);
}

// A gate with two levels: a frame above the threshold opens a region, and a second block wholly at
// or below half of it closes the region, unless a loud block came between. A block between the two
// levels neither resets the count nor adds to it. On cancellation the regions found so far stay in
// the vector.
EImportResult CImporterAudio::Analyze(CAudioFile& file, EImportMethod method,
                                      std::vector<CAnalyzedStroke>& strokes) const {
    const SScale scale(file);
    const int block = scale.BlockLength(0.0125);
    int found = 0;
    if (scale.IsUsable() && block > 0) {
        const int64_t loud = static_cast<int64_t>(std::pow(10.0, m_settings.m_thresholdDb / 20.0) *
                                                  static_cast<double>(scale.fullScale));
        // A threshold of -40 dB at 16 bits gives a loud level of 327 and a quiet level of 163.
        const int64_t quiet = loud >> 1;
        const int blocks = scale.frames / block;
        std::vector<int> samples(static_cast<size_t>(block) * scale.channels);
        file.SeekFrame(0);
        bool open = false;
        int quietCount = 0;
        double start = 0.0;
        double stop = 0.0;
        int64_t position = 0;
        const auto close = [&](double at) {
            strokes.push_back(Region(file.GetFileName(), start, at));
            open = false;
            ++found;
        };
        int emptyReads = 0;
        // Goes two reads past the whole blocks: one for the remainder and one that comes back
        // empty, which counts as quiet.
        for (int k = 0; k <= blocks + 1; k = NextBlock(k, emptyReads, blocks + 1)) {
            const int n = file.ReadSamples(samples.data(), block);
            emptyReads = n > 0 ? 0 : emptyReads + 1;
            const int first = FirstFrameAbove(samples.data(), n, scale.channels, loud);
            if (first >= 0) {
                if (!open) {
                    open = true;
                    start = static_cast<double>(position + first);
                }
                quietCount = 0;
            } else if (open && FirstFrameAbove(samples.data(), n, scale.channels, quiet) < 0) {
                // The first quiet block fixes the stop at its own end; the second only confirms
                // it, so the stop does not move with the wait.
                if (quietCount == 0)
                    stop = static_cast<double>(std::min<int64_t>(scale.frames, position + n));
                else
                    close(stop);
                ++quietCount;
            }
            position += n;
            // The first region is all that WholeFile needs, so the rest of the file is not read.
            if (method == EImportMethod::WholeFile && found > 0)
                break;
            if (!m_read.Read(n))
                return kImportCancelled;
        }
        // A sound still open here has had at most one quiet block and is taken to last to the end
        // of the file.
        if (open)
            close(scale.frames);
    }
    // Also reached when the format cannot be analysed, so WholeFile gives a region for every file
    // that has frames.
    if (method == EImportMethod::WholeFile && found == 0 && scale.frames > 0)
        strokes.push_back(Region(file.GetFileName(), 0.0, scale.frames));
    return kImportSuccess;
}

// A detector whose level follows the signal: while waiting it lies 12 times above the quietest
// peak, while sounding 12 times below the loudest. At 16 bits a peak of 12000 makes 1000 the
// release level, and a following silence with peaks of 20 makes 240 the level for the next onset.
// A thresholdDb of 0 asks for an estimate, which is written back when a region is found; any other
// value is left alone.
EImportResult CImporterAudio::AnalyzeHyst(CAudioFile& file, std::vector<CAnalyzedStroke>& strokes,
                                          float& thresholdDb) const {
    const SScale scale(file);
    const int block = scale.BlockLength(0.05);
    if (!scale.IsUsable() || block <= 0)
        return kImportSuccess;
    const int64_t levelMax = scale.Level(kLevelMax);
    const int64_t levelMin = scale.Level(kLevelMin);
    const int64_t levelFloor = scale.Level(kLevelFloor);
    // Too coarse a resolution has no quiet level above silence to release at.
    if (levelFloor <= 0)
        return kImportSuccess;
    const bool estimate = thresholdDb == 0.0f;
    const double given = estimate ? -45.0 : thresholdDb;
    // For -45 dB at 16 bits this is 12 * 184 = 2208. When estimating, the first block replaces the
    // value before it is compared with anything.
    int64_t detect = Clamp(kHysteresis * scale.Level(std::pow(10.0, given / 20.0)), levelMin, levelMax);

    // The vector may already hold regions, and the estimate must come from the first one found
    // here.
    const size_t firstNew = strokes.size();
    std::vector<int> samples(static_cast<size_t>(block) * scale.channels);
    file.SeekFrame(0);
    // kFirstBelow holds a possible stop for one block, so that a single dip does not end the
    // sound. kReleased keeps the region unwritten until the next onset or the end of the file.
    enum EState { kWaiting, kSounding, kFirstBelow, kReleased };
    EState state = kWaiting;
    int64_t start = 0;
    int64_t stop = 0;
    int64_t lo = 0;
    int64_t hi = 0;
    int64_t position = 0;
    const int blocks = scale.frames / block;
    int emptyReads = 0;
    for (int k = 0; k <= blocks + 1; k = NextBlock(k, emptyReads, blocks + 1)) {
        const int n = file.ReadSamples(samples.data(), block);
        emptyReads = n > 0 ? 0 : emptyReads + 1;
        const int64_t peak = n > 0 ? GetBufferMaxMag(n, scale.channels, samples.data()) : 0;
        const auto onset = [&] {
            // Must run before detect changes, as it looks for the level that was crossed. A peak
            // exactly equal to detect has no sample above it, so the search gives -1 and the
            // region starts with the block.
            start = position + std::max(0, FirstFrameAbove(samples.data(), n, scale.channels, detect));
            stop = position + n;
            detect = Clamp(peak / kHysteresis, levelFloor, levelMax);
            lo = hi = peak;
            state = kSounding;
        };
        const auto emit = [&](int64_t at) {
            CAnalyzedStroke region =
                Region(file.GetFileName(), static_cast<double>(start), static_cast<double>(at));
            // AdjustStopFrame reads this minimum back as the level of silence after the region.
            region.SetMin(lo);
            strokes.push_back(region);
        };
        // The first block is taken as background. When estimating, detect becomes 12 times its
        // peak, so this block can open a sound itself only by exceeding levelMax.
        if (k == 0) {
            lo = hi = peak;
            if (estimate)
                detect = Clamp(kHysteresis * peak, levelMin, levelMax);
        }
        bool idle = false;
        switch (state) {
        case kWaiting:
            if (peak > detect) {
                onset();
            } else if (peak < lo) {
                // A quieter block lowers the onset level: a peak of 30 sets it to 360.
                detect = Clamp(kHysteresis * peak, levelFloor, levelMax);
                lo = peak;
                idle = true;
            } else {
                hi = std::max(hi, peak);
                idle = true;
            }
            break;
        case kSounding:
            if (peak > detect) {
                if (peak >= hi) {
                    // A louder peak raises the release level with it: 24000 sets it to 2000.
                    detect = Clamp(peak / kHysteresis, levelFloor, levelMax);
                    hi = peak;
                }
            } else {
                stop = position + n;
                lo = peak;
                state = kFirstBelow;
            }
            break;
        case kFirstBelow:
            // Back above the level after one block, the sound goes on; the noted stop is
            // overwritten at the next dip.
            if (peak >= detect) {
                state = kSounding;
            } else {
                // Uses the peak of the block before, as lo takes in the current one only on the
                // next line.
                detect = Clamp(kHysteresis * lo, levelFloor, levelMax);
                lo = std::min(lo, peak);
                state = kReleased;
            }
            break;
        case kReleased:
            if (peak >= detect) {
                // The finished region must be written first, because onset overwrites start and
                // lo.
                emit(stop);
                onset();
            } else if (peak <= lo) {
                // The stop moves on while blocks get quieter or stay equally quiet, so a fading
                // tail is included. It can run far into silence, from where AdjustStopFrame brings
                // it back.
                stop = position + n;
                lo = peak;
                detect = Clamp(kHysteresis * peak, levelFloor, levelMax);
            }
            break;
        }
        // No onset follows the last region, so it is written here; a detector still waiting has
        // none to write.
        if (k == blocks + 1 && !idle)
            emit(state == kSounding ? position + n : stop);
        position += n;
        if (!m_read.Read(n))
            return kImportCancelled;
    }
    if (estimate && strokes.size() > firstNew) {
        const int64_t quiet = Clamp(strokes[firstNew].GetMin(), levelMin, levelMax);
        // A minimum of 33 at 16 bits gives about -59.9 dB.
        thresholdDb = 20.0f * std::log10(static_cast<float>(quiet) / static_cast<float>(scale.fullScale));
    }
    AdjustStopFrame(file, strokes);
    return kImportSuccess;
}

// Moves each stop back to just after the last frame found above the region's silence level,
// reading blocks backwards from the old stop. If none is found, the stop stays.
void CImporterAudio::AdjustStopFrame(CAudioFile& file, std::vector<CAnalyzedStroke>& strokes) const {
    const SScale scale(file);
    const int block = scale.BlockLength(0.05);
    if (!scale.IsUsable() || block <= 0)
        return;
    const int64_t levelFloor = scale.Level(kLevelFloor);
    std::vector<int> samples(static_cast<size_t>(block) * scale.channels);
    for (CAnalyzedStroke& region : strokes) {
        const int64_t end = static_cast<int64_t>(region.GetStop());
        const int64_t begin = static_cast<int64_t>(region.GetStart());
        const int64_t level = std::max(region.GetMin(), levelFloor);
        const int64_t blocks = (end - begin) / block;
        // A region shorter than one block keeps its stop, cut to a whole frame.
        if (blocks <= 0) {
            region.SetStop(static_cast<double>(end));
            continue;
        }
        for (int64_t i = 1; i <= blocks + 2; ++i) {
            const int64_t from = end - i * block;
            if (from < 0 || !file.SeekFrame(static_cast<int>(from)))
                break;
            const int n = file.ReadSamples(samples.data(), block);
            // A refused read ends the whole pass; regions not yet reached keep their stops.
            if (!m_read.Read(n))
                return;
            int last = -1;
            for (int j = n - 1; j >= 1 && last < 0; --j)
                if (FirstFrameAbove(samples.data() + static_cast<size_t>(j) * scale.channels, 1,
                                    scale.channels, level) == 0)
                    last = j;
            if (last >= 0) {
                // The stop is exclusive: with a stop of 10000 and blocks of 2205 the first read
                // starts at 7795, and a last loud frame at index 100 gives 7896.
                region.SetStop(static_cast<double>(from + last + 1));
                break;
            }
        }
    }
}

// Expects the regions in time order. All begins are set first, because each end is limited by the
// begin of the next region.
void CImporterAudio::Adjust(const SImportSettings& settings, CAudioFile& file,
                            std::vector<CAnalyzedStroke>& strokes) {
    if (strokes.empty())
        return;
    const double rate = file.GetSampleRate();
    const double frames = file.GetFrameCnt();
    const double pre = settings.m_noMargins ? 0.0 : std::trunc(rate * 0.1);
    const double tail = settings.m_noMargins ? 0.0 : std::trunc(rate * 0.5);
    for (CAnalyzedStroke& region : strokes)
        region.SetBegin(std::max(0.0, region.GetStart() - pre));
    for (size_t i = 0; i + 1 < strokes.size(); ++i) {
        const double next = strokes[i + 1].GetBegin();
        // In end mode 1 a region fills the gap up to the next begin. Otherwise, at 44100 Hz, a
        // stop of 50000 would get a tail to 72050, but a next begin of 60000 cuts it there.
        strokes[i].SetEnd(settings.m_endMode == 1 ? next - 1 : std::min(strokes[i].GetStop() + tail, next));
    }
    CAnalyzedStroke& last = strokes.back();
    last.SetEnd(settings.m_endMode == 1 ? frames : std::min(last.GetStop() + tail, frames));
}
