/*
 * Turns audio files into strokes in stages: a format check, registration as a media file, a choice
 * of regions, then a plan of markers, loop and peak that the project receives as a stroke.
 * ImportFile runs all of this for a path, while AddStroke takes one region planned earlier and
 * reopens its file. Both pass through PlanRegion and AddPlanned, so the same limits hold on either
 * route. The media id must be known before a stroke is added, because the stroke refers to its
 * audio by that id.
 */
#include "app/import/ImporterAudio.h"

#include "app/analysis/EstimatePitchFile.h"
#include "app/audiofile/AudioFile.h"
#include "app/import/ImportMessages.h"
#include "app/project/EditorLimits.h"
#include "app/project/Project.h"

#include <wx/filename.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kSupportedRates[] = {44100, 48000, 96000};
constexpr int kSupportedBits[] = {24, 16, 32};
// A stroke held as 32-bit samples must stay below this many MiB.
constexpr double kMaxStrokeMiB = 256.0;

// Codes other than 0, 2 and 3 end as kImportUnknownError, so a new add result of the project needs
// its own case here to be told apart.
EImportResult AddResultOf(int32_t addResult) {
    switch (addResult) {
    case 0:
        return kImportSuccess;
    case 2:
        return kImportInvalidZone;
    case 3:
        return kImportDuplicateZone;
    default:
        return kImportUnknownError;
    }
}

// The largest magnitude among the per-channel extremes of the frames from begin to end.
float ReadPeak(CAudioFile& file, double begin, double end) {
    // Two values per channel, a minimum and a maximum, with room for at least one channel; they
    // start at zero and so cannot raise the peak by themselves.
    std::vector<float> minMax(2 * static_cast<size_t>(std::max(1, file.GetChannelCnt())), 0.0f);
    if (!file.SeekFrame(static_cast<int>(begin)))
        return 0.0f;
    file.ReadMinMax(minMax.data(), static_cast<int>(end - begin));
    float peak = 0.0f;
    for (float v : minMax)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

} // namespace

EImportResult CImporterAudio::CheckFormat(CAudioFile& file) {
    const int storedChannels = file.GetStoredChannelCnt();
    // A file with too many channels is left to the next check even when it is not Ok, so the user
    // is told the channel count and not just that it cannot be opened.
    if (!file.IsOk() && storedChannels <= CAudioFile::kMaxChannels) {
        ImportMessages::UnableToOpen(file.GetFileName());
        return kImportUnableToAccessFile;
    }
    if (storedChannels > CAudioFile::kMaxChannels) {
        ImportMessages::TooManyChannels(file.GetFileName(), storedChannels);
        return kImportFormatUnknown;
    }
    // Rate and bit depth are both checked before anything is shown, so a file that fails on both
    // gives one message with two parts.
    wxString why;
    const auto refuse = [&why](const wxString& part) { why += (why.empty() ? "" : "\n") + part; };
    if (std::find(std::begin(kSupportedRates), std::end(kSupportedRates), file.GetSampleRate()) ==
        std::end(kSupportedRates))
        refuse(wxString::Format("Sample rate is %d Hz\n\nThe supported sample rates are %s.",
                                static_cast<int>(file.GetSampleRate()),
                                wxString::Format("%d, %d and %d Hz", 44100, 48000, 96000)));
    if (std::find(std::begin(kSupportedBits), std::end(kSupportedBits), file.GetBitResolution()) ==
        std::end(kSupportedBits))
        refuse(wxString::Format("Bit depth is %d bit.\n\nThe supported bit depths are %d, %d and %d bit.",
                                file.GetBitResolution(), 24, 16, 32));
    if (why.empty()) {
        // A file that states more frames than it holds still passes, with a notice: 96000 of
        // 144000 frames at 48000 Hz is reported as 2 of 3 seconds.
        if (file.GetStatedFrameCnt() > file.GetFrameCnt())
            ImportMessages::CutShort(file.GetFileName(), file.GetFrameCnt() / double(file.GetSampleRate()),
                                     file.GetStatedFrameCnt() / double(file.GetSampleRate()));
        return kImportSuccess;
    }
    ImportMessages::UnsupportedFormat(file.GetFileName(), why);
    return kImportFormatUnknown;
}

bool CImporterAudio::CheckFileFormat(const wxString& path) {
    CAudioFile file(path);
    return CheckFormat(file) == kImportSuccess;
}

