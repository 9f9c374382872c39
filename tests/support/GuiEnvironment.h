#pragma once

#include <chrono>
#include <functional>

class wxApp;
class wxDialog;

namespace TestSupport {

// GUI test programs link the GUI environment: before the first test it starts the
// toolkit on the test display with an active event loop, turns toolkit assertions
// into test failures, sends the toolkit's log to stderr instead of message boxes, and fails
// the running test on a nested loop entered outside the dialog service.

// Chooses the application object the toolkit starts with (default: a plain wxApp).
// Call it during static initialisation, before the tests run.
bool SetGuiApp(std::function<wxApp*()> factory);

// Lets the event loop run until done() answers true or the limit passes (a guard against
// hanging, not a measurement, counted on the load-scaled clock); answers done().
bool RunEventsUntil(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::seconds(60));
// As RunEventsUntil, but looks after each event the display or a timer delivers: for a state that
// comes and goes while events keep coming, such as a phase of an operation, when on a loaded machine
// one pass of the loop can last as long as the operation.
bool RunEventsUntilSeen(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(60));
// Shows a dialog as the program shows its own: a nested loop the application owns (a dialog
// shown directly breaks the loop rule); answers its modal result.
int ShowModalAsTheProgram(wxDialog& dialog);
// Runs code that opens nested loops of its own as loops the application owns.
void RunLoopsAsTheProgram(const std::function<void()>& loops);

// Lets the event loop run the given number of passes: what is pending, then the queued and
// idle events; for what a window defers to the loop without a state to wait for.
void RunEventPasses(int passes);

} // namespace TestSupport
