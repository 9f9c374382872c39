#pragma once

#include "app/project/FileResult.h"
#include "app/project/ParamIds.h"
#include "app/project/ParamObject.h"

#include <wx/string.h>

#include <cstdint>

namespace Project {

class CProjectFile;

template <> struct SParamTable<EParamMedia> {
    static constexpr const char* kName = "audio_file";
    static constexpr uint32_t kCount = 4;
    static const SAttribute s_attr[kCount];
};

// The project's record of one audio file from which strokes are cut: its
// identifier, full path, sample rate and whether it takes part. In memory the
// path is absolute; the project file stores it relative to the current
// working folder, which the project manager sets to the project file's folder.
class CMediaFile : public TplParamObject<CMediaFile, EParamMedia> {
public:
    CMediaFile() = default;
    CMediaFile(const wxString& path, int32_t sampleRate);
    // Takes the sample rate from the audio file when it can be opened.
    explicit CMediaFile(const wxString& path);

    // Marks the media file changed even when the identifier stays the same.
    void SetId(int32_t id);
    int32_t GetId() const { return Get(EParamMedia::m_id).ToInt(); }

    const wxString& GetFullName() const { return Get(EParamMedia::m_fullName).GetText(); }
    // A new path forgets the old rate and takes the new file's.
    void SetFullName(const wxString& path);
    // The file name with its extension; "Name Unknown" without a path.
    wxString GetName() const;

    // The rate in Hz; -1 when none could be obtained from the audio file.
    int32_t GetSampleRate() const;
    // Stores the audio file's rate when the file exists and opens.
    void ObtainSampleRate() const;

    uint64_t GetSize() const { return 0; }
    wxString GetFormattedSizeString() const { return "0 KB"; }

    // The "audio_file" block.
    EFileResult WriteTo(CProjectFile& file) const;
    EFileResult ReadFrom(CProjectFile& file);
    // The lines of the "map_audiofile" block; reading starts after its "m_id",
    // which the caller read to find this media file.
    EFileResult WriteTo_Map(CProjectFile& file) const;
    EFileResult ReadFrom_Map(CProjectFile& file);
};

} // namespace Project
