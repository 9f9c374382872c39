/*
 * Turns audio files into strokes of the project along one of two paths. The automatic, manual and
 * range methods first analyse files into planned strokes, whose keys may be reassigned, and
 * ImportAddToProject then places them and hands back the ones it added. The other methods give
 * each file to an importer of its own. ImportFiles and ImportRangeFromFile open both the import
 * report and the project access; the access ends with the import, before the report speaks. The
 * importers created here all get the settings and the borrowed progress sink.
 */
#include "app/import/AudioFileImporter.h"

#include "app/audiofile/AudioFile.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/import/ImportMessages.h"
#include "app/import/ImportReport.h"
#include "app/project/EditorLimits.h"
#include "app/project/NoteNames.h"
#include "app/project/Project.h"
#include "lib/foundation/filesystem/FileCollection.h"
#include "lib/foundation/riff/Parser.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

// A detected pitch has a quality of 0 to 1, so 2.0 puts a stroke ahead of it when
// ImportAddToProject sorts the strokes that still need a key.
constexpr float kQualityFromInterval = 2.0f;
constexpr float kQualityMoved = 1.0f;
// The bottom of that order: a stroke whose key was raised, if refused there, gets a free key after
// the strokes of better quality.
constexpr float kQualityRaised = 0.0f;

// The distance between the outermost keys, not their count: keys 21 to 108 would give 87, though
// they are 88 keys.
int KeyboardKeys() {
    return Project::Limits::KbdHiNote() - Project::Limits::KbdLoNote();
}

// Runs an import inside a report of its own, said as it ends, or inside the report of the
// import it is part of.
template <class F> EImportResult Reported(const Project::CProject* project, F&& import) {
    // Must exist before the import runs, since the importers' messages look for the open report,
    // and must outlive it, since Say compares the project's strokes with those found here.
    CImportReport report(project);
    const EImportResult result = import();
    // A cancelled import says no more than its result.
    if (result != kImportCancelled)
        report.Say();
    return result;
}

} // namespace

CAudioFileImporter::CAudioFileImporter(const SImportSettings& settings, IImportProgress* progress)
    : m_settings(settings), m_progress(progress) {}

// The caller owns the importer and wraps it in a unique_ptr.
CImporter* CAudioFileImporter::NewAudioImporter() const {
    CImporter* importer = CImporterFactory::CreateImporter(EFileType::Audio);
    importer->SetDefaults(m_settings);
    importer->SetProgressInterface(m_progress);
    return importer;
}

// Searches the subfolders too and keeps only files with an extension CAudioFile supports.
EImportResult CAudioFileImporter::ImportDir(const wxString& folder, Project::CProject* project) {
    Quarn::FileSystem::CFileCollection files;
    files.AddFolder(Quarn::FileSystem::CFolder(folder),
                    Quarn::FileSystem::CFileCollection::ESubFolderSearch_All);
    wxArrayString paths;
    files.GetFileNames(CAudioFile::S_GetSupportedExts(), paths);
    return ImportFiles(paths, project);
}

EImportResult CAudioFileImporter::ImportFiles(const wxArrayString& chosen, Project::CProject* project) {
    return Reported(project, [&] { return ImportChosen(chosen, project); });
}

