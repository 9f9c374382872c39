#pragma once

namespace Kbd {

// A keyboard panel as the engine sees it.
class IKeyboardPnl {
public:
    virtual void Kbd_Refresh() = 0;
    virtual void Kbd_Freeze() = 0;
    virtual void Kbd_Thaw() = 0;
    // Recomputes the drag-and-drop hover display at the current mouse position.
    virtual void Kbd_DnD_Update() = 0;
    virtual ~IKeyboardPnl() = default;
};

} // namespace Kbd
