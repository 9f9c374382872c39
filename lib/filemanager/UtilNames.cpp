/*
 * Cleans and numbers file names by two separate schemes: "#n" counts against what exists on disk,
 * " n" against whatever an IGetUniqueName knows. Backup_EnsureUniqueNames turns the first into the
 * second: it strips the "#n", asks GetUniqueName for a numbered name through a CNameCheck over the
 * listed files, and renames on disk. Paths are split first, so that a suffix lands before the
 * extension.
 */
#include "lib/filemanager/UtilNames.h"

#include "lib/filemanager/LocalFileCollection.h"
#include "lib/foundation/filesystem/File.h"
#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/filename.h>

#include <string>

namespace Quarn::FileManager {

const char s_kValidCharsFileName[] = " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-";

namespace Util {

namespace {

// The instrument keeps at most this many bytes of a name.
constexpr size_t kMaxNameBytes = 16;
constexpr unsigned kMaxCounter = 999;

// The ASCII test comes before the cast to char, which would otherwise cut U+0141 to 0x41 and pass
// it as "A". The length less one keeps the terminator out of the search.
bool IsValidChar(wxUniChar c) {
    return c.IsAscii() && c != 0 &&
           std::char_traits<char>::find(s_kValidCharsFileName, sizeof(s_kValidCharsFileName) - 1,
                                        static_cast<char>(c.GetValue())) != nullptr;
}

// Empty text is refused, so "Lead ()" does not count as carrying an index.
bool IsDigits(const wxString& text) {
    if (text.empty())
        return false;
    for (wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

wxString JoinPath(const wxString& folder, const wxString& name, const wxString& ext) {
    wxString path;
    if (!folder.empty())
        path << folder << wxFileName::GetPathSeparator();
    path << name;
    if (!ext.empty())
        path << '.' << ext;
    return path;
}

// The first bytes of a UTF-8 text, never ending inside a character.
std::string CutBytes(const std::string& text, size_t bytes) {
    if (text.size() <= bytes)
        return text;
    // text[bytes] is the first byte left out; while it is a continuation byte (10xxxxxx) the cut
    // would split a character, so it moves back. With a two-byte character after "AB", a cut at 3
    // moves to 2 and gives "AB".
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return text.substr(0, bytes);
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool CNameCheck::DoesExist(const wxString& name) const {
    for (uint32_t i = 0; i < m_files.GetCnt(); ++i)
        if (FileNameRemoveUniqueness(m_files.Get(i)->GetName()) == name)
            return true;
    return false;
}

wxString StripNonIndexedFileName(const wxString& name) {
    if (name.find_first_not_of(" \t\r\n\v\f") == wxString::npos)
        return "Unnamed";
    wxString cleaned;
    cleaned.reserve(name.length());
    for (wxUniChar c : name)
        cleaned << (IsValidChar(c) ? c : wxUniChar('-'));
    return cleaned;
}

wxString FileNameStripIllegalCharacters(const wxString& name) {
    const size_t open = name.rfind('(');
    // "Lead! (2)" keeps its index and becomes "Lead- (2)"; cleaned as a whole, its parentheses
    // would turn into "-". The space stays with the left part, which is why the format adds none.
    if (name.EndsWith(")") && open != wxString::npos && open > 0 && name[open - 1] == ' ') {
        const wxString digits = name.Mid(open + 1, name.length() - open - 2);
        if (IsDigits(digits))
            return wxString::Format("%s(%s)", StripNonIndexedFileName(name.Left(open)), digits);
    }
    return StripNonIndexedFileName(name);
}

bool FileNameHasUniqueness(const wxString& text) {
    return text.find('#') != wxString::npos;
}

wxString FileNameRemoveUniqueness(const wxString& path) {
    if (!FileNameHasUniqueness(path))
        return path;
    wxString folder, name, ext;
    FileSystem::CFile::SplitPath(path, &folder, &name, &ext);
    // A '#' only in the folder or the extension leaves the name as it is.
    const size_t hash = name.rfind('#');
    // Whatever follows the last '#' goes, digits or not: "Bass#3" and "Bass#x" both give "Bass".
    if (hash != wxString::npos)
        name.Truncate(hash);
    return JoinPath(folder, name, ext);
}

wxString FileNameAddUniqueness(const wxString& path) {
    wxString current = path;
    while (wxFileName::Exists(current)) {
        wxString folder, name, ext;
        FileSystem::CFile::SplitPath(current, &folder, &name, &ext);
        const size_t hash = name.rfind('#');
        if (hash == wxString::npos) {
            name << "#1";
        } else {
            // Text after '#' that is no number counts as 0: "Bass#x" goes on as "Bass#1", "Bass#4"
            // as "Bass#5".
            long number = 0;
            if (!name.Mid(hash + 1).ToLong(&number))
                number = 0;
            name = name.Left(hash) + wxString::Format("#%d", static_cast<int>(number + 1));
        }
        current = JoinPath(folder, name, ext);
    }
    return current;
}

bool GetUniqueName(const IGetUniqueName& checker, const wxString& name, wxString& unique) {
    if (!checker.DoesExist(name)) {
        unique = name.Left(kMaxNameBytes);
        return true;
    }
    const std::string working = CutBytes(std::string(name.utf8_str()), kMaxNameBytes - 1);
    std::string base = working;
    unsigned long counter = 2;
    // A number after a space is counted on: "Bass 7" gives the base "Bass" and starts at 8. The
    // shortest such name has 3 bytes, as "A 1"; a name of digits alone stops at index 0 and stays
    // whole.
    if (working.size() >= 3) {
        size_t at = working.size() - 1;
        while (at > 0 && IsAsciiDigit(working[at]))
            --at;
        if (at > 0 && working[at] == ' ') {
            base = working.substr(0, at);
            const std::string digits = working.substr(at + 1);
            counter = (digits.empty() ? 0 : std::stoul(digits)) + 1;
            if (counter > kMaxCounter)
                return false;
        }
    }
    for (; counter <= kMaxCounter; ++counter) {
        const std::string number = std::to_string(counter);
        // The base gives way to the number: with "12" it is cut to 13 bytes, and space and digits
        // fill up to 16.
        const wxString candidate =
            wxString::FromUTF8(CutBytes(base, kMaxNameBytes - 1 - number.size()) + ' ' + number);
        if (!checker.DoesExist(candidate)) {
            unique = candidate;
            return true;
        }
    }
    return false;
}

bool Backup_EnsureUniqueNames(const wxString& folder, const wxString& subFolder) {
    for (;;) {
        // A rename makes the listing outdated, so the folder is read again until a pass renames
        // nothing.
        CLocalFileCollection files;
        files.AddFolder(FileSystem::CFolder(JoinPath(folder, subFolder, wxString())), kSubFoldersAll);
        files.Sort(CLocalFileCollection::kSortByName);
        wxString previous;
        bool renamed = false;
        for (uint32_t i = 0; i < files.GetCnt() && !renamed; ++i) {
            CLocalFilePtr file = files.Get(i);
            const wxString base = FileNameRemoveUniqueness(file->GetName());
            // Sorting puts equal names side by side, so a look at the previous one finds a repeat.
            if (base != previous && !FileNameHasUniqueness(file->GetName())) {
                previous = base;
                continue;
            }
            wxString unique;
            // The checker strips "#n" too, so the file's own name counts as taken: a lone "Bass#1"
            // becomes "Bass 2".
            if (!GetUniqueName(CNameCheck(files), base, unique))
                return false;
            file->Close();
            previous = unique;
            wxString fileFolder, name, ext;
            FileSystem::CFile::SplitPath(file->GetFullPath(), &fileFolder, &name, &ext);
            if (!FileSystem::Fix_RenameFile(file->GetFullPath(), JoinPath(fileFolder, unique, ext)))
                return false;
            renamed = true;
        }
        if (!renamed)
            return true;
    }
}

} // namespace Util

} // namespace Quarn::FileManager
