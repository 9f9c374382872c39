/*
 * Checks the two accelerator tables and the key-down routing against expectations written out in
 * full. Entries() turns a table into plain tuples, so that a whole table is compared at once,
 * order included. ExpectedFrameTable() serves both table tests, because the control table is
 * expected to end with the frame's entries. The routing is driven by a list of cases, each naming
 * a key press and the three answers wanted for it.
 */
#include "Src/Main/KeyRouting.h"

#include <gtest/gtest.h>
#include <wx/xrc/xmlres.h>

#include <tuple>
#include <vector>

namespace {

using namespace KeyRouting;

using Entry = std::tuple<int, int, int>; // flags, key code, command id

// Keeps the table's order, so a shortcut that has merely moved fails the comparison as well.
std::vector<Entry> Entries(const std::vector<wxAcceleratorEntry>& table) {
    std::vector<Entry> entries;
    for (const wxAcceleratorEntry& entry : table)
        entries.emplace_back(entry.GetFlags(), entry.GetKeyCode(), entry.GetCommand());
    return entries;
}

std::vector<Entry> ExpectedFrameTable() {
    // XRC ids are handed out while the program runs, and the same name gives the same id
    // throughout. The expectations therefore use names, and are built in a function instead of a
    // constant.
    const auto id = [](const char* name) { return wxXmlResource::GetXRCID(name); };
    constexpr int cmd = wxACCEL_CTRL;
    constexpr int cmdShift = wxACCEL_CTRL | wxACCEL_SHIFT;
    // The control table's test writes its flags as bare numbers, and this pins what they rest on:
    // 2 for Ctrl, and 6 for Ctrl with Shift, which leaves 4 for Shift.
    static_assert(cmd == 2 && cmdShift == 6);
    // Several commands have two rows. New Project is on N and W, Redo on Y and Shift+Z, and Import
    // Smart on F and I; each zoom command has a second row with a numeric key code. The 21 rows
    // thus reach 16 commands.
    return {
        {cmd, 'N', id("ID_MENUITEM_NEW_PROJECT")},
        {cmd, 'O', id("ID_MENUITEM_OPEN_PROJECT")},
        {cmd, 'S', id("ID_MENUITEM_SAVE_PROJECT")},
        {cmdShift, 'S', id("ID_MENUITEM_SAVEAS_PROJECT")},
        {cmd, 'W', id("ID_MENUITEM_NEW_PROJECT")},
        {cmd, 'F', id("ID_MENUITEM_IMPORT_SMART")},
        {cmd, 'D', id("ID_MENUITEM_IMPORT_FOLDER")},
        {cmd, 'Q', id("ID_MENUITEM_EXIT")},
        {cmd, 'Z', id("ID_MENUITEM_UNDO")},
        {cmd, 'Y', id("ID_MENUITEM_REDO")},
        {cmdShift, 'Z', id("ID_MENUITEM_REDO")},
        {cmd, 'T', id("ID_MENUITEM_ENCODE_AND_TRANSFER")},
        {cmd, 'G', id("ID_MENUITEM_ENCODE_ONLY")},
        {cmd, ',', id("ID_MENUITEM_SETTINGS")},
        {cmd, 'A', id("ID_SELECT_ALL")},
        {cmd, 'I', id("ID_MENUITEM_IMPORT_SMART")},
        {cmd, 'R', id("ID_MENUITEM_RECORD")},
        {cmd, '+', id("ID_MENUITEM_ZOOM_IN")},
        {cmd, '-', id("ID_MENUITEM_ZOOM_OUT")},
        {cmd, 388, id("ID_MENUITEM_ZOOM_IN")},
        {cmd, 390, id("ID_MENUITEM_ZOOM_OUT")},
    };
}

TEST(KeyRoutingTest, TheFrameTableHasTheTwentyOneShortcuts) {
    EXPECT_EQ(Entries(FrameTable()), ExpectedFrameTable());
}

TEST(KeyRoutingTest, TheControlTableIsTheArrowsWithTheirModifiersThenTheFrameTable) {
    // The same four key codes come three times, with flags 0, 2 and 4. The command ids run from
    // 54300 to 54312 but leave out 54304, which the last check of this test finds to be kSpace.
    std::vector<Entry> expected = {
        {0, 315, 54300}, {0, 317, 54301}, {0, 314, 54302}, {0, 316, 54303}, {2, 315, 54305}, {2, 317, 54306},
        {2, 314, 54307}, {2, 316, 54308}, {4, 315, 54309}, {4, 317, 54310}, {4, 314, 54311}, {4, 316, 54312},
    };
    const std::vector<Entry> frame = ExpectedFrameTable();
    // The arrows stand in front and the frame's entries follow unchanged; the other order would
    // fail.
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(Entries(ControlTable()), expected);
    EXPECT_EQ(kSpace, 54304);
}

// One key press and the route wanted for it. The text in what names the case in a failure message.
// Fields of the key that a case does not mention keep the defaults of SKeyDown.
struct SRouteCase {
    const char* what;
    SKeyDown key;
    bool consume;
    bool meta;
    EKeyCommand command;
};

// Consume and command are independent: a plain C is consumed yet gives kNone, while X goes on with
// kNone. The context changes the answer for the same key. Delete gives kDelete normally, but goes
// on in record mode and in a text field, whereas Escape gives kEscape in all three. With input
// off, Ctrl+Q goes on although a plain Q is swallowed.
const SRouteCase kRouteCases[] = {
    {"input off swallows", {.keyCode = WXK_SPACE, .inputEnabled = false}, true, false, kNone},
    {"input off: Ctrl+Q goes on to quit",
     {.keyCode = 'Q', .command = true, .inputEnabled = false},
     false,
     false,
     kNone},
    {"input off: plain Q is swallowed", {.keyCode = 'Q', .inputEnabled = false}, true, false, kNone},
    {"the view takes it", {.keyCode = WXK_UP, .viewTook = true}, true, false, kNone},
    {"Alt is told and stops", {.keyCode = WXK_ALT}, true, true, kNone},
    {"Shift is told and goes on", {.keyCode = WXK_SHIFT}, false, true, kNone},
    {"Control is told and goes on", {.keyCode = WXK_CONTROL}, false, true, kNone},
    {"record mode: Space", {.keyCode = WXK_SPACE, .recordMode = true}, true, false, kSpace},
    {"record mode: Escape", {.keyCode = WXK_ESCAPE, .recordMode = true}, true, false, kEscape},
    {"record mode: Delete goes on", {.keyCode = WXK_DELETE, .recordMode = true}, false, false, kNone},
    {"record mode: arrows go on", {.keyCode = WXK_LEFT, .recordMode = true}, false, false, kNone},
    {"Escape", {.keyCode = WXK_ESCAPE}, true, false, kEscape},
    {"Escape in a text field", {.keyCode = WXK_ESCAPE, .fromTextCtrl = true}, true, false, kEscape},
    {"a letter goes on", {.keyCode = 'X'}, false, false, kNone},
    {"F5 goes on", {.keyCode = WXK_F5}, false, false, kNone},
    {"Backspace", {.keyCode = WXK_BACK}, true, false, kDelete},
    {"Delete", {.keyCode = WXK_DELETE}, true, false, kDelete},
    {"Delete in a text field", {.keyCode = WXK_DELETE, .fromTextCtrl = true}, false, false, kNone},
    {"Space", {.keyCode = WXK_SPACE}, true, false, kSpace},
    {"Space in a text field", {.keyCode = WXK_SPACE, .fromTextCtrl = true}, false, false, kNone},
    {"character 3", {.keyCode = 3}, true, false, kCopyZone},
    {"Ctrl+C", {.keyCode = 'C', .command = true}, true, false, kCopyZone},
    {"plain C is kept", {.keyCode = 'C'}, true, false, kNone},
    {"character 22", {.keyCode = 22}, true, false, kPasteZone},
    {"Ctrl+V", {.keyCode = 'V', .command = true}, true, false, kPasteZone},
    {"plain V is kept", {.keyCode = 'V'}, true, false, kNone},
    {"Up", {.keyCode = WXK_UP}, true, false, kUpArrow},
    {"Down", {.keyCode = WXK_DOWN}, true, false, kDownArrow},
    {"Left", {.keyCode = WXK_LEFT}, true, false, kLeftArrow},
    {"Right", {.keyCode = WXK_RIGHT}, true, false, kRightArrow},
    {"Ctrl+Up", {.keyCode = WXK_UP, .command = true}, true, false, kUpArrowCtrl},
    {"Ctrl+Shift+Down: Ctrl wins",
     {.keyCode = WXK_DOWN, .command = true, .shift = true},
     true,
     false,
     kDownArrowCtrl},
    {"Shift+Left", {.keyCode = WXK_LEFT, .shift = true}, true, false, kLeftArrowShift},
    {"Shift+Right", {.keyCode = WXK_RIGHT, .shift = true}, true, false, kRightArrowShift},
    {"an arrow in a text field", {.keyCode = WXK_RIGHT, .fromTextCtrl = true}, false, false, kNone},
};

TEST(KeyRoutingTest, KeyDownRoutes) {
    // The checks are not fatal, so one run reports every case that differs.
    for (const SRouteCase& test : kRouteCases) {
        const SKeyRoute route = RouteKeyDown(test.key);
        EXPECT_EQ(route.consume, test.consume) << test.what;
        EXPECT_EQ(route.meta, test.meta) << test.what;
        EXPECT_EQ(route.command, test.command) << test.what;
    }
}

} // namespace