// The manual and automatic methods return from the switch; what falls through is imported file by
// file.
EImportResult CAudioFileImporter::ImportChosen(const wxArrayString& chosen, Project::CProject* project) {
    m_progress->SetProgress(0);
    wxArrayString paths = chosen;
    // Room for a full set of strokes on each key, both outermost keys included. With 4 strokes per
    // zone and keys 21 to 108 that would be 4 * (87 + 1) = 352 files; the first 352 are kept.
    const size_t limit = static_cast<size_t>(Project::Limits::MaxStrokesPerZone() * (KeyboardKeys() + 1));
    if (paths.size() > limit) {
        paths.RemoveAt(limit, paths.size() - limit);
        Quarn::AppLoops()
            .Dialogs(nullptr)
            .MessageBox(
                wxString::Format("Maximum number of input files is %d.\nThe exceeding files will be ignored.",
                                 static_cast<int>(limit)),
                "Max number of input files", wxOK | wxICON_INFORMATION)
            .value_or(Quarn::SafeAnswer(wxOK | wxICON_INFORMATION));
    }
    // Opened after the box above, so the project is not held while the user reads it.
    Project::CScopedAccess access(*project);
    switch (m_settings.m_method) {
    case EImportMethod::ManualMulti: {
        if (paths.empty())
            return kImportSuccess;
        // This method takes one file; further paths are ignored.
        const EImportResult result = ManualMultiImport(paths[0], project);
        if (result != kImportSuccess)
            RepairFocus(project);
        return result;
    }
    case EImportMethod::ManualSingle:
        return ManualSingleImport(paths, project);
    case EImportMethod::Auto:
        return AutoImport(paths, project);
    default:
        break;
    }
    // The question of equal keys matters only where a key takes one stroke and strokes are placed
    // at all.
    if (!m_settings.m_multiStroke && m_settings.m_method != EImportMethod::MediaOnly)
        WarnIfSeveralFilesHaveSameKey(paths);
    CImportOutcome outcome;
    const size_t count = paths.size();
    for (size_t i = 0; i < count; ++i) {
        const EImportResult result = ImportFile(paths[i], project);
        if (result == kImportCancelled)
            return kImportCancelled;
        // A refused file does not stop the loop; its result is gathered and the next file follows.
        outcome.Add(result);
        // The sink answers false to cancel. The casts keep the division from being an integer one:
        // after the second of 4 files it gives 50, not 0. This loop reports no progress for a file
        // that was not imported.
        if (result == kImportSuccess && !m_progress->SetProgress(static_cast<int>(
                                            static_cast<float>(i + 1) / static_cast<float>(count) * 100.0f)))
            return kImportCancelled;
    }
    if (outcome.Get() != kImportSuccess)
        RepairFocus(project);
    return outcome.Get();
}

// A file type fixed in the settings skips the detection, and with it the header check and message
// of GetFileType.
EImportResult CAudioFileImporter::ImportFile(const wxString& path, Project::CProject* project) {
    const EFileType type =
        m_settings.m_fileType == EFileType::Detect ? GetFileType(path) : m_settings.m_fileType;
    std::unique_ptr<CImporter> importer(CImporterFactory::CreateImporter(type));
    // No importer exists for the type, as can happen when detection gave Unknown.
    if (!importer)
        return kImportFormatUnknown;
    importer->SetDefaults(m_settings);
    importer->SetProgressInterface(m_progress);
    return importer->ImportFile(path, project);
}

EImportResult CAudioFileImporter::ImportRangeFromFile(const wxString& path, Project::CProject* project) {
    return Reported(project, [&] {
        Project::CScopedAccess access(*project);
        // The method is changed in a copy, so later imports by this object keep their own.
        SImportSettings settings = m_settings;
        settings.m_method = EImportMethod::Range;
        std::unique_ptr<CImporter> importer(CImporterFactory::CreateImporter(EFileType::Audio));
        importer->SetDefaults(settings);
        importer->SetProgressInterface(m_progress);
        std::vector<CAnalyzedStroke> strokes;
        const EImportResult analysis = importer->AnalyzeFile(path, project, strokes);
        if (analysis != kImportSuccess)
            return analysis;
        return ImportAddToProject(project, *importer, strokes);
    });
}

// Only a cancel ends the analysis early; after any other result the next file is still analysed.
// Strokes are gathered in the order of the paths, which decides their keys when byInterval is set.
EImportResult CAudioFileImporter::AnalyzeAndAdd(const wxArrayString& paths, Project::CProject* project,
                                                bool byInterval) {
    std::unique_ptr<CImporter> importer(NewAudioImporter());
    std::vector<CAnalyzedStroke> strokes;
    for (const wxString& path : paths) {
        std::vector<CAnalyzedStroke> planned;
        // Cancelled, nothing of the files is added.
        if (importer->AnalyzeFile(path, project, planned) == kImportCancelled)
            return kImportCancelled;
        strokes.insert(strokes.end(), planned.begin(), planned.end());
    }
    // Interval keys replace whatever keys the analysis found. Otherwise the first stroke's
    // multi-file flag decides for the whole list.
    if (byInterval)
        UpdateIntervalStrokes(strokes);
    else if (!strokes.empty() && strokes.front().IsMultiFile())
        ArrangeMultiStrokeImport(strokes);
    const EImportResult result = ImportAddToProject(project, *importer, strokes);
    FocusFirst(project, strokes);
    return result;
}

