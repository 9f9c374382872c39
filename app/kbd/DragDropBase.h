#pragma once

#include "app/kbd/DragDrop.h"
#include "app/kbd/KbdModifier.h"

namespace Kbd {

// One place of the keyboard under the mouse: it turns hovering, pressing,
// dragging and dropping there into feedback and actions. A handler never
// draws; it describes what it wants shown and asks the keyboard to show it.
class CDragDropBase {
public:
    // The last target and modifiers, so that repeated moves do no work twice.
    struct SState {
        int key = -1;
        CKbdModifier_Kbd modifiers{CKbdModifier::kNone};
        bool operator==(const SState&) const = default;
    };

    explicit CDragDropBase(IDragDrop& dragDrop) : m_dragDrop(dragDrop) {}
    virtual ~CDragDropBase() = default;
    CDragDropBase(const CDragDropBase&) = delete;
    CDragDropBase& operator=(const CDragDropBase&) = delete;

    // True when the press is taken by the handler (no click event follows).
    virtual bool OnBegin(const wxPoint& point, const CKbdModifier_Kbd& modifiers);
    virtual void OnDrag(const wxPoint& point, const CKbdModifier_Kbd& modifiers) = 0;
    virtual void OnDrop(const wxPoint& point, const CKbdModifier_Kbd& modifiers);
    virtual void OnHover(const wxPoint& point, const CKbdModifier_Kbd& modifiers) = 0;

protected:
    IDragDrop& m_dragDrop;
    SState m_last;
};

// Collects one visual and applies it, whole, when it goes out of scope; when
// nothing was set nothing is applied.
class CScopedVisual {
public:
    CScopedVisual(IDragDrop& dragDrop, const wxString& tag, EEntity entity = kEntityNone)
        : m_dragDrop(dragDrop), m_tag(tag), m_entity(entity) {}
    ~CScopedVisual();
    CScopedVisual(const CScopedVisual&) = delete;
    CScopedVisual& operator=(const CScopedVisual&) = delete;

    // The visual to fill; it will be applied.
    IDragDrop::SVisual& Set() {
        m_set = true;
        return m_visual;
    }
    void Cursor(ECursor cursor, const wxPoint& point = wxPoint(0, 0));
    // A preview of the handler's entity at the key.
    void Preview(IDragDrop::EPreview mode, IDragDrop::EVisualize visualize, int key);

private:
    IDragDrop& m_dragDrop;
    wxString m_tag;
    EEntity m_entity;
    IDragDrop::SVisual m_visual;
    bool m_set = false;
};

// A take button: it highlights; presses reach the view as click events.
class CDragDropStroke : public CDragDropBase {
public:
    CDragDropStroke(IDragDrop& dragDrop, ETakeArea take) : CDragDropBase(dragDrop), m_take(take) {}
    void OnDrag(const wxPoint&, const CKbdModifier_Kbd&) override {}
    void OnDrop(const wxPoint&, const CKbdModifier_Kbd&) override {}
    void OnHover(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;

private:
    ETakeArea m_take;
};

// A key: hovering, and the selection box dragged from it.
class CDragDropKey : public CDragDropBase {
public:
    // A box whose corner moved this far or less in both directions is no box.
    static constexpr int kBoxThreshold = 5;

    CDragDropKey(IDragDrop& dragDrop, int key) : CDragDropBase(dragDrop), m_key(key) {}
    void OnDrag(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;
    void OnDrop(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;
    void OnHover(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;

private:
    wxPoint Clamp(const wxPoint& point) const;
    bool IsBox(const wxPoint& point) const;

    int m_key;
    bool m_started = false;
    wxPoint m_start{0, 0};
};

// Nothing under the mouse: the default visual.
class CDragDropNone : public CDragDropBase {
public:
    using CDragDropBase::CDragDropBase;
    void OnDrag(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;
    void OnHover(const wxPoint& point, const CKbdModifier_Kbd& modifiers) override;
};

} // namespace Kbd
