#pragma once

#include "app/analysis/LongRead.h"
#include "app/import/AnalyzedStroke.h"
#include "app/import/ImportTypes.h"

#include <vector>

namespace Project {
class CProject;
}

// The progress sink of an import, implemented by the page that starts it.
class IImportProgress {
public:
    // True to go on, false when the user has cancelled.
    virtual bool SetProgress(int percent) = 0;
    virtual void SetLabel(const wxString& text) = 0;
    // Asked again and again during a long step of one file, which leaves the percentage as it is:
    // the window may have its turn here. True to go on, false when the user has cancelled.
    virtual bool GoOn() { return true; }
    virtual ~IImportProgress() = default;
};

// Base of the importers that turn files into strokes of the project. An
// importer serves one operation of its caller: made by the factory, given
// settings and sink, used and deleted. Main thread only.
class CImporter {
public:
    virtual ~CImporter() = default;
    // Imports one file straight into the project according to the settings.
    virtual EImportResult ImportFile(const wxString& path, Project::CProject* project) = 0;
    // Adds one analysed stroke to the project.
    virtual EImportResult ImportStroke(const CAnalyzedStroke& stroke, Project::CProject* project) = 0;
    // Plans the strokes of one file without adding them (it may add the media file).
    virtual EImportResult AnalyzeFile(const wxString& path, Project::CProject* project,
                                      std::vector<CAnalyzedStroke>& strokes) = 0;
    virtual EFileType GetType() const = 0;
    virtual wxString GetTypeString() const = 0;

    void SetDefaults(const SImportSettings& settings) { m_settings = settings; }
    const SImportSettings& GetSettings() const { return m_settings; }
    void SetProgressInterface(IImportProgress* progress);
    // The sink's answer, or true without a sink.
    bool SetProgress(int percent);
    void SetLabel(const wxString& text);
    // The sink answered a long step's reads that the user cancelled: the import stops.
    bool IsCancelled() const { return m_read.Stopped(); }

    // The key and stroke type of a file: from its name when the settings ask
    // for it and the name gives one (true); otherwise the start key and the
    // default stroke type (false).
    bool GetNoteAndType(const wxString& path, int& key, Project::EStrokeType& type) const;

    // The note token nearest the end of the file name that the expression
    // finds gives the key; outputs untouched when there is none or the key
    // lies off the editor's keyboard.
    static bool S_NameString2NoteNumber(const wxString& regex, const wxString& path, int& key,
                                        Project::EStrokeType& type);
    // The decimal number at the end of the file name, when above 0, is the key (no range check).
    static bool S_NumberString2NoteNumber(const wxString& path, int& key, Project::EStrokeType& type);
    // Frames of one period of the key's fundamental at the rate (key 69 at 440 Hz).
    static double GetCycleFromNoteNumber(int key, double rate);

protected:
    SImportSettings m_settings;
    IImportProgress* m_progress = nullptr;
    // The reads of every step of the import, which ask the sink whether to go on: counted across
    // the steps, and stopped for all of them once cancelled. The analyses that read are const.
    mutable Algorithm::CLongRead m_read;
};

class CImporterFactory {
public:
    // A new importer owned by the caller, or null for a type no importer handles.
    static CImporter* CreateImporter(EFileType type);
};
