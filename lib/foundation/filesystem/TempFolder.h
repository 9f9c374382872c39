#pragma once

#include <wx/string.h>

#include <filesystem>

namespace Quarn::FileSystem {

// A uniquely named folder directly in the user's temporary folder, made atomically
// and readable by the user alone. It is removed when the object goes (life span of
// the object) or when the application exits (life span of the application). Only a
// folder this object made is ever removed. Its removal calls no toolkit function, so that
// a folder held to the program's end goes even after the toolkit has ended.
class CTempFolder {
public:
    enum ELifeSpan : int {
        ELifeSpan_Object = 0,
        ELifeSpan_App = 1,
    };

    explicit CTempFolder(ELifeSpan lifeSpan);
    virtual ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const wxString& GetDir() const { return m_path; }
    // Makes sure the folder exists, under a new name when its own cannot be had:
    // 0 on success, 1 when that failed too.
    int Create();
    // Removes the folder with everything in it: 1 when it existed and could not be removed.
    int Remove();
    // Removes the folder with everything in it and makes it again: 0, or 1 on failure.
    int Clear();
    // The folder of object life span stays when the object goes: what it holds could not be
    // kept elsewhere.
    void Keep() { m_kept = true; }

    // Whether the path lies in (or is) one of this run's temporary folders.
    static bool S_IsTempFolder(const wxString& path);

private:
    bool MakeUnique();
    void Forget();

    ELifeSpan m_lifeSpan;
    bool m_kept = false;
    wxString m_path;
    // The folder as the file system names it, and its canonical form in the run's list.
    std::filesystem::path m_folder;
    std::filesystem::path m_canonical;
};

} // namespace Quarn::FileSystem
