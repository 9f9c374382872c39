/*
 * Adds, removes, changes and looks up the project's media files in m_media. An edit is checked for
 * refusal before anything changes, then runs within a scoped access together with its sync
 * request. Strokes name their media file by the id in m_fileID, which the lookup from a stroke
 * follows.
 */
#include "app/project/Project.h"

#include <wx/filename.h>

#include <algorithm>
#include <vector>

namespace Project {

int32_t CProject::Media_Add(const CMediaFile& file) {
    // A name already in the project and a refused edit both give -1.
    if (Media_GetFromName(file.GetFullName()) || Edit_Refused())
        return -1;
    CScopedAccess access(*this);
    auto copy = std::make_unique<CMediaFile>(file);
    copy->SetId(Media_GetNextId());
    Modify_SetChanged(true);
    // The list takes over the copy, so the id is read from the returned object. The file must be
    // in the list before the focus and the project manager are given its id.
    const int32_t id = Media_Append(std::move(copy)).GetId();
    Sync_Request(CSyncItem(EClass::kMedia, EAction::kAdd, id));
    Focus_SetMedia(id);
    if (m_projMan)
        m_projMan->OnMediaAdd(id);
    return id;
}

bool CProject::Media_Remove(int32_t id) {
    if (!Media_Get(id) || Edit_Refused())
        return false;
    CScopedAccess access(*this);
    Sync_Request(CSyncItem(EClass::kMedia, EAction::kRemove, id));
    // The strokes are dealt with while the file can still be found by its id; it is erased only
    // afterwards.
    Stroke_RemoveBasedOnAudioFile(id, kFocusUpdate);
    Focus_SetNote(-1, EMultiSel::kSingle);
    std::erase_if(m_media, [id](const auto& media) { return media->GetId() == id; });
    Modify_SetChanged(true);
    SortDocument();
    return true;
}

void CProject::Media_Enable(int32_t id, bool enable) {
    if (Media_Get(id))
        Media_Set(id, EParamMedia::m_isEnabled, SValue(enable));
}

void CProject::Media_Set(int32_t id, EParamMedia p, const SValue& value) {
    CMediaFile* media = Media_GetX(id);
    // An unknown id is ignored just like a refused edit.
    if (!media || Edit_RefusedSet(*media, p, value))
        return;
    CScopedAccess access(*this);
    Sync_Request(CSyncItem(id, p));
    media->Set(p, value);
}

void CProject::Media_FSet(EParamMedia p, const SValue& value) {
    if (Focus_IsValid())
        Media_Set(Focus_GetMediaId(), p, value);
}

const CMediaFile* CProject::Media_GetFromName(const wxString& fullName) const {
    const auto it = std::find_if(m_media.begin(), m_media.end(),
                                 [&](const auto& media) { return media->GetFullName() == fullName; });
    return it == m_media.end() ? nullptr : it->get();
}

const CMediaFile* CProject::Media_GetFromStroke(int32_t strokeId) const {
    const CStroke* stroke = Stroke_Get(strokeId);
    return stroke ? Media_Get(stroke->Get(EParamStroke::m_fileID).ToInt()) : nullptr;
}

int32_t CProject::Media_GetDirs(wxArrayString& dirs) const {
    dirs.Clear();
    int32_t appended = 0;
    for (const auto& media : m_media) {
        // The volume is kept, so equal paths on two drives count as two folders.
        const wxString dir = wxFileName(media->GetFullName()).GetPath(wxPATH_GET_VOLUME);
        // The comparison respects case. Three files in two folders give two entries and the result
        // 2.
        if (dirs.Index(dir, true) == wxNOT_FOUND) {
            dirs.Add(dir);
            ++appended;
        }
    }
    return appended;
}

} // namespace Project
