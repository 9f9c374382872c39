// The close rule on its own: what each close, signal and end of an operation leads to, in order.
#include "Src/Main/CloseRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using EAction = CCloseRule::EAction;
using SCloseBusy = CCloseRule::SBusy;

// What runs: nothing, a transfer or a run of the connection, or a generation.
constexpr SCloseBusy kNothingRuns{};
constexpr SCloseBusy kSomethingRuns{.generating = false, .running = true};
// A generation sets both flags, since it also counts as something running. The rule treats the two
// cases differently when a close is asked again.
constexpr SCloseBusy kAGenerationRuns{.generating = true, .running = true};

// One step of a story: a close (which may be refused or not), a signal, an idle main loop, the
// end of a cancelled operation or the connection's refusal to end; the action expected of a close
// or a signal.
struct SStep {
    // kClose can be refused and kForcedClose cannot. kCloseAgain is the forced close repeated
    // after a cancel has ended, which the rule is told through a separate argument.
    enum EKind { kClose, kForcedClose, kCloseAgain, kSignal, kIdle, kCancelEnded, kRefusedEnd } kind;
    SCloseBusy busy = kNothingRuns;
    // Read for closes and signals only. Where a kCancelEnded step names an action, it merely fills
    // the place before the forced flag.
    EAction expected = EAction::kClose;
    // For kCancelEnded: whether the close asked again cannot be refused.
    bool forced = false;
};

// The steps share one rule object, so their order matters: each expected action depends on what
// the earlier steps left behind.
struct SStory {
    const char* name;
    std::vector<SStep> steps;
};

// The basic count is two refusals, then a cancel, then waiting: closes 1 and 2 give kRefuse, close
// 3 gives kCancel and close 4 gives kWait. An idle loop with nothing running sets the count back,
// so the next operation refuses twice again; an idle loop during a run leaves it alone. Once a
// cancel has been asked for, an idle loop does not end the waiting; kCancelEnded does.
const SStory kStories[] = {
    {"the third close cancels",
     {{SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kClose, kSomethingRuns, EAction::kCancel},
      {SStep::kClose, kSomethingRuns, EAction::kWait},
      {SStep::kCancelEnded, kNothingRuns, EAction::kClose, false},
      {SStep::kClose, kNothingRuns, EAction::kClose}}},
    {"refused twice, the operation ends, a close is an ordinary one",
     {{SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kClose, kNothingRuns, EAction::kClose}}},
    {"refused twice, the operation ends, a later operation refuses the next close",
     {{SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kIdle},
      {SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kClose, kSomethingRuns, EAction::kCancel}}},
    {"a cancel waits for its operation even when the loop is idle before its poll",
     {{SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kClose, kSomethingRuns, EAction::kCancel},
      {SStep::kIdle},
      {SStep::kClose, kNothingRuns, EAction::kWait},
      {SStep::kCancelEnded, kNothingRuns, EAction::kClose, false},
      {SStep::kClose, kSomethingRuns, EAction::kRefuse}}},
    {"a close that cannot be refused cancels at once and is asked again as such",
     {{SStep::kForcedClose, kSomethingRuns, EAction::kCancel},
      {SStep::kCancelEnded, kNothingRuns, EAction::kClose, true}}},
    {"a close that cannot be refused during a user's cancel makes the next close forced",
     {{SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kClose, kSomethingRuns, EAction::kCancel},
      {SStep::kForcedClose, kSomethingRuns, EAction::kWait},
      {SStep::kCancelEnded, kNothingRuns, EAction::kClose, true}}},
    {"a signal cancels what runs, then ends without the question",
     {{SStep::kSignal, kSomethingRuns, EAction::kCancel},
      {SStep::kClose, kSomethingRuns, EAction::kWait},
      {SStep::kCancelEnded, kNothingRuns, EAction::kClose, true},
      {SStep::kForcedClose, kNothingRuns, EAction::kEnd}}},
    {"a second signal ends at once",
     {{SStep::kSignal, kSomethingRuns, EAction::kCancel}, {SStep::kSignal, kSomethingRuns, EAction::kEnd}}},
    {"a signal while nothing runs ends at once, whatever was refused before",
     {{SStep::kClose, kSomethingRuns, EAction::kRefuse}, {SStep::kSignal, kNothingRuns, EAction::kEnd}}},
    {"a signal during a user's cancel waits for it",
     {{SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kClose, kSomethingRuns, EAction::kCancel},
      {SStep::kSignal, kSomethingRuns, EAction::kCancel},
      {SStep::kCancelEnded, kNothingRuns, EAction::kClose, true},
      {SStep::kForcedClose, kNothingRuns, EAction::kEnd}}},
    {"a run of the connection alone is busy at every idle, so its third close cancels",
     {{SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kIdle, kSomethingRuns},
      {SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kIdle, kSomethingRuns},
      {SStep::kClose, kSomethingRuns, EAction::kCancel}}},
    {"a refusal of the connection's end counts for the close",
     {{SStep::kClose, kSomethingRuns, EAction::kRefuse},
      {SStep::kIdle, kSomethingRuns},
      {SStep::kRefusedEnd},
      {SStep::kClose, kSomethingRuns, EAction::kCancel}}},
    {"the close asked again after a cancel waits only for a generation, and only it is asked so",
     {{SStep::kForcedClose, kSomethingRuns, EAction::kCancel},
      {SStep::kCancelEnded, kNothingRuns, EAction::kClose, true},
      {SStep::kCloseAgain, kSomethingRuns, EAction::kClose},
      {SStep::kClose, kSomethingRuns, EAction::kRefuse}}},
    {"the close asked again after a cancel waits for a generation that runs again",
     {{SStep::kForcedClose, kAGenerationRuns, EAction::kCancel},
      {SStep::kCancelEnded, kNothingRuns, EAction::kClose, true},
      {SStep::kCloseAgain, kAGenerationRuns, EAction::kCancel}}},
};

