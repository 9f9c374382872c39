#include "app/core/SettingsStore.h"

#include "tests/support/LogRecorder.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <clocale>
#include <filesystem>
#include <random>
#include <regex>
#include <string>

using Quarn::Settings::OpenSettingsStore;

namespace {

// Bytes 1 to 255 from a fixed seed: text of no NUL and of lines that keep within the
// bounds, which the toolkit's store cannot read.
std::string RandomBytes(size_t count) {
    std::mt19937 random(107);
    std::uniform_int_distribution<int> byte(1, 255);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(byte(random));
    return bytes;
}

struct SRefusedCase {
    const char* what;
    std::string text;
    // "{file}" stands for the settings file's path.
    wxString reason;
};

struct SMendedCase {
    const char* what;
    std::string text;
    const char* key;
    const char* value;
    std::string written;
};

int g_assertions = 0;

struct SOpening {
    std::vector<wxString> messages;
    int assertions = 0;
    wxString value;
};

// Opens the store of the settings file at path as the program does at its start and reads
// key from it, recording what the toolkit logs and asserts meanwhile.
SOpening Open(const wxString& path, const wxString& key = "/Global/WorkingDir") {
    SOpening opening;
    g_assertions = 0;
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++g_assertions; });
    {
        TestSupport::CLogRecorder log;
        opening.value = OpenSettingsStore(path)->Read(key, "");
        opening.messages = log.Messages();
    }
    wxSetAssertHandler(previous);
    opening.assertions = g_assertions;
    return opening;
}

} // namespace

// A file the store cannot take is set aside as it is, with the one warning that names it and
// the line in the program's words, and nothing of the toolkit's (a complaint without a file
// name, its time stamp, an assertion) reaches the user; no store text is written in its place.
TEST(SettingsStore, AFileTheStoreCannotTakeIsSetAsideWithOneWarning) {
    const wxInitializer toolkit;
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    const SRefusedCase cases[] = {
        {"random bytes", RandomBytes(200000), "is neither a blank, a comment, a group heading nor an entry"},
        // The store takes the wide space for a blank where the locale says it is one (the
        // window toolkit takes the user's), so the line is a heading without its end.
        {"a heading behind a wide space", "[G]\n\xE2\x80\x80[H=1\n",
         "the settings store could not read it: line 2 of \"{file}\" ("},
        // The line is the file's, not that of the text the store was given after tidying.
        {"a wide space after a repeated group", "[G]\nx=1\n[W]\n[G]\n\xE2\x80\x80[H=1\n",
         "the settings store could not read it: line 5 of \"{file}\" ("},
    };
    TestSupport::CScratchDir scratch;
    const wxString path = scratch / "settings.conf";
    for (const SRefusedCase& c : cases) {
        TestSupport::WriteFileBytes(scratch.Path() / "settings.conf", c.text);
        const SOpening opening = Open(path);
        EXPECT_EQ(opening.assertions, 0) << c.what;
        const std::vector<wxString>& messages = opening.messages;
        ASSERT_EQ(messages.size(), 1u)
            << c.what << ": " << wxJoin(wxArrayString(messages.size(), messages.data()), '\n');
        EXPECT_NE(messages.front().Find("The settings file \"" + path + "\" was not read: "), wxNOT_FOUND)
            << c.what << ": " << messages.front();
        wxString reason = c.reason;
        reason.Replace("{file}", path);
        EXPECT_NE(messages.front().Find(reason), wxNOT_FOUND) << c.what << ": " << messages.front();
        EXPECT_EQ(messages.front().Find("file ''"), wxNOT_FOUND) << c.what << ": " << messages.front();
        // The log's own time stamp leads the message; none follows in the refusal.
        const std::string refusal =
            messages.front().Mid(messages.front().Find(" was not read: ")).utf8_string();
        EXPECT_FALSE(std::regex_search(refusal, std::regex("[0-9]+:[0-9]{2}:[0-9]{2}")))
            << c.what << ": " << messages.front();
        EXPECT_EQ(TestSupport::ReadFileBytes(scratch.Path() / "settings.conf.damaged"), c.text) << c.what;
        EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "settings.conf")) << c.what;
        std::filesystem::remove(scratch.Path() / "settings.conf.damaged");
    }
    std::setlocale(LC_CTYPE, locale.c_str());
}

