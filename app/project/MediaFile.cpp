/*
 * Keeps one audio file's record as parameter values and moves it to and from the project file.
 * Setting a path also looks into the audio file for its rate, and a rate of -1 means not known
 * yet, so a later query tries again. Paths become relative on writing and absolute on reading,
 * both against the working folder of that moment. The readers take the lines in the order in which
 * the writers put them out.
 */
#include "app/project/MediaFile.h"

#include "app/audiofile/AudioFile.h"
#include "app/project/FileBlock.h"
#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/filename.h>

namespace Project {

namespace {

// The path as the project file stores it: relative to the current working folder.
wxString RelativePath(const wxString& fullName) {
    wxFileName name(fullName);
    // Without an argument the base is the current working folder: with /a as that folder,
    // /a/b/x.wav is stored as b/x.wav.
    name.MakeRelativeTo();
    return name.GetFullPath(wxPATH_UNIX);
}

// A stored path made absolute again: slashes only, "." and ".." resolved, a
// leading "~" expanded, relative to the current working folder.
wxString AbsolutePath(wxString stored) {
    // An empty path stands for no file and has to stay empty; made absolute, it would turn into
    // the working folder.
    if (stored.empty())
        return stored;
    // This has to come before parsing, because the Unix format splits a path at slashes only.
    stored.Replace("\\", "/");
    wxFileName name(stored, wxPATH_UNIX);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    return name.GetFullPath();
}

} // namespace

// The -1 default of the rate is the mark that GetSampleRate tests for.
const SAttribute SParamTable<EParamMedia>::s_attr[SParamTable<EParamMedia>::kCount] = {
    SAttribute::S_Row<int32_t>(0, "m_id", SAttribute::kIntMin, SAttribute::kIntMax, -1, 10, 54),
    SAttribute::S_String(1, "m_fullName", "default", 10, 54),
    SAttribute::S_Row<int32_t>(2, "m_sampleRate", SAttribute::kIntMin, SAttribute::kIntMax, -1, 10, 54),
    SAttribute::S_Bool(3, "m_isEnabled", true, 10, 54),
};

CMediaFile::CMediaFile(const wxString& path, int32_t sampleRate) {
    Set(EParamMedia::m_fullName, SValue(path));
    Set(EParamMedia::m_sampleRate, SValue(sampleRate));
}

CMediaFile::CMediaFile(const wxString& path) {
    Set(EParamMedia::m_fullName, SValue(path));
    // The path must be stored first, since the lookup takes it from the parameters.
    ObtainSampleRate();
}

void CMediaFile::SetId(int32_t id) {
    Modify_SetChanged(true);
    Set(EParamMedia::m_id, SValue(id));
}

void CMediaFile::SetFullName(const wxString& path) {
    Set(EParamMedia::m_fullName, SValue(path));
    // The lookup leaves the rate alone when the file is missing or does not open, so without this
    // reset the previous file's rate would remain.
    Set(EParamMedia::m_sampleRate, SValue(int32_t{-1}));
    ObtainSampleRate();
}

wxString CMediaFile::GetName() const {
    const wxString& fullName = GetFullName();
    return fullName.empty() ? wxString("Name Unknown") : wxFileName(fullName).GetFullName();
}

int32_t CMediaFile::GetSampleRate() const {
    // While the rate is -1 every call looks at the file again, so a file that turns up later is
    // still picked up.
    if (Get(EParamMedia::m_sampleRate).ToInt() == -1)
        ObtainSampleRate();
    return Get(EParamMedia::m_sampleRate).ToInt();
}

void CMediaFile::ObtainSampleRate() const {
    const wxString& path = GetFullName();
    if (!Quarn::FileSystem::Fix_DoesFileExist(path))
        return;
    CAudioFile audio(path);
    if (!audio.IsOk())
        return;
    // Learning the rate is part of looking at the file, also for a constant
    // media file: the rate is a cache of what the file says.
    const_cast<CMediaFile*>(this)->Set(EParamMedia::m_sampleRate,
                                       SValue(static_cast<int32_t>(audio.GetSampleRate())));
}

EFileResult CMediaFile::WriteTo(CProjectFile& file) const {
    return WriteBlock(file, "audio_file {", [&] {
        // The enabled flag is not part of this block; WriteTo_Map stores it.
        return Sequence(
            [&] { return file.WriteRow(m_params, static_cast<int32_t>(EParamMedia::m_id)); },
            [&] { return file.Write("m_fullName", RelativePath(GetFullName())); },
            [&] { return file.WriteRow(m_params, static_cast<int32_t>(EParamMedia::m_sampleRate)); },
            [&] { return CModifiable::WriteTo(file); });
    });
}

EFileResult CMediaFile::ReadFrom(CProjectFile& file) {
    wxString stored;
    return Sequence([&] { return file.Read("audio_file {"); },
                    [&] { return file.ReadRow(m_params, static_cast<int32_t>(EParamMedia::m_id)); },
                    [&] { return file.Read("m_fullName", stored); },
                    [&] {
                        // The step before fills the stored path, so the two must stay in this
                        // order. The value is set directly and not through SetFullName, which
                        // would open the audio file; the rate comes from the next line of the
                        // block.
                        Set(EParamMedia::m_fullName, SValue(AbsolutePath(stored)));
                        return EFileResult::kSuccess;
                    },
                    [&] { return file.ReadRow(m_params, static_cast<int32_t>(EParamMedia::m_sampleRate)); },
                    [&] { return CModifiable::ReadFrom(file); }, [&] { return file.Read("}"); });
}

EFileResult CMediaFile::WriteTo_Map(CProjectFile& file) const {
    return WriteBlock(file, "map_audiofile {", [&] {
        return Sequence(
            [&] { return file.WriteRow(m_params, static_cast<int32_t>(EParamMedia::m_id)); },
            [&] { return file.WriteRow(m_params, static_cast<int32_t>(EParamMedia::m_isEnabled)); },
            [&] { return CModifiable::WriteTo(file); });
    });
}

EFileResult CMediaFile::ReadFrom_Map(CProjectFile& file) {
    // The closing brace is not read here, so it is still ahead when this returns.
    return Sequence([&] { return file.ReadRow(m_params, static_cast<int32_t>(EParamMedia::m_isEnabled)); },
                    [&] { return CModifiable::ReadFrom(file); });
}

} // namespace Project
