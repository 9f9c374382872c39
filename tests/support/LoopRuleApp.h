#pragma once

#include "app/core/LoopRule.h"

#include <string>

class wxEventLoopBase;

namespace TestSupport {

// The application object of a test program, which reports its loops to the loop rule as the
// program's does.
template <class TApp> class CLoopRuleApp : public TApp {
public:
    CLoopRuleApp() { Quarn::LoopRule::Install(); }
    void OnEventLoopEnter(wxEventLoopBase* loop) override { Quarn::LoopRule::OnLoopEnter(loop); }
    void OnEventLoopExit(wxEventLoopBase* loop) override { Quarn::LoopRule::OnLoopExit(loop); }
};

// The test programs' breach handler: a nested loop entered outside the dialog service fails
// the running test, which names it; the program goes on. A yield or a drag whose nearest caller
// is named by its source line in the test's own code (the simulated user, which waits for the
// display that way, a window standing for another program's that files are dragged from, or a
// fixture) is the test's, outside the program.
void FailTheRunningTest(const std::string& breach);

} // namespace TestSupport