// What the toolkit's store would mend with a warning is mended as the store reads it and the
// file kept: no word to the user, nothing set aside, the mended file written back.
TEST(SettingsStore, AFileTheStoreWouldMendIsMendedAndKept) {
    const wxInitializer toolkit;
    const SMendedCase cases[] = {
        {"a key repeated in a group", "[Window]\nPosX=20\nPosY=5\nposx=22\n", "/Window/PosX", "22",
         "[Window]\n#PosX=20\nPosY=5\nposx=22\n"},
        {"a key repeated in another section of its group",
         "[Window]\nPosX=20\n[Global]\nx=1\n[Window]\nPosX=22\n", "/Window/PosX", "22",
         "[Window]\n#PosX=20\nPosX=22\n[Global]\nx=1\n"},
        {"a key after a heading of the root", "PosX=1\n[Window]\nPosX=2\n[/]\nPosX=3\n[Window]\nPosY=4\n",
         "/PosX", "3", "#PosX=1\n[/]\nPosX=3\n[Window]\nPosX=2\nPosY=4\n"},
        {"an immutable key repeated", "[G]\n!x=1\nx=2\n", "/G/x", "1", "[G]\n!x=1\n#x=2\n"},
        {"a heading above the root", "[../Window] ; moved\nPosX=3\n", "/Window/PosX", "3",
         "[Window] ; moved\nPosX=3\n"},
        {"a heading of the root above it", "[G]\n[x/../..]\nPosX=3\n", "/PosX", "3", "[/]\nPosX=3\n[G]\n"},
        {"a value ending in a backslash", "[G]\nx=ab\\\n", "/G/x", "ab", "[G]\nx=ab\n"},
        {"a quote inside a quoted value", "[G]\nx=\"a\"b\"\n", "/G/x", "ab", "[G]\nx=\"ab\"\n"},
    };
    TestSupport::CScratchDir scratch;
    const wxString path = scratch / "settings.conf";
    for (const SMendedCase& c : cases) {
        TestSupport::WriteFileBytes(scratch.Path() / "settings.conf", c.text);
        const SOpening opening = Open(path, c.key);
        EXPECT_EQ(opening.value.utf8_string(), c.value) << c.what;
        EXPECT_EQ(opening.assertions, 0) << c.what;
        EXPECT_TRUE(opening.messages.empty()) << c.what << ": " << opening.messages.front();
        EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "settings.conf.damaged")) << c.what;
        EXPECT_EQ(TestSupport::ReadFileBytes(scratch.Path() / "settings.conf"), c.written) << c.what;
        std::filesystem::remove(scratch.Path() / "settings.conf.damaged");
    }
}

// Values the toolkit's reads would warn of are read without a word: a boolean other than 0
// and 1, a malformed variable; a variable that is set is still expanded.
TEST(SettingsStore, OddValuesAreReadWithoutAWord) {
    const wxInitializer toolkit;
    TestSupport::CScratchDir scratch;
    TestSupport::WriteFileBytes(scratch.Path() / "settings.conf", "[G]\nflag=3\nodd=${HOME\nhome=$HOME/x\n");
    TestSupport::CLogRecorder log;
    const auto store = OpenSettingsStore(scratch / "settings.conf");
    bool flag = false;
    EXPECT_TRUE(store->Read("/G/flag", &flag));
    EXPECT_TRUE(flag);
    EXPECT_EQ(store->Read("/G/odd", ""), wxGetHomeDir()) << "as the toolkit expands it";
    EXPECT_EQ(store->Read("/G/home", ""), wxGetHomeDir() + "/x");
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
}
