#pragma once

#include "app/import/Importer.h"

#include <wx/arrstr.h>

// The import driver: turns the chosen audio files, or a folder of them, into
// strokes of the project. It limits the number of files, warns about files
// that name the same key, picks the importer of each file, orders planned
// strokes, moves strokes whose key is taken to the nearest free key and
// focuses the first key that received a stroke. The whole import is one
// change transaction of the project. What an import of files or of a range
// refused and changed is said once as it ends (CImportReport), or as part of
// the report its caller opened. Main thread only.
class CAudioFileImporter {
public:
    // The sink is borrowed and may not be null.
    CAudioFileImporter(const SImportSettings& settings, IImportProgress* progress);

    EImportResult ImportDir(const wxString& folder, Project::CProject* project);
    EImportResult ImportFiles(const wxArrayString& paths, Project::CProject* project);
    EImportResult ImportFile(const wxString& path, Project::CProject* project);
    EImportResult ImportRangeFromFile(const wxString& path, Project::CProject* project);

    EImportResult AutoImport(const wxArrayString& paths, Project::CProject* project);
    EImportResult ManualSingleImport(const wxArrayString& paths, Project::CProject* project);
    EImportResult ManualMultiImport(const wxString& path, Project::CProject* project);

    // Adds planned strokes: those with a key first, the others on the nearest
    // empty keys, best quality first; the vector becomes the added strokes by key.
    EImportResult ImportAddToProject(Project::CProject* project, CImporter& importer,
                                     std::vector<CAnalyzedStroke>& strokes);
    // Keys from the start key stepping by the interval (or to the next white or black key).
    void UpdateIntervalStrokes(std::vector<CAnalyzedStroke>& strokes) const;
    // At most as many strokes as the keyboard takes; keys below it raised to its lowest key.
    static void ArrangeMultiStrokeImport(std::vector<CAnalyzedStroke>& strokes);
    void WarnIfSeveralFilesHaveSameKey(const wxArrayString& paths) const;
    static EFileType GetFileType(const wxString& path);

private:
    // ImportFiles inside its report.
    EImportResult ImportChosen(const wxArrayString& chosen, Project::CProject* project);
    // Analyses every file with one audio importer, then places the planned strokes.
    EImportResult AnalyzeAndAdd(const wxArrayString& paths, Project::CProject* project, bool byInterval);
    // Focuses the key of the first added stroke.
    static void FocusFirst(Project::CProject* project, const std::vector<CAnalyzedStroke>& added);
    static void RepairFocus(Project::CProject* project);
    CImporter* NewAudioImporter() const;

    SImportSettings m_settings;
    IImportProgress* m_progress;
};
