#pragma once

#include <functional>
#include <source_location>
#include <string>

class wxDialog;
class wxEventLoopBase;

// The rule for nested event loops, checked where loops run: every box, chooser, modal
// dialog, nested loop, yield, pop-up menu and drag the program enters must be asked for
// through the dialog service on behalf of an owner (which grants it for the time the owner's
// loops run). The toolkit reports each modal dialog and each loop it runs, an event filter
// sees events dispatched inside a yield and each pop-up menu as it opens, and GTK tells each
// drag as it begins; one entered without a grant is a breach (a box the toolkit's chooser shows
// over itself belongs to the chooser's), reported with what was entered
// and who entered it (raw addresses in the program's module, named with their source lines
// where VESK_LOOP_RULE is set).
//
// It also ends the program from its outermost loop only: once the end has begun, every open
// nested loop is ended with its safe answer, no new box is shown (its text goes to the log),
// and what ends the program waits until the stack has unwound to the outermost loop.
// Main thread only.
namespace Quarn::LoopRule {

// Registers the toolkit hooks; more calls do nothing.
void Install();

// Where a breach goes. By default it is written to the standard error; with the environment
// variable VESK_LOOP_RULE=abort (the test suite sets it) the program also aborts, so that a
// breach fails whatever test reaches it.
void SetBreachHandler(std::function<void(const std::string&)> handler);

// The dialog service's grant for one owner's loops, for as long as it lives.
class CGrant {
public:
    CGrant();
    ~CGrant();
    CGrant(const CGrant&) = delete;
    CGrant& operator=(const CGrant&) = delete;
};

// One loop the dialog service enters itself (a box shown by the installed service, a yield,
// a pop-up menu or a drag), for as long as it lives. Checked against the innermost grant.
class CEntry {
public:
    enum class EKind { kBox, kYield, kMenu, kDrag };
    CEntry(EKind kind, const std::string& what, const std::source_location& where);
    ~CEntry();
    CEntry(const CEntry&) = delete;
    CEntry& operator=(const CEntry&) = delete;
};

// From the application object: a loop became active, or one ended.
void OnLoopEnter(wxEventLoopBase* loop);
void OnLoopExit(wxEventLoopBase* loop);

// How many nested loops run now (boxes, dialogs, loops, yields).
int Depth();

// The end has begun: open dialogs are ended with their safe answer and none opens again.
void BeginEnd();
bool IsEnding();
// Runs what ends the program once no nested loop is on the stack: from the outermost loop's
// next pass (never from inside the caller), or after the last nested loop has returned.
void WhenOutermost(std::function<void()> action);
// Logs the text of a box that was answered without being shown, as the program ends.
void LogUnshown(const std::string& what);

// Forgets every breach handler, entry and pending action; for test programs between tests.
void ResetForTests();

} // namespace Quarn::LoopRule
