#pragma once

#include "app/audio/Types.h"
#include "app/project/Stroke.h"

#include <wx/string.h>

// Result of an import step; the pages show its text after "Import Failed: ".
enum EImportResult : int {
    kImportSuccess = 0,
    kImportFileNotFound = 1,
    kImportUnableToAccessDir = 2,
    kImportUnableToAccessFile = 3,
    kImportDirIsEmpty = 4,
    kImportFormatUnknown = 5,
    kImportParseError = 6,
    kImportDuplicateZone = 7,
    kImportInvalidZone = 8,
    kImportUnknownError = 9,
    kImportCancelled = 10,
    kImportSampleTooLarge = 11,
    kImportUnknownError2 = 12,
};

// The text of a result code; any other value gives "Unknown error".
wxString S_GetErrorString(EImportResult result);

// Which importer handles a file.
enum class EFileType : int {
    Audio = 0,
    RUMB = 1,
    Sect = 2,
    Detect = 3,
    Unknown = 4,
};

// How files become strokes.
enum class EImportMethod : int {
    MediaOnly = 0,
    WholeFile = 1,
    Range = 2,
    Regions = 3,
    Auto = 4,
    ManualSingle = 5,
    ManualMulti = 6,
};

// A stroke sounds at most this long: the instrument's limit. An import cuts longer sounds.
inline constexpr double kMaxStrokeSeconds = 60.0;

// Special values of the interval between the keys of successive strokes.
inline constexpr int kIntervalWhiteKeys = 23;
inline constexpr int kIntervalBlackKeys = 24;

// Everything that describes one import; copied by value into every importer.
struct SImportSettings {
    SImportSettings();

    bool m_noteFromFileName = false;
    // 1: the key is a trailing number of the file name; otherwise a note name found by m_noteRegex.
    int m_fileNameNoteMode = 2;
    EFileType m_fileType = EFileType::Detect;
    EImportMethod m_method = EImportMethod::MediaOnly;
    // 1: regions tile the file; otherwise each ends half a second after its stop.
    int m_endMode = 0;
    // Set: a stroke goes to the zone of its key; clear: to the nearest zone with room.
    bool m_multiStroke;
    int m_noteStart = 24;
    int m_noteInterval = 1;
    int m_thresholdDb = -45;
    int m_loopLengthPercent = 25;
    int m_mediaFileId = -1;
    Project::EStrokeType m_defaultStrokeType = Project::EStrokeType::kType0;
    wxString m_noteRegex = "[-| |_][A-Ha-h][b#]?[0-8][UDR]?";
    bool m_enableLoop = true;
    int32_t m_noMargins = 0;
    bool m_estimatePitch = false;
    bool m_twoRegionsSuffice = false;
    VAudio::SFrmRange m_range;
};

// The results of several strokes or files as one answer: Success only when
// none failed, otherwise the latest failure, so that an import that dropped
// strokes never reports plain success.
class CImportOutcome {
public:
    void Add(EImportResult result) {
        if (result != kImportSuccess)
            m_failure = result;
    }
    EImportResult Get() const { return m_failure; }

private:
    EImportResult m_failure = kImportSuccess;
};
