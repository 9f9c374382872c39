#pragma once

#include "app/controls/skin/Skin.h"
#include "app/kbd/Engine.h"
#include "app/kbd/KbdTypes.h"
#include "lib/widget/Geometry.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

namespace Kbd {

// What lies under the mouse, which decides the drag-and-drop handler of that place.
struct SDragDrop {
    enum EKind : int {
        kNothing = 0,
        kZoneRoot = 1,
        kZoneBorder = 2,
        kZoneHeader = 3,
        kKey = 4,
        kTake = 5,
    };
    EKind kind = kNothing;
    EZoneBorder border = kBorderNone;
    ETakeArea take = kTakeNone;
    int key = -1;
    int xOffset = 0; // mouse x minus the centre x of the grabbed key

    // Two empty descriptions are equal whatever their other fields hold.
    bool operator==(const SDragDrop& other) const;
};

// What the drag-and-drop handlers ask of the keyboard: its hit tests, the
// feedback they want shown, and the engine's rules for actions. The keyboard
// panel answers in the program; tests answer with a fake.
class IDragDrop {
public:
    enum EVisualize : int { kVisualizeNone = 0, kVisualizeAction = 1, kVisualizeInvalid = 2 };
    enum EPreview : int { kPreviewMove = 0, kPreviewCopy = 1, kPreviewNone = 2 };

    // The complete feedback of the keyboard; records compare field by field.
    struct SVisual {
        struct SProjPreview {
            EPreview mode = kPreviewNone;
            EEntity entity = kEntityNone;
            EVisualize visualize = kVisualizeNone;
            int key = -1;
            bool operator==(const SProjPreview&) const = default;
        };
        // The points count also while the box is hidden.
        struct SSelectBox {
            bool shown = false;
            wxPoint start{0, 0};
            wxPoint end{0, 0};
            bool operator==(const SSelectBox&) const = default;
        };

        ECursor cursor = kCursorArrow;
        wxPoint cursorPoint{0, 0}; // where the selection cursors draw their sign
        EZoneBorder borderHighlight = kBorderNone;
        int headerHighlight = -1; // a key of the zone whose header is highlighted
        int hoverKey = -1;
        ETakeArea takeHighlight = kTakeNone;
        bool takeHighlightActive = false; // the highlight shows the button's active part
        SProjPreview preview;
        SSelectBox selectBox;
        bool operator==(const SVisual&) const = default;
    };

    virtual int GetKeyCentreX(int key) const = 0;
    virtual bool GetKeyExact(const wxPoint& point, int* key) const = 0;
    virtual bool GetKeyBorder(const wxPoint& point, int* key) const = 0;
    virtual EZoneBorder GetZoneBorder(const wxPoint& point) const = 0;
    virtual ETakeArea GetTakeArea(const wxPoint& point) const = 0;
    virtual int GetTakeSubArea(const wxPoint& point) const = 0;
    virtual bool IsFocusedZoneHeader(const wxPoint& point) const = 0;
    virtual bool IsZoneHeader(const wxPoint& point) const = 0;
    virtual bool IsRootCircle(const wxPoint& point) const = 0;
    // The tag names the caller, for diagnostics only.
    virtual void SetVisual(const SVisual& visual, const wxString& tag) = 0;
    virtual const SVisual& GetVisual() const = 0;
    virtual bool IsValid(EAction action, EEntity entity, int key) const = 0;
    virtual void Perform(EAction action, EEntity entity, int key) = 0;
    virtual void Perform_SelectBoundingBox(const Quarn::Widget::CRect& box, bool firstIsFocus) = 0;
    virtual wxSize GetKeyboardSize() const = 0;
    virtual ~IDragDrop() = default;
};

} // namespace Kbd
