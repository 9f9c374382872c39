#pragma once

#include "app/kbd/DragDropBase.h"

#include <optional>

namespace Kbd {

// A zone grabbed by its root key, its header or a border flag.
class CDragDropZoneBase : public CDragDropBase {
public:
    // What a target key is to the dragged zones.
    enum EKeyState : int {
        kKeyFree = 0,        // no zone is rooted there, or that zone is selected
        kKeyFocusedRoot = 1, // the root key of the focused zone
        kKeyOtherRoot = 2,   // the root key of another zone that is not selected
    };

protected:
    CDragDropZoneBase(IDragDrop& dragDrop, EEntity entity, int key, int xOffset)
        : CDragDropBase(dragDrop), m_entity(entity), m_key(key), m_xOffset(xOffset) {}

    static EKeyState GetKeyState(int key);
    // The mouse point with the grab offset taken off.
    wxPoint Target(const wxPoint& point) const { return wxPoint(point.x - m_xOffset, point.y); }
    // The common drag step: the target key when it or the modifiers changed since the
    // last call (and then remembered), nothing otherwise.
    std::optional<int> NewTarget(int key, const CKbdModifier_Kbd& modifiers);

    EEntity m_entity;
    int m_key;
    int m_xOffset;
};

// Moves or (with Alt) copies a zone by its root key; the press has focused the zone.
class CDragDropZoneRoot : public CDragDropZoneBase {
public:
    CDragDropZoneRoot(IDragDrop& dragDrop, int key, int xOffset)
        : CDragDropZoneBase(dragDrop, kEntityZoneRoot, key, xOffset) {}
    void OnDrag(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;
    void OnDrop(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;
    void OnHover(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;
};

// Moves the zone, or all selected zones, by its header. While the mouse stays
// between the zone's neighbours the dragged root stops at a neighbour's root.
class CDragDropZoneHeader : public CDragDropZoneBase {
public:
    CDragDropZoneHeader(IDragDrop& dragDrop, int key, int xOffset);
    void OnDrag(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;
    void OnDrop(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;
    void OnHover(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;

private:
    wxPoint HeaderTarget(const wxPoint& point) const;
    void UpdateOffset(const wxPoint& point);
    void ResetLimits();

    int m_anchorRoot = -1;
    int m_kbdLo;
    int m_kbdHi;
    int m_limitLo;
    int m_limitHi;
    int m_limitLoX = 0;
    int m_limitHiX = 0;
};

// Drags the bottom or top note of the focused zone, changing the project at
// every key and leaving one undo point for the whole drag.
class CDragDropZoneBorder : public CDragDropZoneBase {
public:
    CDragDropZoneBorder(IDragDrop& dragDrop, EZoneBorder border, int xOffset)
        : CDragDropZoneBase(dragDrop, kEntityNone, -1, xOffset), m_border(border) {}
    bool OnBegin(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;
    void OnDrag(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;
    void OnDrop(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;
    void OnHover(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;

private:
    ECursor GetCursor(const CKbdModifier_Kbd& modifiers) const;
    bool IsSingle() const;
    void PreviewNop();

    EZoneBorder m_border;
    bool m_modified = false;
};

} // namespace Kbd
