#pragma once

// The name rules between computer and instrument: the instrument's character set, the
// "#n" suffix that keeps same-named uploads apart on the computer, and names made
// unique within the instrument's 16 bytes.

#include <wx/string.h>

namespace Quarn::FileManager {

class CLocalFileCollection;

// The characters a cleaned name may hold.
extern const char s_kValidCharsFileName[];

namespace Util {

// Answers whether a name is already taken.
class IGetUniqueName {
public:
    virtual bool DoesExist(const wxString& name) const = 0;
    virtual ~IGetUniqueName() = default;
};

// A name is taken when a file of the collection has it once its "#n" suffix is removed.
class CNameCheck : public IGetUniqueName {
public:
    explicit CNameCheck(const CLocalFileCollection& files) : m_files(files) {}
    bool DoesExist(const wxString& name) const override;

private:
    const CLocalFileCollection& m_files;
};

// Cleans a name into the instrument's character set, keeping a trailing " (digits)".
wxString FileNameStripIllegalCharacters(const wxString& name);
// Replaces every character outside the set by "-"; a blank name becomes "Unnamed".
wxString StripNonIndexedFileName(const wxString& name);
bool FileNameHasUniqueness(const wxString& text);
wxString FileNameRemoveUniqueness(const wxString& path);
// The first of path, path#1, path#2 ... (counting on from a "#n" the path has) under
// which no file exists.
wxString FileNameAddUniqueness(const wxString& path);
// A name the checker does not know, within 16 bytes: the name itself, else the name
// with " n" at its end; false when n would pass 999.
bool GetUniqueName(const IGetUniqueName& checker, const wxString& name, wxString& unique);
// Renames the files below folder/sub-folder that carry a "#n" suffix or repeat a name
// to "name n"; false when a name could not be found or a rename failed.
bool Backup_EnsureUniqueNames(const wxString& folder, const wxString& subFolder);

} // namespace Util

} // namespace Quarn::FileManager
