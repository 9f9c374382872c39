// The checks and repairs every opened project goes through: missing audio
// files found again or dropped, thumbnails and renderings made ahead, sample positions
// checked and repaired, one enabled take per zone, and the high-cut filter of
// some old projects.
#include "app/projectmanager/ProjectManager.h"

#include "app/audio/StrokeCache.h"
#include "app/audio/ThumbCache.h"
#include "app/audiofile/AudioFile.h"
#include "app/core/DialogService.h"
#include "app/project/Project.h"
#include "app/project/ScopedStrokeEdit.h"
#include "app/project/ValidateTakes.h"
#include "app/projectmanager/ProjectHost.h"
#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

using Project::EParamStroke;
using Project::SValue;

namespace {

// The secondary start must lie at least this many samples after the start.
constexpr double kMinStartDistance = 92.0;

// Relative paths and dot segments are resolved for this check only; the path stored in the media
// file stays as it is.
bool DoesMediaExist(const Project::CMediaFile& media) {
    wxFileName name(media.GetFullName());
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return Quarn::FileSystem::Fix_DoesFileExist(name.GetFullPath());
}

// The first media file of the project whose audio file is missing, or null.
const Project::CMediaFile* FindMissingMedia(const Project::CProject& project) {
    for (auto media = project.Media_CBegin(); media != project.Media_CEnd(); ++media)
        if (!DoesMediaExist(**media))
            return *media;
    return nullptr;
}

// The sample positions of one stroke as read before any repair.
struct SPointers {
    // Takes all values at once, so that the checks and repairs of a stroke keep working on the
    // numbers it had, even after an edit has changed one of them.
    explicit SPointers(const Project::CStroke& stroke)
        : loopEnabled(stroke.Get(EParamStroke::m_loopEnabled).ToBool()),
          begin(Number(stroke, EParamStroke::m_begin)), start(Number(stroke, EParamStroke::m_start)),
          start2(Number(stroke, EParamStroke::m_startSecondary)),
          loopStart(Number(stroke, EParamStroke::m_loopStart)), stop(Number(stroke, EParamStroke::m_stop)),
          end(Number(stroke, EParamStroke::m_end)) {
        // The loop's end is not stored but derived from whichever length is in force: with a loop
        // start of 1000 and a short loop of 200 it is 1200, and the long length is ignored.
        const bool shortLoop = stroke.Get(EParamStroke::m_shortLoopEnabled).ToBool();
        loopEnd = loopStart + Number(stroke, shortLoop ? EParamStroke::m_loopLengthShort
                                                       : EParamStroke::m_loopLengthLong);
    }
    static double Number(const Project::CStroke& stroke, EParamStroke p) { return stroke.Get(p).GetNumber(); }

    bool loopEnabled;
    double begin, start, start2, loopStart, stop, end, loopEnd;
};

} // namespace

// Works in two passes: the first tries to find each missing file again, with the user's help, and
// the second removes from the project whatever is still missing.
void CProjectManager::VerifyAudioFilePaths(const CWeightedProgress& slice) {
    const int64_t count = m_project->Media_Cnt();
    wxString lastChosenDir;
    int64_t done = 0;
    for (auto media = m_project->MediaFile_Begin(); media != m_project->MediaFile_End(); ++media) {
        Project::CMediaFile& file = **media;
        if (!DoesMediaExist(file)) {
            // The folder of the user's last choice is tried before asking again, so a whole set of
            // moved files needs one dialog as long as the names are unchanged.
            const wxString candidate = lastChosenDir + wxFileName::GetPathSeparator() + file.GetName();
            if (!lastChosenDir.empty() && Quarn::FileSystem::Fix_DoesFileExist(candidate)) {
                file.SetFullName(candidate);
            } else {
                const wxArrayString chosen =
                    Quarn::AppLoops()
                        .Dialogs(m_host.GetTopWindow())
                        .ChooseFiles(
                            wxString::Format("Cannot find file %s, please select it..", file.GetName()),
                            wxFileName(file.GetFullName()).GetPath(), file.GetName(),
                            CAudioFile::S_GetExtWildcard(), wxFD_FILE_MUST_EXIST)
                        .value_or(wxArrayString());
                // Cancelling one dialog ends the asking for all files that follow, and those still
                // missing are then removed below.
                if (chosen.empty())
                    break;
                file.SetFullName(chosen[0]);
                lastChosenDir = wxFileName(chosen[0]).GetPath();
            }
        }
        slice.Set(done++, count);
    }

    int32_t removed = 0;
    // The search starts afresh after each removal, so no iterator is held across a change of the
    // media list.
    while (const Project::CMediaFile* missing = FindMissingMedia(*m_project)) {
        m_project->Media_Remove(missing->GetId());
        ++removed;
    }
    if (removed > 0)
        ShowMessage(wxString::Format("The %d missing files was removed from project.", removed),
                    "Missing files removed", wxOK | wxICON_INFORMATION);
}

