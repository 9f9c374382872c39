/*
 * Manages the one settings object, from Create to Destroy, and builds the editor's version text.
 */
#include "app/project/Settings.h"

#include "app/project/NoteNames.h"
#include "app/project/NumberText.h"

CSettings* CSettings::s_instance = nullptr;

CSettings::CSettings(const wxString& editorName, int32_t editorVersion, int32_t editorBuild)
    : m_kbdLoNote(Utilities::GetNoteNo("F0")), m_kbdHiNote(Utilities::GetNoteNo("C8")),
      m_editorName(editorName), m_editorVersion(editorVersion), m_editorBuild(editorBuild) {}

// A repeated call frees the earlier object, so pointers from Get must not be kept across it.
void CSettings::Create(const wxString& editorName, int32_t editorVersion, int32_t editorBuild) {
    delete s_instance;
    s_instance = new CSettings(editorName, editorVersion, editorBuild);
}

void CSettings::Destroy() {
    delete s_instance;
    // Without the null, a later Create or Destroy would delete the same object twice.
    s_instance = nullptr;
}

wxString CSettings::GetEditorVersion() const {
    return "v" + Project::NumberText::FormatFixed(m_editorVersion / 100.0, 2) + "_b" +
           Project::NumberText::FormatInt64(m_editorBuild);
}