EImportResult CImporterAudio::MediaOfPath(const wxString& path, Project::CProject* project,
                                          int& mediaId) const {
    // A file the project already knows keeps its media id and skips the format check, so importing
    // it again adds no second entry.
    if (const Project::CMediaFile* media = project->Media_GetFromName(path)) {
        mediaId = media->GetId();
        return kImportSuccess;
    }
    if (!CheckFileFormat(path))
        return kImportUnableToAccessFile;
    mediaId = project->Media_Add(Project::CMediaFile(path));
    return kImportSuccess;
}

EImportResult CImporterAudio::ImportFile(const wxString& path, Project::CProject* project) {
    SAdd add;
    add.keyFromFileName = GetNoteAndType(path, add.key, add.type);
    add.mediaFileId = m_settings.m_mediaFileId;
    // An id given in the settings is used as it stands; only -1 leads to the lookup, the format
    // check and perhaps a new media file.
    if (add.mediaFileId == -1) {
        const EImportResult media = MediaOfPath(path, project, add.mediaFileId);
        if (media != kImportSuccess)
            return media;
    }
    if (m_settings.m_method == EImportMethod::MediaOnly)
        return kImportSuccess;
    CAudioFile file(path);
    if (!file.IsOk()) {
        ImportMessages::UnableToOpen(path);
        return kImportUnableToAccessFile;
    }
    std::vector<CAnalyzedStroke> regions;
    // A cancel leaves the file a media file of the project, as an import of the file alone would.
    if (Analyze(file, m_settings.m_method, regions) == kImportCancelled)
        return kImportCancelled;
    Adjust(m_settings, file, regions);
    if (regions.empty())
        return NothingToAssign(file);
    return Add(add, regions, file, project);
}

EImportResult CImporterAudio::NothingToAssign(CAudioFile& file) const {
    ImportMessages::NothingToAssign(
        file.GetFileName(), file.GetFrameCnt() == 0
                                ? wxString("The file holds no audio frames.")
                                : wxString::Format("No sound in it rises above the threshold of %d dB.",
                                                   m_settings.m_thresholdDb));
    return kImportParseError;
}

// Works in frames of the file and leaves the project alone, so a refused region has no effect
// there. The limit says how far after the start the loop may begin.
EImportResult CImporterAudio::PlanRegion(CAudioFile& file, const CAnalyzedStroke& region, bool wholeFile,
                                         double loopStartLimit, SPlanned& planned) const {
    const double rate = file.GetSampleRate();
    const double frames = file.GetFrameCnt();
    // The markers stay inside the frames the file holds, whatever the region says, so the
    // stroke and its loop never reach past the media.
    const auto inside = [frames](double at) { return std::clamp(at, 0.0, frames); };
    planned.begin = inside(region.GetBegin());
    planned.start = inside(region.GetStart());
    planned.stop = inside(region.GetStop());
    planned.end = inside(region.GetEnd());
    // Begin, stop and end widen to the whole file, but the start stays where the region put it, so
    // the lead-in before the sound is kept.
    if (wholeFile) {
        planned.begin = 0.0;
        planned.end = planned.stop = frames;
    }
    // The excess is counted from start to stop, without the pre-roll. A 75 second sound at 48000
    // Hz has 720000 frames too many, and both stop and end move back by that much, which keeps the
    // distance between them.
    const double excess = std::max(0.0, (planned.stop - planned.start) - kMaxStrokeSeconds * rate);
    if (excess > 0) {
        // Taken before the stop moves below, since it has to be the uncut length; a value above 0
        // later tells AddPlanned that there was a cut.
        planned.cutFromSeconds = (planned.stop - planned.start) / rate;
        planned.fileName = file.GetFileName();
    }
    planned.end -= excess;
    planned.stop -= excess;
    const double length = planned.end - planned.start;
    planned.loopLength = m_settings.m_loopLengthPercent / 100.0 * length;
    // At 48000 Hz a length of 240 frames (5 ms) or less is refused. The size counts 4 bytes per
    // sample and channel, and the negated comparison turns away a loop length that is NaN as well
    // as one of 0.
    if (length <= 0.005 * rate || length * 4 * file.GetChannelCnt() / (1024.0 * 1024.0) >= kMaxStrokeMiB ||
        !(planned.loopLength > 0))
        return kImportSampleTooLarge;
    // The loop starts halfway through unless the limit comes first: for 10 seconds that is 5
    // seconds after the start with HUGE_VAL, but 1 second with the sample rate as limit.
    planned.loopStart = planned.start + std::min(length / 2, loopStartLimit);
    // Read last, so that the peak covers only what remains after the cut and a refused region
    // costs no read.
    planned.peak = ReadPeak(file, planned.begin, planned.end);
    return kImportSuccess;
}