TEST(CloseRuleTest, EachStoryTakesItsActions) {
    for (const SStory& story : kStories) {
        // A new rule for each story, so no refusal or cancel carries over from the one before.
        CCloseRule rule;
        for (size_t i = 0; i < story.steps.size(); ++i) {
            const SStep& step = story.steps[i];
            // Counted from one, to match the order in which the steps are written.
            const std::string where = std::string(story.name) + ", step " + std::to_string(i + 1);
            switch (step.kind) {
            case SStep::kClose:
            case SStep::kForcedClose:
                // The second argument says whether the close may be refused: true for kClose,
                // false for kForcedClose.
                EXPECT_EQ(rule.OnClose(step.busy, step.kind == SStep::kClose), step.expected) << where;
                break;
            case SStep::kCloseAgain:
                // Neither refusable nor a first request. With just a transfer running this gives
                // kClose, while a generation gives kCancel once more.
                EXPECT_EQ(rule.OnClose(step.busy, false, true), step.expected) << where;
                break;
            case SStep::kSignal:
                // The first signal during a run cancels it and a second one ends at once; with
                // nothing running the first already ends.
                EXPECT_EQ(rule.OnSessionEnd(step.busy), step.expected) << where;
                break;
            case SStep::kIdle:
                // Gives no result to compare. Its effect shows in the closes that follow it in the
                // story.
                rule.OnIdle(step.busy);
                break;
            case SStep::kCancelEnded:
                // The result tells whether the close to be asked next is a forced one. It is true
                // if a forced close or a signal came before or during the cancel, and false after
                // three ordinary closes.
                EXPECT_EQ(rule.OnCancelEnded(), step.forced) << where;
                break;
            case SStep::kRefusedEnd:
                // Counts like a refused close: one refusal by OnClose and this one make two, so
                // the next close cancels.
                rule.OnRefused();
                break;
            }
        }
    }
}

} // namespace