void CProjectManager::AddAllFilesToCache(const CWeightedProgress& slice) {
    VAudio::CThumbCache* thumbs = VAudio::CThumbCache::S_Get();
    const int64_t count = m_project->Media_Cnt();
    int64_t done = 0;
    for (auto media = m_project->Media_CBegin(); media != m_project->Media_CEnd(); ++media) {
        // The result is not used: asking for the thumbnail is what gets it made ahead. Without a
        // cache the loop only moves the progress.
        if (thumbs)
            thumbs->Get(**media);
        slice.Set(++done, count);
    }
}

void CProjectManager::AddAllStrokesToCache(const CWeightedProgress& slice) {
    VAudio::CStrokeCache* cache = VAudio::CStrokeCache::S_Get();
    const int64_t count = m_project->Stroke_GetCnt();
    int64_t done = 0;
    for (auto zone = m_project->Zone_CBegin(); zone != m_project->Zone_CEnd(); ++zone)
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke) {
            // A stroke whose file id finds no media file has no audio to render. It is passed over
            // but still counts in the progress.
            if (cache && m_project->Media_Get((*stroke)->Get(EParamStroke::m_fileID).ToInt()))
                cache->GetAudioStroke(**stroke);
            slice.Set(++done, count);
        }
}

// Checks every stroke's positions and repairs two kinds of fault: a loop that ends after the stop,
// and a secondary start outside its range. A begin after the start, or a position past the end,
// has no repair of its own and is only reported.
void CProjectManager::VerifySamplePointers(const CWeightedProgress& slice) {
    const int64_t count = m_project->Stroke_GetCnt();
    int64_t done = 0;
    int32_t failures = 0;
    // The warning follows the last stroke that failed: it is due when that one got no repair.
    bool warningDue = false;
    wxString report;
    // Ids first: a repair may re-sort the zone being walked.
    std::vector<std::pair<int32_t, int32_t>> strokes; // stroke id, root key
    for (auto zone = m_project->Zone_CBegin(); zone != m_project->Zone_CEnd(); ++zone)
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke)
            strokes.emplace_back((*stroke)->GetId(), (*zone)->Get(Project::EParamZone::m_rootKey).ToInt());

    for (const auto& [id, rootKey] : strokes) {
        // Looked up again by id, since an earlier repair may have changed the zones; an id that no
        // longer finds a stroke is skipped.
        Project::CStroke* stroke = m_project->Stroke_GetX(id);
        if (!stroke)
            continue;
        const SPointers p(*stroke);
        // Example: begin 0, start 100, secondary start 150, loop start 1000, loop end 1200, stop
        // 1100, end 2000. The second check fails as 1200 > 1100, and the third as 100 > 150 - 92 =
        // 58. With the loop on, the last check compares the loop end with the end, otherwise the
        // stop.
        const struct {
            bool fails;
            const char* text;
        } checks[] = {
            {p.begin > p.start, "begin > start"},
            {p.loopEnd > p.stop, "loopStop > stop"},
            {p.start > p.start2 - kMinStartDistance, "start > start2"},
            {p.start2 > p.loopStart, "start2 > loopBegin"},
            {p.loopEnabled ? p.loopEnd > p.end : p.stop > p.end,
             p.loopEnabled ? "loopBegin + len > end" : "stop > end"},
        };
        const char* failedText = nullptr;
        for (const auto& check : checks)
            if (check.fails) {
                // Counts failed checks, not strokes, over the whole project; the text kept is that
                // of the stroke's last failed check. The example above adds 2 and keeps "start >
                // start2".
                ++failures;
                failedText = check.text;
            }
        if (failedText) {
            report = wxString::Format("%s - root key %d  [tot:%d]", failedText, rootKey, failures);
            bool repaired = false;
            {
                // The edit object lives only for this block, and both repairs of a stroke go
                // through it.
                Project::CScopedStrokeEdit edit(*m_project, *stroke);
                // The stop moves to the loop's end only when that lies before the end of the
                // sample, so the repair cannot push the stop past it. In the example the stop
                // becomes 1200.
                if (p.loopEnd > p.stop && p.loopEnd < p.end) {
                    edit.Set(EParamStroke::m_stop,
                             SValue(stroke->Get(EParamStroke::m_stop).GetType(), p.loopEnd));
                    repaired = true;
                }
                if (p.start > p.start2 - kMinStartDistance || p.start2 > p.loopStart) {
                    // The secondary start goes midway between start and loop start: (100 + 1000) /
                    // 2 = 550. The sum is done in double, and the value is then given the type the
                    // parameter already has.
                    edit.Set(EParamStroke::m_startSecondary,
                             SValue(stroke->Get(EParamStroke::m_startSecondary).GetType(),
                                    (p.start + p.loopStart) / 2.0));
                    repaired = true;
                }
            }
            warningDue = !repaired;
        }
        slice.Set(++done, count);
    }
    if (warningDue)
        ShowMessage(wxString::Format("Found Bad Sample Pointers in Project [%s]", report),
                    "Document structure warning", wxOK | wxICON_ERROR);
}