EImportResult CImporterAudio::AddPlanned(const SPlanned& planned, int mediaId, int key,
                                         Project::EStrokeType type, bool fixedKey, Project::CProject* project,
                                         int32_t& strokeId) const {
    const Project::CProject::EDirection direction =
        m_settings.m_noteInterval < 0 ? Project::CProject::kDown : Project::CProject::kUp;
    strokeId = project->Stroke_AddFromAudioFile(mediaId, planned.peak, key, type, planned.begin, planned.end,
                                                planned.start, planned.stop, m_settings.m_enableLoop,
                                                planned.loopStart, planned.loopLength,
                                                m_settings.m_multiStroke, direction, fixedKey);
    // The outcome is taken from the project right after the add, and the cut is reported only for
    // a stroke that really went in.
    const EImportResult result = AddResultOf(project->Stroke_GetAddResult());
    if (result == kImportSuccess && planned.cutFromSeconds > 0)
        ImportMessages::TakeCut(planned.fileName, planned.cutFromSeconds);
    return result;
}

EImportResult CImporterAudio::Add(const SAdd& add, const std::vector<CAnalyzedStroke>& regions,
                                  CAudioFile& file, Project::CProject* project) {
    const bool wholeFile = m_settings.m_method == EImportMethod::WholeFile;
    CImportOutcome outcome;
    int key = add.key;
    for (const CAnalyzedStroke& region : regions) {
        SPlanned planned;
        EImportResult result = PlanRegion(file, region, wholeFile, HUGE_VAL, planned);
        int32_t strokeId = -1;
        if (result == kImportSuccess)
            result =
                AddPlanned(planned, add.mediaFileId, key, add.type, add.keyFromFileName, project, strokeId);
        outcome.Add(result);
        // The key moves on even when a region failed, so the others keep their places: from key 24
        // with interval 1, the third region goes to 26 whether or not the second was added.
        key += m_settings.m_noteInterval;
        if (wholeFile)
            break;
    }
    return outcome.Get();
}

EImportResult CImporterAudio::AddStroke(const CAnalyzedStroke& stroke, Project::CProject* project) {
    CAudioFile file(stroke.GetFileName());
    if (!file.IsOk()) {
        // The box that says why: unreadable, or a format no media file takes.
        CheckFormat(file);
        return kImportUnableToAccessFile;
    }
    SPlanned planned;
    // The region's own markers count only for one of several strokes in a file or for a chosen
    // range; a lone stroke takes the whole file.
    const bool wholeFile = !stroke.IsMultiFile() && m_settings.m_method != EImportMethod::Range;
    // Planned before the media file is looked up, so a region that is refused leaves no new media
    // file in the project.
    const EImportResult plan = PlanRegion(file, stroke, wholeFile, file.GetSampleRate(), planned);
    if (plan != kImportSuccess)
        return plan;
    int mediaId = -1;
    const EImportResult media = MediaOfPath(stroke.GetFileName(), project, mediaId);
    if (media != kImportSuccess)
        return media;
    const int key = stroke.IsNoteDetected() ? stroke.GetNote() : m_settings.m_noteStart;
    int32_t strokeId = -1;
    const EImportResult result = AddPlanned(planned, mediaId, key, m_settings.m_defaultStrokeType,
                                            stroke.IsNoteDetected(), project, strokeId);
    if (result != kImportSuccess)
        return result;
    // A failed pitch estimate outranks a collision: a stroke with both gets warning 1. The warning
    // is set after the add because it needs the id of the stroke in the project.
    const int warning = stroke.IsPdFail() ? 1 : stroke.IsCollision() ? 2 : 0;
    if (warning != 0)
        if (const Project::CStroke* added = project->Stroke_Get(strokeId))
            project->Stroke_Set(*added, Project::EParamStroke::m_strokeWarnInfo, Project::SValue(warning),
                                Project::EStrokeSet::kNormal);
    return kImportSuccess;
}
