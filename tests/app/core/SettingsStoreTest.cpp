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
    const char* reason;
};

int g_assertions = 0;

} // namespace

// A file the store cannot take is set aside as it is, with the one warning that names it,
// and nothing of the toolkit's (a complaint without a file name, an assertion) reaches the
// user; no store text is written in its place.
TEST(SettingsStore, AFileTheStoreCannotTakeIsSetAsideWithOneWarning) {
    const wxInitializer toolkit;
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    const SRefusedCase cases[] = {
        {"random bytes", RandomBytes(200000), "is neither a blank, a comment, a group heading nor an entry"},
        // The store takes the wide space for a blank where the locale says it is one (the
        // window toolkit takes the user's), so the line is a heading without its end.
        {"a heading behind a wide space", "[G]\n\xE2\x80\x80[H=1\n", "the settings store could not read it"},
    };
    TestSupport::CScratchDir scratch;
    const wxString path = scratch / "settings.conf";
    for (const SRefusedCase& c : cases) {
        TestSupport::WriteFileBytes(scratch.Path() / "settings.conf", c.text);
        g_assertions = 0;
        const wxAssertHandler_t previous = wxSetAssertHandler(
            [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++g_assertions; });
        std::vector<wxString> messages;
        {
            TestSupport::CLogRecorder log;
            OpenSettingsStore(path).reset();
            messages = log.Messages();
        }
        wxSetAssertHandler(previous);
        EXPECT_EQ(g_assertions, 0) << c.what;
        ASSERT_EQ(messages.size(), 1u)
            << c.what << ": " << wxJoin(wxArrayString(messages.size(), messages.data()), '\n');
        EXPECT_NE(messages.front().Find("The settings file \"" + path + "\" was not read: "), wxNOT_FOUND)
            << c.what << ": " << messages.front();
        EXPECT_NE(messages.front().Find(c.reason), wxNOT_FOUND) << c.what << ": " << messages.front();
        EXPECT_EQ(TestSupport::ReadFileBytes(scratch.Path() / "settings.conf.damaged"), c.text) << c.what;
        EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "settings.conf")) << c.what;
        std::filesystem::remove(scratch.Path() / "settings.conf.damaged");
    }
    std::setlocale(LC_CTYPE, locale.c_str());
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