void CProjectManager::VerifyVelocityLevels(const CWeightedProgress& slice) {
    // The constructor does all the work, so the temporary object is not kept and the progress goes
    // to full in one step.
    Algorithm::CValidateTakes(*m_project, Algorithm::CValidateTakes::EMode::kRemoveExtra);
    slice.Set(1, 1);
}

void CProjectManager::VerifyHighZoneEQ() {
    const wxString name = m_project->GetName();
    // Searched from the end of the name. A last '2' at index length - 11 has ten characters after
    // it, as in "Piano 2x.vsmpproj", where 17 - 11 = 6; such a project gets the filter.
    const int lastTwo = name.Find('2', true);
    if (lastTwo != static_cast<int>(name.length()) - 11)
        return;
    // Root key 108 is included and 107 is not. The zones are gathered first and changed
    // afterwards, so the walk over the zones is finished before the first edit.
    std::vector<const Project::CZone*> high;
    for (auto zone = m_project->Zone_CBegin(); zone != m_project->Zone_CEnd(); ++zone)
        if ((*zone)->Get(Project::EParamZone::m_rootKey).ToInt() >= 108)
            high.push_back(*zone);
    for (const Project::CZone* zone : high) {
        // Both settings are overwritten whatever they held before: the filter is switched on and
        // its frequency becomes 10000, in the parameter's own type.
        m_project->Zone_Set(*zone, Project::EParamZone::m_eqHiCutEnable, SValue(true));
        m_project->Zone_Set(*zone, Project::EParamZone::m_eqHiCutFreq,
                            SValue(zone->Get(Project::EParamZone::m_eqHiCutFreq).GetType(), 10000.0));
    }
}
