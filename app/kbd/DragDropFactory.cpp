#include "app/kbd/DragDropFactory.h"

#include "app/kbd/DragDropZone.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

namespace Kbd {

using Project::EParamZone;

namespace {

int RootKey(const Project::CZone& zone) {
    return zone.Get(EParamZone::m_rootKey).ToInt();
}

} // namespace

const SDragDrop& CDragDropFactory::Get(const wxPoint& point) {
    m_description = SDragDrop();
    const Project::CProject* project = Project::IProjectOwner::S_GetProject();
    const bool focusValid = project && project->Focus_IsValid();
    int key = -1;
    const bool onKey = m_dragDrop.GetKeyExact(point, &key);

    const EZoneBorder border = m_dragDrop.GetZoneBorder(point);
    if (border != kBorderNone && focusValid && !project->Focus_Selection_IsMulti(Project::CFocus::kZones)) {
        if (const Project::CZone* zone = project->Focus_GetZone()) {
            const int note =
                zone->Get(border == kBorderLeft ? EParamZone::m_btmNote : EParamZone::m_topNote).ToInt();
            m_description.kind = SDragDrop::kZoneBorder;
            m_description.border = border;
            m_description.xOffset = point.x - m_dragDrop.GetKeyCentreX(note);
            return m_description;
        }
    }
    if (onKey && focusValid && m_dragDrop.IsZoneHeader(point)) {
        if (const Project::CZone* zone = project->Zone_GetFromNote_Enabled(key)) {
            m_description.kind = SDragDrop::kZoneHeader;
            m_description.key = RootKey(*zone);
            m_description.xOffset = point.x - m_dragDrop.GetKeyCentreX(m_description.key);
            return m_description;
        }
    }
    if (onKey && focusValid) {
        const Project::CZone* zone = project->Zone_GetFromRoot(key);
        if (!zone)
            zone = project->Zone_GetFromNote_Enabled(key);
        if (zone && RootKey(*zone) == key) {
            m_description.kind = SDragDrop::kZoneRoot;
            m_description.key = key;
            return m_description;
        }
    }
    if (const ETakeArea take = m_dragDrop.GetTakeArea(point); take != kTakeNone) {
        m_description.kind = SDragDrop::kTake;
        m_description.take = take;
        return m_description;
    }
    m_description.kind = SDragDrop::kKey;
    m_description.key = onKey ? key : -1;
    return m_description;
}

std::unique_ptr<CDragDropBase> CDragDropFactory::Create(const SDragDrop& description) const {
    switch (description.kind) {
    case SDragDrop::kZoneRoot:
        return std::make_unique<CDragDropZoneRoot>(m_dragDrop, description.key, description.xOffset);
    case SDragDrop::kZoneBorder:
        return std::make_unique<CDragDropZoneBorder>(m_dragDrop, description.border, description.xOffset);
    case SDragDrop::kZoneHeader:
        return std::make_unique<CDragDropZoneHeader>(m_dragDrop, description.key, description.xOffset);
    case SDragDrop::kKey:
        return std::make_unique<CDragDropKey>(m_dragDrop, description.key);
    case SDragDrop::kTake:
        return std::make_unique<CDragDropStroke>(m_dragDrop, description.take);
    case SDragDrop::kNothing:
        break;
    }
    return std::make_unique<CDragDropNone>(m_dragDrop);
}

} // namespace Kbd
