/*
 * Holds the keyboard shortcuts of the frame and decides what a single key press does. FrameTable
 * and ControlTable give accelerator entries that turn keys into command ids, while RouteKeyDown
 * judges a key event by its code and by the input, record and text-field flags. The routed keys,
 * the switch in RoutedCommand and the arrow arithmetic depend on one another and must change
 * together.
 */
#include "Src/Main/KeyRouting.h"

#include <wx/defs.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <array>

namespace KeyRouting {

namespace {

// On macOS wxWidgets takes wxACCEL_CTRL as the Command key.
constexpr int kCmd = wxACCEL_CTRL;
constexpr int kCmdShift = wxACCEL_CTRL | wxACCEL_SHIFT;

// Names the command by its resource name, since the number is known only at run time through
// GetXRCID.
struct SNamedAccel {
    int flags;
    int keyCode;
    const char* command;
};

constexpr std::array<SNamedAccel, 21> kFrameTable = {{
    {kCmd, 'N', "ID_MENUITEM_NEW_PROJECT"},
    {kCmd, 'O', "ID_MENUITEM_OPEN_PROJECT"},
    {kCmd, 'S', "ID_MENUITEM_SAVE_PROJECT"},
    {kCmdShift, 'S', "ID_MENUITEM_SAVEAS_PROJECT"},
    // The menu shows Ctrl+W on Close; the key starts a new project, which closes the old one too.
    {kCmd, 'W', "ID_MENUITEM_NEW_PROJECT"},
    {kCmd, 'F', "ID_MENUITEM_IMPORT_SMART"},
    {kCmd, 'D', "ID_MENUITEM_IMPORT_FOLDER"},
    {kCmd, 'Q', "ID_MENUITEM_EXIT"},
    {kCmd, 'Z', "ID_MENUITEM_UNDO"},
    {kCmd, 'Y', "ID_MENUITEM_REDO"},
    {kCmdShift, 'Z', "ID_MENUITEM_REDO"},
    {kCmd, 'T', "ID_MENUITEM_ENCODE_AND_TRANSFER"},
    {kCmd, 'G', "ID_MENUITEM_ENCODE_ONLY"},
    {kCmd, ',', "ID_MENUITEM_SETTINGS"},
    {kCmd, 'A', "ID_SELECT_ALL"},
    {kCmd, 'I', "ID_MENUITEM_IMPORT_SMART"},
    {kCmd, 'R', "ID_MENUITEM_RECORD"},
    {kCmd, '+', "ID_MENUITEM_ZOOM_IN"},
    {kCmd, '-', "ID_MENUITEM_ZOOM_OUT"},
    {kCmd, WXK_NUMPAD_ADD, "ID_MENUITEM_ZOOM_IN"},
    {kCmd, WXK_NUMPAD_SUBTRACT, "ID_MENUITEM_ZOOM_OUT"},
}};

// These commands are enumerators, so their numbers can stand in the table directly.
struct SAccel {
    int flags;
    int keyCode;
    int command;
};

constexpr std::array<SAccel, 12> kArrowTable = {{
    {wxACCEL_NORMAL, WXK_UP, kUpArrow},
    {wxACCEL_NORMAL, WXK_DOWN, kDownArrow},
    {wxACCEL_NORMAL, WXK_LEFT, kLeftArrow},
    {wxACCEL_NORMAL, WXK_RIGHT, kRightArrow},
    {kCmd, WXK_UP, kUpArrowCtrl},
    {kCmd, WXK_DOWN, kDownArrowCtrl},
    {kCmd, WXK_LEFT, kLeftArrowCtrl},
    {kCmd, WXK_RIGHT, kRightArrowCtrl},
    {wxACCEL_SHIFT, WXK_UP, kUpArrowShift},
    {wxACCEL_SHIFT, WXK_DOWN, kDownArrowShift},
    {wxACCEL_SHIFT, WXK_LEFT, kLeftArrowShift},
    {wxACCEL_SHIFT, WXK_RIGHT, kRightArrowShift},
}};

// The keys the frame acts on when they do not go to a text field.
constexpr std::array<int, 11> kRoutedKeys = {3,   8,        22,     32,        67,      86,
                                             127, WXK_LEFT, WXK_UP, WXK_RIGHT, WXK_DOWN};

// Takes only the four arrow codes, which wxWidgets numbers in a row from WXK_LEFT; another code
// would index outside the arrays. WXK_RIGHT gives 2 and so kRightArrow. The command key wins over
// Shift: with both held, the result is kRightArrowCtrl.
EKeyCommand ArrowCommand(int keyCode, bool command, bool shift) {
    const int arrow = keyCode - WXK_LEFT; // left, up, right, down
    constexpr std::array<EKeyCommand, 4> plain = {kLeftArrow, kUpArrow, kRightArrow, kDownArrow};
    constexpr std::array<EKeyCommand, 4> ctrl = {kLeftArrowCtrl, kUpArrowCtrl, kRightArrowCtrl,
                                                 kDownArrowCtrl};
    constexpr std::array<EKeyCommand, 4> shifted = {kLeftArrowShift, kUpArrowShift, kRightArrowShift,
                                                    kDownArrowShift};
    if (command)
        return ctrl[arrow];
    return shift ? shifted[arrow] : plain[arrow];
}

// Called only for codes in kRoutedKeys. A code added there needs a case here, or it falls through
// to ArrowCommand, which can take arrows only. Codes 67 and 86 need the command key, 3 and 22 do
// not.
EKeyCommand RoutedCommand(const SKeyDown& key) {
    switch (key.keyCode) {
    case 8:
    case 127:
        return kDelete;
    case 32:
        return kSpace;
    case 3:
        return kCopyZone;
    case 67:
        return key.command ? kCopyZone : kNone;
    case 22:
        return kPasteZone;
    case 86:
        return key.command ? kPasteZone : kNone;
    default:
        return ArrowCommand(key.keyCode, key.command, key.shift);
    }
}

} // namespace

std::vector<wxAcceleratorEntry> FrameTable() {
    std::vector<wxAcceleratorEntry> table;
    for (const SNamedAccel& entry : kFrameTable)
        table.emplace_back(entry.flags, entry.keyCode, wxXmlResource::GetXRCID(entry.command));
    return table;
}

// Adds the frame's entries to the arrows. No key stands in both tables, so their order decides
// nothing.
std::vector<wxAcceleratorEntry> ControlTable() {
    std::vector<wxAcceleratorEntry> table;
    for (const SAccel& entry : kArrowTable)
        table.emplace_back(entry.flags, entry.keyCode, entry.command);
    const std::vector<wxAcceleratorEntry> frame = FrameTable();
    table.insert(table.end(), frame.begin(), frame.end());
    return table;
}

bool IsModifierKey(int keyCode) {
    return keyCode == WXK_SHIFT || keyCode == WXK_ALT || keyCode == WXK_CONTROL;
}

// The order of the tests sets the precedence: blocked input first, then modifiers, Escape, record
// mode, and text fields last. An early return leaves the remaining fields of the route at their
// defaults.
SKeyRoute RouteKeyDown(const SKeyDown& key) {
    // The quit key reaches its menu item also while long work holds the input, as the window's
    // close does: the close rule says what becomes of the work.
    if (!key.inputEnabled && key.command && key.keyCode == 'Q')
        return {};
    // Swallowed without a command, so neither the frame nor the control acts on it.
    if (!key.inputEnabled || key.viewTook)
        return {.consume = true};
    SKeyRoute route;
    if (IsModifierKey(key.keyCode)) {
        route.meta = true;
        // Alt ends here; Shift and Control go on with meta set and match none of the keys below.
        if (key.keyCode == WXK_ALT) {
            route.consume = true;
            return route;
        }
    }
    if (key.keyCode == WXK_ESCAPE) {
        route.consume = true;
        route.command = kEscape;
        return route;
    }
    // Tested before the text field, so in record mode Space gives kSpace even while a text field
    // has the focus. The other keys get no command from here.
    if (key.recordMode) {
        if (key.keyCode == WXK_SPACE) {
            route.consume = true;
            route.command = kSpace;
        }
        return route;
    }
    // A key from a text field is left to that field, so Delete there edits the text instead of
    // giving kDelete.
    if (key.fromTextCtrl ||
        std::find(kRoutedKeys.begin(), kRoutedKeys.end(), key.keyCode) == kRoutedKeys.end())
        return route;
    route.consume = true;
    // May be kNone, as for 67 without the command key; the key is consumed all the same.
    route.command = RoutedCommand(key);
    return route;
}

} // namespace KeyRouting
