#pragma once

#include "app/import/Importer.h"

class CAudioFile;

// The importer of WAV and AIFF files: checks the format, adds the file as a
// media file, finds the regions to use (the whole file, a range, or what the
// level analysis finds), estimates their pitch when asked and makes one
// stroke per region through the project.
class CImporterAudio : public CImporter {
public:
    // The parameters of one batch of strokes made by ImportFile.
    struct SAdd {
        int key = 0;
        Project::EStrokeType type = Project::EStrokeType::kType0;
        bool keyFromFileName = false;
        int mediaFileId = -1;
    };

    // The file opens and its rate, bit depth and channel count are supported;
    // shows why not otherwise.
    static bool CheckFileFormat(const wxString& path);
    // The same on an open file, with the message that says why it is refused: the one
    // format check of every importer.
    static EImportResult CheckFormat(CAudioFile& file);

    EImportResult ImportFile(const wxString& path, Project::CProject* project) override;
    EImportResult ImportStroke(const CAnalyzedStroke& stroke, Project::CProject* project) override {
        return AddStroke(stroke, project);
    }
    EImportResult AnalyzeFile(const wxString& path, Project::CProject* project,
                              std::vector<CAnalyzedStroke>& strokes) override;
    EFileType GetType() const override { return EFileType::Audio; }
    wxString GetTypeString() const override { return "WAV/AIFF"; }

    EImportResult Add(const SAdd& add, const std::vector<CAnalyzedStroke>& regions, CAudioFile& file,
                      Project::CProject* project);
    EImportResult AddStroke(const CAnalyzedStroke& stroke, Project::CProject* project);
    EImportResult AnalyzeRange(CAudioFile& file, std::vector<CAnalyzedStroke>& strokes);

    // The analyses below read through the importer's reads: once the user cancelled they stop
    // where they are (the level analyses answer kImportCancelled), and what they found is not to
    // be used.

    // Pitch of a region: the key (0 without a pitch) and quality; true when the
    // quality is at least 0.85 and the key lies on the editor's keyboard.
    bool GetFilePitch(CAudioFile& file, const VAudio::SFrmRange& range, unsigned divisor, int& key,
                      float& quality) const;
    bool UpdateStrokePitch(CAudioFile& file, CAnalyzedStroke& stroke, unsigned divisor) const;
    void UpdatePitchEstimate(std::vector<CAnalyzedStroke>& strokes, int retries) const;

    // Level analysis: the fixed-threshold detector on 12.5 ms blocks.
    EImportResult Analyze(CAudioFile& file, EImportMethod method,
                          std::vector<CAnalyzedStroke>& strokes) const;
    // The hysteresis detector on 50 ms blocks; a threshold of 0 asks for an
    // estimate, which is handed back.
    EImportResult AnalyzeHyst(CAudioFile& file, std::vector<CAnalyzedStroke>& strokes,
                              float& thresholdDb) const;
    // Pulls each region's stop back to just after its last frame above its quiet level.
    void AdjustStopFrame(CAudioFile& file, std::vector<CAnalyzedStroke>& strokes) const;
    // Pre-roll, begin and end of every region.
    static void Adjust(const SImportSettings& settings, CAudioFile& file,
                       std::vector<CAnalyzedStroke>& strokes);
    // The block peak: max(|smallest sample|, largest sample), both from 0.
    static int64_t GetBufferMaxMag(int frames, int channels, const int* samples);

private:
    // The strokes of a file that is neither a range nor empty: by the key its name gives, or the
    // sounds the level analysis finds, or the whole file.
    EImportResult PlanStrokes(CAudioFile& file, const wxString& path,
                              std::vector<CAnalyzedStroke>& strokes) const;
    // Tells the user that the file gave no stroke, and why: it holds no frames, or
    // nothing in it rises above the threshold; "Parse error".
    EImportResult NothingToAssign(CAudioFile& file) const;
    // The media file of the path: the project's, or a new one when the format passes.
    EImportResult MediaOfPath(const wxString& path, Project::CProject* project, int& mediaId) const;
    // A region made ready to become a stroke: the 60 second limit applied,
    // the loop placed and the peak read. A region the limit cut keeps its file and
    // the seconds it lasted, for the import to say so once the stroke is added.
    struct SPlanned {
        double begin = 0, start = 0, stop = 0, end = 0, loopStart = 0, loopLength = 0;
        float peak = 0.0f;
        double cutFromSeconds = 0;
        wxString fileName;
    };
    EImportResult PlanRegion(CAudioFile& file, const CAnalyzedStroke& region, bool wholeFile,
                             double loopStartLimit, SPlanned& planned) const;
    EImportResult AddPlanned(const SPlanned& planned, int mediaId, int key, Project::EStrokeType type,
                             bool fixedKey, Project::CProject* project, int32_t& strokeId) const;
};
