#include "app/project/ClipboardHandler.h"

#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/ScopedStrokeEdit.h"

#include <algorithm>
#include <map>

using namespace Project;

std::unique_ptr<CClipboardHandler> CClipboardHandler::s_instance;

namespace {

int32_t FileId(const CStroke& stroke) {
    return stroke.Get(EParamStroke::m_fileID).ToInt();
}

// The identifier under which the project holds the media copy's file: the
// one it has, the project's own file of the same name, or a new one; -1 when
// the project refuses it.
int32_t ProvideMedia(CProject& project, const CMediaFile& copy) {
    const int32_t id = copy.GetId();
    if (const CMediaFile* own = project.Media_Get(id); own && own->GetFullName() == copy.GetFullName())
        return id;
    // The project may hold the same file under another identifier; adding it
    // again would be refused and leave the strokes on a wrong file.
    if (const CMediaFile* same = project.Media_GetFromName(copy.GetFullName()))
        return same->GetId();
    return project.Media_Add(copy);
}

} // namespace

void CClipboardHandler::S_Create() {
    s_instance.reset(new CClipboardHandler());
}

void CClipboardHandler::SetUI(IClipboardHandlerUI* ui) {
    m_ui = ui;
    if (m_ui)
        m_ui->ClipboardHandler_UpdateUI();
}

bool CClipboardHandler::AddZone(const CZone& zone) {
    const CProject* project = IProjectOwner::S_GetProject();
    m_media.clear();
    m_zone = std::make_unique<CZone>(zone);
    // One copy per media file the strokes play, in order of first use; a
    // stroke whose file the project lacks contributes none.
    for (auto stroke = m_zone->Stroke_CBegin(); stroke != m_zone->Stroke_CEnd(); ++stroke) {
        const int32_t id = FileId(**stroke);
        if (FindCopy(id))
            continue;
        if (const CMediaFile* media = project ? project->Media_Get(id) : nullptr)
            m_media.push_back(*media);
    }
    if (m_ui)
        m_ui->ClipboardHandler_UpdateUI();
    return true;
}

CZone* CClipboardHandler::GetZone() {
    if (!m_zone)
        return nullptr;
    CProject* project = IProjectOwner::S_GetProject();
    if (!project)
        return m_zone.get();

    // Every media file is resolved once, under the identifier the copies had
    // before this paste, so that strokes sharing a file all follow it and a
    // copy renumbered here is never taken for another copy's old number.
    std::map<int32_t, int32_t> resolved;
    for (auto stroke = m_zone->Stroke_Begin(); stroke != m_zone->Stroke_End(); ++stroke) {
        const int32_t oldId = FileId(**stroke);
        auto known = resolved.find(oldId);
        if (known == resolved.end()) {
            const CMediaFile* copy = FindCopy(oldId);
            if (!copy)
                continue;
            known = resolved.emplace(oldId, ProvideMedia(*project, *copy)).first;
        }
        if (known->second != -1 && known->second != oldId) {
            CScopedStrokeEdit edit(**stroke);
            edit.Set(EParamStroke::m_fileID, SValue(known->second));
        }
    }
    // Later pastes find the files under the identifiers this project gave them.
    for (CMediaFile& copy : m_media)
        if (const auto known = resolved.find(copy.GetId()); known != resolved.end() && known->second != -1)
            copy.SetId(known->second);
    return m_zone.get();
}

const CMediaFile* CClipboardHandler::FindCopy(int32_t id) const {
    const auto found = std::find_if(m_media.begin(), m_media.end(),
                                    [id](const CMediaFile& copy) { return copy.GetId() == id; });
    return found == m_media.end() ? nullptr : &*found;
}
