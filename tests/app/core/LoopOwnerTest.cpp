// The nested loops an owner runs through the dialog service: counted while they run, and
// answering nothing once the owner has been disposed of or destroyed inside one.
#include "app/core/DialogService.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Quarn::CDialogsOf;
using Quarn::CLoopOwner;

// Runs something inside every box and chooser it answers.
class CDialogsInside : public TestSupport::CScriptedDialogs {
public:
    // The hook runs before the base class records the box and gives its scripted answer. A box
    // whose owner goes away inside it is therefore still recorded, which the count of one in the
    // first test depends on.
    int MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent) override {
        Inside();
        return CScriptedDialogs::MessageBox(message, caption, style, parent);
    }
    int MessageBoxWithLabels(const wxString& message, const wxString& caption, long style,
                             const wxString& yesLabel, const wxString& noLabel, wxWindow* parent) override {
        Inside();
        return CScriptedDialogs::MessageBoxWithLabels(message, caption, style, yesLabel, noLabel, parent);
    }
    wxArrayString ChooseFiles(const wxString& message, const wxString& defaultDir,
                              const wxString& defaultFile, const wxString& wildcard, long style,
                              wxWindow* parent) override {
        Inside();
        return CScriptedDialogs::ChooseFiles(message, defaultDir, defaultFile, wildcard, style, parent);
    }
    wxString ChooseFolder(const wxString& message, const wxString& defaultPath, wxWindow* parent) override {
        Inside();
        return CScriptedDialogs::ChooseFolder(message, defaultPath, parent);
    }

    // May be left empty; Inside tests it first, because calling an empty std::function throws.
    std::function<void()> inside;

private:
    void Inside() {
        if (inside)
            inside();
    }
};

// The trace prints these as numbers, so 2 in a failure message means the owner was destroyed.
enum class EInside { kNothing, kDisposed, kDestroyed };

// One kind of nested loop, run through the owner's dialogs: whether it answered.
struct SLoop {
    const char* name;
    // True when the call gave an answer, whatever that answer was; false when it came back empty.
    std::function<bool(const CDialogsOf&)> run;
};

const SLoop kLoops[] = {
    {"box",
     [](const CDialogsOf& dialogs) { return dialogs.MessageBox("Sure?", "Delete", wxYES_NO).has_value(); }},
    {"box with labels",
     [](const CDialogsOf& dialogs) {
         return dialogs
             .MessageBoxWithLabels("Substitute?", "Substitute", wxYES_NO, "Substitute", "Just Download")
             .has_value();
     }},
    {"file chooser",
     [](const CDialogsOf& dialogs) {
         return dialogs.ChooseFiles("Sound Download", "/tmp", wxString(), "*.vsmp", 0).has_value();
     }},
    {"folder chooser",
     [](const CDialogsOf& dialogs) { return dialogs.ChooseFolder("Where?", "/tmp").has_value(); }},
    {"code with its own box",
     [](const CDialogsOf& dialogs) {
         // This box goes to the global dialog service, not to the owner's dialogs, so it is Run
         // that has to count the loop and report whether the owner is still there.
         return dialogs.Run([] { Quarn::GetDialogService().MessageBox("Failed", "Error", wxOK, nullptr); });
     }},
};

TEST(LoopOwner, ALoopIsCountedForItsOwnerAndTellsWhetherTheOwnerWentInsideIt) {
    for (const SLoop& loop : kLoops)
        for (const EInside inside : {EInside::kNothing, EInside::kDisposed, EInside::kDestroyed}) {
            SCOPED_TRACE(std::string(loop.name) + ", inside: " + std::to_string(static_cast<int>(inside)));
            // The optional lets the hook destroy the owner in the middle of a loop with reset(),
            // while the variable itself stays valid to test afterwards.
            std::optional<CLoopOwner> owner(std::in_place);
            // Made anew for each combination, so the recorded boxes and choosers start from zero.
            CDialogsInside dialogs;
            bool counted = false;
            dialogs.inside = [&] {
                // Read before the owner is disposed of or reset, since after reset() there is no
                // object left to ask.
                counted = owner->IsInNestedLoop();
                if (inside == EInside::kDisposed)
                    owner->Dispose();
                else if (inside == EInside::kDestroyed)
                    owner.reset();
            };
            // Taken while the owner lives and used again after it may have gone: the handle must
            // cope with outliving its owner.
            const CDialogsOf ownersDialogs = owner->Dialogs(nullptr);
            EXPECT_EQ(loop.run(ownersDialogs), inside == EInside::kNothing) << "the caller is told";
            EXPECT_TRUE(counted);
            // A disposed owner still exists and must have its count back at zero; a destroyed one
            // cannot be asked.
            if (owner) {
                EXPECT_FALSE(owner->IsInNestedLoop());
            }
            // Adding the two lists lets one check serve boxes and choosers alike, as a loop
            // records in one or the other.
            EXPECT_EQ(dialogs.boxes.size() + dialogs.choosers.size(), 1u);
            // Nothing more is shown for an owner that has gone.
            dialogs.inside = {};
            EXPECT_EQ(ownersDialogs.MessageBox("Again?", "Delete", wxYES_NO).has_value(),
                      inside == EInside::kNothing);
            // With a live owner the second box makes the total 2; with a gone one the total stays
            // at 1, which proves that the box was withheld and not merely its answer dropped.
            EXPECT_EQ(dialogs.boxes.size() + dialogs.choosers.size(), inside == EInside::kNothing ? 2u : 1u);
        }
}

TEST(LoopOwner, LoopsInsideLoopsAreCountedUntilTheOutermostReturns) {
    CLoopOwner owner;
    CDialogsInside dialogs;
    std::vector<bool> counted;
    dialogs.inside = [&] { counted.push_back(owner.IsInNestedLoop()); };
    const CDialogsOf ownersDialogs = owner.Dialogs(nullptr);
    EXPECT_TRUE(ownersDialogs.Run([&] {
        EXPECT_EQ(ownersDialogs.MessageBox("First", "", wxOK), wxOK);
        // Between the two boxes the outer Run is still going. A plain flag cleared when the first
        // box returned would fail here, so the loops have to be counted: one for Run, two inside a
        // box, then back to one.
        EXPECT_TRUE(owner.IsInNestedLoop());
        EXPECT_EQ(ownersDialogs.MessageBox("Second", "", wxOK), wxOK);
    }));
    EXPECT_FALSE(owner.IsInNestedLoop());
    EXPECT_EQ(counted, (std::vector<bool>{true, true}));
}

TEST(LoopOwner, TheAnswersOfALiveOwnerAreTheDialogsOwn) {
    CLoopOwner owner;
    TestSupport::CScriptedDialogs dialogs;
    wxArrayString picked;
    picked.Add("/tmp/a.vsmp");
    // One scripted answer for each kind of dialog; wxNO shows that the box's own result comes
    // through and not just the fact that it answered.
    dialogs.answers = {wxNO};
    dialogs.files = {picked};
    dialogs.folders = {"/tmp/out"};
    const CDialogsOf ownersDialogs = owner.Dialogs(nullptr);
    EXPECT_EQ(ownersDialogs.MessageBox("Sure?", "Delete", wxYES_NO), wxNO);
    const std::optional<wxArrayString> chosen =
        ownersDialogs.ChooseFiles("Pick", "/tmp", wxString(), "*.vsmp", 0);
    // Stops the test on an empty result, because the next line dereferences it.
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, picked);
    EXPECT_EQ(ownersDialogs.ChooseFolder("Where?", "/tmp"), wxString("/tmp/out"));
}

} // namespace
