/*
 * Pins down the user-visible wording for results, states and commands, and the rule for which
 * commands can be cancelled. Most codes are cast from plain numbers, so the tests also fix the
 * numeric value behind each text: renumbering an enum breaks them even if the wording stays. The
 * completion messages are built from the same command names and callback result texts that the
 * other tests check singly.
 */
#include "lib/filemanager/base/Texts.h"

#include <gtest/gtest.h>

using namespace Quarn::FileManager;

// Code 20 is the first value past the texts with a meaning of their own, and 1000 lies far beyond;
// both must reach the fallback and not run off the end of a table.
TEST(FileManagerTexts, CommandResults) {
    const std::vector<std::pair<uint32_t, wxString>> cases = {
        {0, "Success"},
        {1, "Instrument is not ready"},
        {2, "Instrument is up to date"},
        {3, "Cancelled by user"},
        {4, "Generic error"},
        {5, "Input argument error"},
        {6, "File already exists"},
        {7, "Unable to access local file"},
        {8, "File has invalid checksum"},
        {9, "File has unsupported version"},
        {10, "Unable to access local folder"},
        {11, "File is not of the required type"},
        {12, "File operations over several partitions not permitted"},
        {13, "File system is too small for files"},
        {14, "Bank is too small for files"},
        {15, "File system is full"},
        {16, "Partition is not registered"},
        {17, "Partition list is full"},
        {18, "Operation is not allowed"},
        {19, "Instrument is not connected"},
        {20, "Unknown error"},
        {1000, "Unknown error"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(GetCommandErrorString(static_cast<ICommand::EResult>(code)), text) << code;
}

// These are the results of ICallback, numbered differently from those of ICommand: cancelling is 1
// here but 3 there. Code 2 has the text "Unknown error", while codes from 4 on fall back to
// "Unknown result".
TEST(FileManagerTexts, CallbackResultsAndStates) {
    const std::vector<wxString> results = {"Success",          "Cancelled by user", "Unknown error",
                                           "Local file error", "Unknown result",    "Unknown result"};
    for (uint32_t code = 0; code < results.size(); ++code)
        EXPECT_EQ(GetErrorString(static_cast<ICallback::EResult>(code)), results[code]) << code;

    // States 1 and 2 share one text, so the state cannot be recovered from the string.
    const std::vector<wxString> states = {"Ready", "Busy", "Busy", "Instrument connected.",
                                          "Instrument disconnected."};
    for (uint32_t state = 0; state < states.size(); ++state)
        EXPECT_EQ(GetStateString(static_cast<ICallback::EState>(state)), states[state]) << state;
    // The same wording as command result 1.
    EXPECT_EQ(kErrorBusy, "Instrument is not ready");
    EXPECT_EQ(kNoErrorInfo, "No detailed error message available (CFileManager).");
    EXPECT_TRUE(kNoInfo.empty());
}

// The position in the list is the command code, so an entry must not be removed or inserted
// without shifting all that follow. Codes 11 and 12 are gaps between named commands, and 20 and 21
// lie past the last name; they all give the fallback.
TEST(FileManagerTexts, CommandNames) {
    const std::vector<wxString> names = {"Begin",
                                         "End",
                                         "Download",
                                         "Upload",
                                         "Upload (cached)",
                                         "Delete",
                                         "Swap",
                                         "Move",
                                         "Rename",
                                         "Clean",
                                         "Format",
                                         "Unknown command",
                                         "Unknown command",
                                         "Get dependency",
                                         "Set dependency",
                                         "Select",
                                         "Get Selected",
                                         "Set category",
                                         "Copy",
                                         "Convert",
                                         "Unknown command",
                                         "Unknown command"};
    for (uint32_t command = 0; command < names.size(); ++command)
        EXPECT_EQ(GetCommandName(static_cast<ICallback::ECommand>(command)), names[command]) << command;
    EXPECT_EQ(GetCommandName(static_cast<ICallback::ECommand>(5000)), "Unknown command");
}

// The detail matters for failures alone: success and cancelling ignore it. A failure shows the
// detail if there is one, and otherwise the text of its result code, so Upload with result 3 and
// no detail ends in "Local file error". An unnamed command such as 12 or 25 still gets a complete
// sentence.
TEST(FileManagerTexts, CompletionMessages) {
    struct Case {
        uint32_t command;
        uint32_t result;
        wxString detail;
        wxString message;
    };
    const Case cases[] = {
        {2, 0, "ignored", "Download completed successfully."},
        {2, 1, "ignored", "Download cancelled."},
        {8, 2, "Name taken", "Rename failed: Name taken"},
        {8, 2, "", "Rename failed: Unknown error"},
        {3, 3, "", "Upload failed: Local file error"},
        {5, 4, "", "Delete failed: Unknown result"},
        {12, 0, "", "Unknown command completed successfully."},
        {25, 4, "Busy", "Unknown command failed: Busy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCommandCompletedString(static_cast<ICallback::ECommand>(c.command),
                                            static_cast<ICallback::EResult>(c.result), c.detail),
                  c.message)
            << c.message;
}

// Transfers, deleting and converting can be cancelled even at protocol version 3, the lowest tried
// here.
TEST(FileManagerTexts, CancelSupportFollowsCommandAndProtocolVersion) {
    using C = ICallback;
    for (const C::ECommand always :
         {C::kCmdDownload, C::kCmdUpload, C::kCmdUploadCached, C::kCmdDelete, C::kCmdConvert})
        EXPECT_TRUE(IsCancelSupported(always, 3)) << always;
    // Clean and Format depend on the version: 4 is the last one without cancelling and 5 the first
    // with it, so both sides of the limit are tested.
    for (const C::ECommand erase : {C::kCmdClean, C::kCmdFormat}) {
        EXPECT_FALSE(IsCancelSupported(erase, 4)) << erase;
        EXPECT_TRUE(IsCancelSupported(erase, 5)) << erase;
    }
    // Tested with a version well above that limit, to show that a newer protocol does not make
    // these commands cancellable.
    for (const C::ECommand never : {C::kCmdBegin, C::kCmdMove, C::kCmdRename, C::kCmdCopy, C::kCmdQueue})
        EXPECT_FALSE(IsCancelSupported(never, 10)) << never;
}