EImportResult CAudioFileImporter::AutoImport(const wxArrayString& paths, Project::CProject* project) {
    return AnalyzeAndAdd(paths, project, false);
}

EImportResult CAudioFileImporter::ManualSingleImport(const wxArrayString& paths, Project::CProject* project) {
    return AnalyzeAndAdd(paths, project, true);
}

// Unlike AnalyzeAndAdd, this gives up on any analysis result but success, since there is no other
// file to go on with.
EImportResult CAudioFileImporter::ManualMultiImport(const wxString& path, Project::CProject* project) {
    std::unique_ptr<CImporter> importer(NewAudioImporter());
    std::vector<CAnalyzedStroke> strokes;
    const EImportResult analysis = importer->AnalyzeFile(path, project, strokes);
    if (analysis != kImportSuccess)
        return analysis;
    // Keys come first: ArrangeMultiStrokeImport raises only strokes that already have one.
    UpdateIntervalStrokes(strokes);
    ArrangeMultiStrokeImport(strokes);
    const EImportResult result = ImportAddToProject(project, *importer, strokes);
    FocusFirst(project, strokes);
    return result;
}

// Works in two passes. Strokes with a key are tried on it first, so a stroke without one cannot
// take a key that another asks for. The refused and the keyless then share the free keys. Only the
// second pass counts towards the result, so a stroke that was refused once and then found a place
// does not spoil it.
EImportResult CAudioFileImporter::ImportAddToProject(Project::CProject* project, CImporter& importer,
                                                     std::vector<CAnalyzedStroke>& strokes) {
    CImportOutcome outcome;
    std::vector<CAnalyzedStroke> added;
    std::vector<CAnalyzedStroke> toPlace;
    for (CAnalyzedStroke& stroke : strokes) {
        if (!stroke.IsNoteDetected()) {
            toPlace.push_back(stroke);
            continue;
        }
        const EImportResult result = importer.ImportStroke(stroke, project);
        if (result == kImportSuccess) {
            added.push_back(stroke);
            continue;
        }
        // It gets a second chance on a free key.
        if (result == kImportDuplicateZone)
            stroke.SetCollision(true);
        toPlace.push_back(stroke);
    }
    std::sort(toPlace.begin(), toPlace.end(), CAnalyzedStroke::S_Greater);
    for (CAnalyzedStroke& stroke : toPlace) {
        const int from = stroke.IsNoteDetected() ? stroke.GetNote() : m_settings.m_noteStart;
        // Downward is tried only when nothing is free upward, so from key 60 a free key 65 wins
        // over a free key 59.
        int target = project->GetNextFreeZone(from, Project::CProject::kUp, true);
        if (target == -1)
            target = project->GetNextFreeZone(from, Project::CProject::kDown, true);
        if (target == -1) {
            outcome.Add(kImportInvalidZone);
            continue;
        }
        // Set before the import, which reads the key from the stroke. The sort is over by now, so
        // the new quality no longer affects the order.
        stroke.SetNote(target, kQualityMoved);
        const EImportResult result = importer.ImportStroke(stroke, project);
        outcome.Add(result);
        if (result == kImportSuccess)
            added.push_back(stroke);
    }
    // FocusFirst relies on this order: the front stroke has the lowest key.
    std::sort(added.begin(), added.end(), CAnalyzedStroke::S_NoteLower);
    strokes = std::move(added);
    return outcome.Get();
}

// Start key 60 with interval 2 gives 60, 62, 64. With white keys, a start at 61 moves to 62 and
// goes on to 64. The key is not limited here; a stroke refused for its key gets another in
// ImportAddToProject.
void CAudioFileImporter::UpdateIntervalStrokes(std::vector<CAnalyzedStroke>& strokes) const {
    const int interval = m_settings.m_noteInterval;
    int key = m_settings.m_noteStart;
    // A start key of the wrong colour is moved before the first stroke uses it; one that fits is
    // used as it is.
    if (interval == kIntervalWhiteKeys && !Utilities::IsNoteWhite(key))
        key = Utilities::GetNextWhiteKey(key);
    else if (interval == kIntervalBlackKeys && Utilities::IsNoteWhite(key))
        key = Utilities::GetNextBlackKey(key);
    for (CAnalyzedStroke& stroke : strokes) {
        stroke.SetNote(key, kQualityFromInterval);
        key = interval == kIntervalWhiteKeys   ? Utilities::GetNextWhiteKey(key)
              : interval == kIntervalBlackKeys ? Utilities::GetNextBlackKey(key)
                                               : key + interval;
    }
}

