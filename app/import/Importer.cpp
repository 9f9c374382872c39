#include "app/import/Importer.h"

#include "app/project/EditorLimits.h"
#include "app/project/NoteNames.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/regex.h>

#include <climits>
#include <cmath>

namespace {

const char* const kAnchoredNoteRegex = "[-| |_][A-Ha-h][b#]?[0-8][UDR]?$";

// The text of the expression's first match in the text, without its first
// character (the separator).
wxString MatchAfterSeparator(wxRegEx& re, const wxString& text) {
    size_t start = 0;
    size_t length = 0;
    if (!re.GetMatch(&start, &length, 0) || length == 0)
        return wxString();
    return text.Mid(start + 1, length - 1);
}

// Merges a token into the candidates: an equal one ends the merge, one the
// token ends with is replaced by it, otherwise the token is appended.
void MergeCandidate(std::vector<wxString>& candidates, const wxString& token) {
    for (wxString& candidate : candidates) {
        if (candidate == token)
            return;
        if (token.EndsWith(candidate)) {
            candidate = token;
            return;
        }
    }
    candidates.push_back(token);
}

// The note of a token: trailing separator and stroke-type letter dropped,
// the German H read as B, upper case but for a flat sign.
wxString NormaliseNoteToken(wxString token) {
    if (!token.empty() && wxString(" _-").Find(token.Last()) != wxNOT_FOUND)
        token.RemoveLast();
    if (token.length() >= 2 && wxString("UDR").Find(token.Last()) != wxNOT_FOUND &&
        wxIsdigit(token[token.length() - 2]))
        token.RemoveLast();
    token.Replace("H", "B");
    token.Replace("h", "b");
    token.MakeUpper();
    if (token.length() >= 2 && token[1] == 'B')
        token[1] = 'b';
    return token;
}

} // namespace

void CImporter::SetProgressInterface(IImportProgress* progress) {
    m_progress = progress;
    m_read =
        progress ? Algorithm::CLongRead([progress] { return progress->GoOn(); }) : Algorithm::CLongRead();
}

bool CImporter::SetProgress(int percent) {
    return m_progress ? m_progress->SetProgress(percent) : true;
}

void CImporter::SetLabel(const wxString& text) {
    if (m_progress)
        m_progress->SetLabel(text);
}

bool CImporter::GetNoteAndType(const wxString& path, int& key, Project::EStrokeType& type) const {
    if (m_settings.m_noteFromFileName) {
        const bool found = m_settings.m_fileNameNoteMode == 1
                               ? S_NumberString2NoteNumber(path, key, type)
                               : S_NameString2NoteNumber(m_settings.m_noteRegex, path, key, type);
        if (found)
            return true;
    }
    key = m_settings.m_noteStart;
    type = m_settings.m_defaultStrokeType;
    return false;
}

bool CImporter::S_NameString2NoteNumber(const wxString& regex, const wxString& path, int& key,
                                        Project::EStrokeType& type) {
    const wxString name = wxFileName(path).GetName();
    wxRegEx re;
    // A broken expression matches nothing (and the toolkit must not complain about it).
    wxLogNull quiet;
    if (!re.Compile(regex.empty() ? wxString(kAnchoredNoteRegex) : regex, wxRE_EXTENDED) || !re.Matches(name))
        return false;
    std::vector<wxString> candidates;
    for (size_t length = 1; length <= name.length(); ++length) {
        const wxString suffix = name.Right(length);
        if (re.Matches(suffix))
            MergeCandidate(candidates, MatchAfterSeparator(re, suffix));
    }
    if (candidates.empty())
        return false;
    const int note = Utilities::GetNoteNo(NormaliseNoteToken(candidates.front()));
    if (note < Project::Limits::KbdLoNote() || note > Project::Limits::KbdHiNote())
        return false;
    key = note;
    type = Project::EStrokeType::kType0;
    return true;
}

bool CImporter::S_NumberString2NoteNumber(const wxString& path, int& key, Project::EStrokeType& type) {
    type = Project::EStrokeType::kType0;
    const wxString name = wxFileName(path).GetName();
    size_t first = name.length();
    while (first > 0 && wxIsdigit(name[first - 1]))
        --first;
    long number = 0;
    if (first == name.length() || !name.Mid(first).ToLong(&number) || number <= 0 || number > INT_MAX - 60)
        return false;
    key = Utilities::GetNoteNo("C4") + static_cast<int>(number) - 60;
    return true;
}

double CImporter::GetCycleFromNoteNumber(int key, double rate) {
    return rate / (440.0 * std::pow(2.0, (key - 69) / 12.0));
}
