#pragma once

#include "app/import/Importer.h"

// The importer of WAV files that carry stroke records in "sect" chunks: one
// stroke per record, on the key the file name gives, without analysing the
// audio. Importing a file again replaces the strokes made from it before.
class CImporterSECT : public CImporter {
public:
    EImportResult ImportFile(const wxString& path, Project::CProject* project) override;
    EImportResult ImportStroke(const CAnalyzedStroke&, Project::CProject*) override { return kImportSuccess; }
    EImportResult AnalyzeFile(const wxString&, Project::CProject*, std::vector<CAnalyzedStroke>&) override {
        return kImportSuccess;
    }
    EFileType GetType() const override { return EFileType::Sect; }
    wxString GetTypeString() const override { return "SECT"; }
};
