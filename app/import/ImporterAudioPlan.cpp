// The planning side of CImporterAudio: strokes of a file found and keyed
// without adding them, for the import driver to place.
#include "app/analysis/EstimatePitchFile.h"
#include "app/audiofile/AudioFile.h"
#include "app/import/ImporterAudio.h"
#include "app/project/EditorLimits.h"

#include <cmath>

namespace {

constexpr float kMinPitchQuality = 0.85f;
// Stored as the quality of a key read from the file name; it lies above the 0.85 an estimated key
// has to reach.
constexpr float kQualityFromName = 2.0f;

} // namespace

// The project is not used here: the file becomes a media file only when AddStroke places a planned
// stroke.
EImportResult CImporterAudio::AnalyzeFile(const wxString& path, Project::CProject*,
                                          std::vector<CAnalyzedStroke>& strokes) {
    CAudioFile file(path);
    const EImportResult format = CheckFormat(file);
    if (format != kImportSuccess)
        return format;
    if (file.GetFrameCnt() == 0)
        return NothingToAssign(file);
    if (m_settings.m_method == EImportMethod::Range)
        return AnalyzeRange(file, strokes);
    const EImportResult planned = PlanStrokes(file, path, strokes);
    // PlanStrokes answers success even if its analyses were stopped, so the cancel must be checked
    // here before the strokes are used.
    return IsCancelled() ? kImportCancelled : planned;
}

EImportResult CImporterAudio::PlanStrokes(CAudioFile& file, const wxString& path,
                                          std::vector<CAnalyzedStroke>& strokes) const {
    const EImportMethod method = m_settings.m_method;
    int key = 0;
    Project::EStrokeType type = Project::EStrokeType::kType0;
    if (m_settings.m_noteFromFileName && S_NameString2NoteNumber(m_settings.m_noteRegex, path, key, type)) {
        // The list may already hold strokes, so the key goes to the first one added here, and to
        // none if the analysis found nothing.
        const size_t first = strokes.size();
        Analyze(file, EImportMethod::WholeFile, strokes);
        if (strokes.size() > first)
            strokes[first].SetNote(key, kQualityFromName);
        Adjust(m_settings, file, strokes);
        return kImportSuccess;
    }
    if (method == EImportMethod::Auto || method == EImportMethod::ManualMulti) {
        float threshold = 0.0f;
        // The first pass runs with threshold 0 to obtain an estimate. If it finds anything, its
        // strokes are dropped and the second pass detects again with the estimated threshold.
        AnalyzeHyst(file, strokes, threshold);
        if (!strokes.empty()) {
            strokes.clear();
            AnalyzeHyst(file, strokes, threshold);
        }
        // With fewer regions the file counts as one sound: two regions under Auto fall through to
        // the whole file unless m_twoRegionsSuffice is set.
        const size_t needed = m_settings.m_twoRegionsSuffice || method == EImportMethod::ManualMulti ? 2 : 3;
        if (strokes.size() >= needed) {
            // Pitch is estimated before Adjust, on the start and stop as detected.
            if (m_settings.m_estimatePitch)
                UpdatePitchEstimate(strokes, 10);
            // The mark makes AddStroke use each stroke's own markers; without it each would take
            // in the whole file.
            for (CAnalyzedStroke& stroke : strokes)
                stroke.SetMultiFile(true);
            Adjust(m_settings, file, strokes);
            return kImportSuccess;
        }
    }
    // Drops the regions that were too few, so they do not stay beside the whole-file stroke.
    strokes.clear();
    Analyze(file, EImportMethod::WholeFile, strokes);
    if (m_settings.m_estimatePitch)
        UpdatePitchEstimate(strokes, 10);
    Adjust(m_settings, file, strokes);
    return kImportSuccess;
}

EImportResult CImporterAudio::AnalyzeRange(CAudioFile& file, std::vector<CAnalyzedStroke>& strokes) {
    const VAudio::SFrmRange& range = m_settings.m_range;
    // An empty range, or one reaching outside the file, has nothing to import.
    if (range.IsEmpty() || range.m_first < 0 || range.m_end > file.GetFrameCnt())
        return kImportParseError;
    CAnalyzedStroke stroke;
    stroke.SetFileName(file.GetFileName());
    stroke.SetBegin(range.m_first);
    stroke.SetStart(range.m_first);
    stroke.SetEnd(range.m_end);
    stroke.SetStop(range.m_end);
    int key = 0;
    float quality = 0.0f;
    // A range without a usable pitch is still planned; AddStroke then gives it the start key and a
    // warning.
    if (GetFilePitch(file, range, 0, key, quality))
        stroke.SetNote(key, quality);
    else
        stroke.SetPdFail(true);
    if (IsCancelled())
        return kImportCancelled;
    strokes.push_back(stroke);
    Adjust(m_settings, file, strokes);
    return kImportSuccess;
}

bool CImporterAudio::GetFilePitch(CAudioFile& file, const VAudio::SFrmRange& range, unsigned divisor,
                                  int& key, float& quality) const {
    const Algorithm::CEstimatePitchFile estimate(file, range.m_first, range.m_end, divisor, &m_read);
    const double pitch = estimate.GetPitch();
    // Dividing by log10(2) turns the logarithm into octaves, and rounding picks the nearest key:
    // 261.63 Hz is 9 semitones below 440 Hz, so 69 - 9 = 60.
    key = pitch > 0 ? static_cast<int>(std::round(12.0 * std::log10(pitch / 440.0) / 0.3010299956639812)) + 69
                    : 0;
    quality = estimate.GetQuality();
    return quality >= kMinPitchQuality && key >= Project::Limits::KbdLoNote() &&
           key <= Project::Limits::KbdHiNote();
}

bool CImporterAudio::UpdateStrokePitch(CAudioFile& file, CAnalyzedStroke& stroke, unsigned divisor) const {
    const VAudio::SFrmRange range{static_cast<int32_t>(stroke.GetStart()),
                                  static_cast<int32_t>(stroke.GetStop())};
    int key = 0;
    float quality = 0.0f;
    const bool found = GetFilePitch(file, range, divisor, key, quality);
    if (found)
        stroke.SetNote(key, quality);
    // Written on success too, so a retry that finds the pitch clears the failure left by the try
    // before it.
    stroke.SetPdFail(!found);
    return found;
}

void CImporterAudio::UpdatePitchEstimate(std::vector<CAnalyzedStroke>& strokes, int retries) const {
    // Ten retries give a step of 9, so after the first try with divisor 0 come 90, 81 and so on
    // down to 9, ending at the first success. The test for retries <= 0 also keeps -1 from
    // dividing by zero.
    const int step = retries <= 0 ? 100 : 100 / (retries + 1);
    for (CAnalyzedStroke& stroke : strokes) {
        CAudioFile file(stroke.GetFileName());
        // A stroke whose file does not open is passed over with its note and failure mark
        // unchanged.
        if (!file.IsOk())
            continue;
        if (UpdateStrokePitch(file, stroke, 0))
            continue;
        for (int retry = retries; retry > 0 && !IsCancelled(); --retry)
            if (UpdateStrokePitch(file, stroke, static_cast<unsigned>(step * retry)))
                break;
    }
}