// Strokes past the limit are dropped from the end of the list, so its order decides which stay.
// With a lowest key of 21, a stroke on 18 moves to 21; strokes without a key stay without one.
void CAudioFileImporter::ArrangeMultiStrokeImport(std::vector<CAnalyzedStroke>& strokes) {
    const size_t limit = static_cast<size_t>(Project::Limits::MaxStrokesPerZone() * KeyboardKeys());
    if (strokes.size() > limit)
        strokes.resize(limit);
    const int lowest = Project::Limits::KbdLoNote();
    for (CAnalyzedStroke& stroke : strokes)
        if (stroke.IsNoteDetected() && stroke.GetNote() < lowest)
            stroke.SetNote(lowest, kQualityRaised);
}

// Only tells the user; the list of paths is left as it is. Keys 60, 60 and 64 give one entry, for
// key 60 with 2 files.
void CAudioFileImporter::WarnIfSeveralFilesHaveSameKey(const wxArrayString& paths) const {
    if (paths.size() < 2)
        return;
    std::unique_ptr<CImporter> importer(NewAudioImporter());
    std::map<int, int> counts;
    for (const wxString& path : paths) {
        int key = 0;
        Project::EStrokeType type = Project::EStrokeType::kType0;
        // Files that name no key, or one outside the MIDI range 0 to 127, are not counted.
        if (importer->GetNoteAndType(path, key, type) && key >= 0 && key <= 127)
            ++counts[key];
    }
    wxString text;
    // The map yields the keys in ascending order, so the message lists them from low to high.
    for (const auto& [key, count] : counts)
        if (count > 1)
            text += wxString::Format("%s%s (%d files)", text.empty() ? "" : ", ", Utilities::GetNoteName(key),
                                     count);
    if (text.empty())
        return;
    Quarn::AppLoops()
        .Dialogs(nullptr)
        .MessageBox(wxString::Format(
                        "Input file duplicates was found for zone: %s.\n\nSamples will not be added from the "
                        "duplicates.",
                        text),
                    "Input file duplicates", wxOK | wxICON_INFORMATION)
        .value_or(Quarn::SafeAnswer(wxOK | wxICON_INFORMATION));
    // Closing the box gave the user input back; an import keeps it blocked.
    if (CApp* app = CApp::S_Get(); app && !app->IsUserInputEnabled())
        app->EnableUserInput(false);
}

// An unsupported extension is turned down without a message here; a supported one whose content
// does not fit is reported.
EFileType CAudioFileImporter::GetFileType(const wxString& path) {
    if (!CAudioFile::S_IsExtSupported(wxFileName(path).GetExt()))
        return EFileType::Unknown;
    Quarn::RIFF::TplFile<Quarn::RIFF::CForm> container(path);
    const Quarn::RIFF::CForm* root = container.GetRoot();
    // The container must begin with a complete RIFF or FORM header, the two forms that WAV and
    // AIFF files use. The null test has to come first.
    if (!root || !root->IsHeaderComplete() ||
        (root->GetChunkId() != Quarn::RIFF::CChunk::kIdRIFF &&
         root->GetChunkId() != Quarn::RIFF::CChunk::kIdFORM)) {
        ImportMessages::UnableToOpen(path);
        return EFileType::Unknown;
    }
    return EFileType::Audio;
}

// Expects strokes sorted by key, as ImportAddToProject leaves them; with none added the focus
// stays where it was.
void CAudioFileImporter::FocusFirst(Project::CProject* project, const std::vector<CAnalyzedStroke>& added) {
    if (!added.empty())
        project->Focus_SetNote(added.front().GetNote(), Project::EMultiSel::kSingle);
}

// Called after an import that did not fully succeed, and moves the focus only if it is no longer
// valid.
void CAudioFileImporter::RepairFocus(Project::CProject* project) {
    if (!project->Focus_IsValid())
        project->Focus_Zone_SetFirst();
}
