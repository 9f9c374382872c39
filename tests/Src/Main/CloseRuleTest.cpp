// The close rule on its own: what each close, signal and end of an operation leads to, in order.
#include "Src/Main/CloseRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using EAction = CCloseRule::EAction;

// One step of a story: a close (which may be refused or not), a signal, an idle main loop or the
// end of a cancelled operation; the action expected of a close or a signal.
struct SStep {
    enum EKind { kClose, kForcedClose, kSignal, kIdle, kCancelEnded } kind;
    bool busy = false;
    EAction expected = EAction::kClose;
    // For kCancelEnded: whether the close asked again cannot be refused.
    bool forced = false;
};

struct SStory {
    const char* name;
    std::vector<SStep> steps;
};

const SStory kStories[] = {
    {"the third close cancels",
     {{SStep::kClose, true, EAction::kRefuse},
      {SStep::kClose, true, EAction::kRefuse},
      {SStep::kClose, true, EAction::kCancel},
      {SStep::kClose, true, EAction::kWait},
      {SStep::kCancelEnded, false, EAction::kClose, false},
      {SStep::kClose, false, EAction::kClose}}},
    {"refused twice, the operation ends, a close is an ordinary one",
     {{SStep::kClose, true, EAction::kRefuse},
      {SStep::kClose, true, EAction::kRefuse},
      {SStep::kClose, false, EAction::kClose}}},
    {"refused twice, the operation ends, a later operation refuses the next close",
     {{SStep::kClose, true, EAction::kRefuse},
      {SStep::kClose, true, EAction::kRefuse},
      {SStep::kIdle},
      {SStep::kClose, true, EAction::kRefuse},
      {SStep::kClose, true, EAction::kRefuse},
      {SStep::kClose, true, EAction::kCancel}}},
    {"a cancel waits for its operation even when the loop is idle before its poll",
     {{SStep::kClose, true, EAction::kRefuse},
      {SStep::kClose, true, EAction::kRefuse},
      {SStep::kClose, true, EAction::kCancel},
      {SStep::kIdle},
      {SStep::kClose, false, EAction::kWait},
      {SStep::kCancelEnded, false, EAction::kClose, false},
      {SStep::kClose, true, EAction::kRefuse}}},
    {"a close that cannot be refused cancels at once and is asked again as such",
     {{SStep::kForcedClose, true, EAction::kCancel}, {SStep::kCancelEnded, false, EAction::kClose, true}}},
    {"a close that cannot be refused during a user's cancel makes the next close forced",
     {{SStep::kClose, true, EAction::kRefuse},
      {SStep::kClose, true, EAction::kRefuse},
      {SStep::kClose, true, EAction::kCancel},
      {SStep::kForcedClose, true, EAction::kWait},
      {SStep::kCancelEnded, false, EAction::kClose, true}}},
    {"a signal cancels what runs, then ends without the question",
     {{SStep::kSignal, true, EAction::kCancel},
      {SStep::kClose, true, EAction::kWait},
      {SStep::kCancelEnded, false, EAction::kClose, true},
      {SStep::kForcedClose, false, EAction::kEnd}}},
    {"a second signal ends at once",
     {{SStep::kSignal, true, EAction::kCancel}, {SStep::kSignal, true, EAction::kEnd}}},
    {"a signal while nothing runs ends at once, whatever was refused before",
     {{SStep::kClose, true, EAction::kRefuse}, {SStep::kSignal, false, EAction::kEnd}}},
    {"a signal during a user's cancel waits for it",
     {{SStep::kClose, true, EAction::kRefuse},
      {SStep::kClose, true, EAction::kRefuse},
      {SStep::kClose, true, EAction::kCancel},
      {SStep::kSignal, true, EAction::kCancel},
      {SStep::kCancelEnded, false, EAction::kClose, true},
      {SStep::kForcedClose, false, EAction::kEnd}}},
};

TEST(CloseRuleTest, EachStoryTakesItsActions) {
    for (const SStory& story : kStories) {
        CCloseRule rule;
        for (size_t i = 0; i < story.steps.size(); ++i) {
            const SStep& step = story.steps[i];
            const std::string where = std::string(story.name) + ", step " + std::to_string(i + 1);
            switch (step.kind) {
            case SStep::kClose:
            case SStep::kForcedClose:
                EXPECT_EQ(rule.OnClose(step.busy, step.kind == SStep::kClose), step.expected) << where;
                break;
            case SStep::kSignal:
                EXPECT_EQ(rule.OnSessionEnd(step.busy), step.expected) << where;
                break;
            case SStep::kIdle:
                rule.OnIdle();
                break;
            case SStep::kCancelEnded:
                EXPECT_EQ(rule.OnCancelEnded(), step.forced) << where;
                break;
            }
        }
    }
}

} // namespace
