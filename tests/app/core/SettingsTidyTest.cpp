/*
 * Checks how settings text is repaired for the toolkit's store, first on strings alone and then
 * through a real file. The table test compares the result of TidySettingsText byte for byte with
 * the text expected. The fixture's tests write a file into a scratch folder, open it with
 * OpenSettingsStore and look at the folder again once the store is gone. Toolkit assertions are
 * counted during each of these and fail the test at its end.
 */
#include "app/core/SettingsTidy.h"
#include "app/core/SettingsStore.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/log.h>

#include <filesystem>
#include <string>

using Quarn::Settings::OpenSettingsStore;
using Quarn::Settings::TidySettingsText;

namespace {

struct STidyCase {
    const char* what;
    std::string text;
    std::string tidy;
};

} // namespace

TEST(SettingsTidy, TheTextIsTidiedAsTheStoreReadsIt) {
    // Entries of a repeated group move up to its first heading, so z=3 joins x=1 ahead of [W], and
    // gain a line end if they had none. Of two equal keys the later stands and the earlier is
    // commented out with #, unless the earlier is marked immutable with !. A surrogate, a
    // three-byte overlong form and a four-byte one give one U+FFFD each, three in all. In the
    // Latin-1 case \xE9 has no continuation bytes, so the text is not UTF-8 and its bytes stay.
    const STidyCase cases[] = {
        {"sound file", "a=1\n[Global]\nx=1\n[Window]\ny=2\n", "a=1\n[Global]\nx=1\n[Window]\ny=2\n"},
        {"repeated group", "[G]\nx=1\n[W]\ny=2\n[G]\nz=3\n", "[G]\nx=1\nz=3\n[W]\ny=2\n"},
        {"same group by other spelling", "[G/S]\nx=1\n[W]\n  [/G/./S/../S/]\nz=3", "[G/S]\nx=1\nz=3\n[W]\n"},
        {"escaped heading", "[G\\]]\nx=1\n[\\G\\]]\ny=2\n[G]]\n", "[G\\]]\nx=1\ny=2\n[G]]\n"},
        {"last line without line end", "[G]\nx=1\n[W]\ny=2\n[G]\nz=3", "[G]\nx=1\nz=3\n[W]\ny=2\n"},
        {"Mac and Windows line ends", "[G]\r\nx=1\r[W]\r\n[G]\rz=3\r\n", "[G]\r\nx=1\rz=3\r\n[W]\r\n"},
        {"group names regardless of case", "[Global]\nx=1\n[GLOBAL]\ny=2\n", "[Global]\nx=1\ny=2\n"},
        {"root heading may repeat", "[/]\na=1\n[..]\nb=2\n", "[/]\na=1\n[/]\nb=2\n"},
        {"heading above the root", "[../G] ; c\nx=1\n[g]\ny=2\n", "[G] ; c\nx=1\ny=2\n"},
        {"escaped heading above the root", "[a/\\.\\./../x\\]y/z\\\\]\n", "[x\\]y/z\\\\]\n"},
        {"repeated key, the later standing", "[G]\nx=1\ny=2\n X = 3\n", "[G]\n#x=1\ny=2\n X = 3\n"},
        {"same key in other groups", "x=1\n[G]\nx=2\n[G/S]\nx=3\n", "x=1\n[G]\nx=2\n[G/S]\nx=3\n"},
        {"immutable key standing", "[G]\n!x=1\nx=2\n!!y=1\n!y=2\n", "[G]\n!x=1\n#x=2\n!!y=1\n#!y=2\n"},
        {"value quirks", "a=b\\\nc=\"d\"e\"\nf=\"g\\\"h\"\ni=j\"k\"\n",
         "a=b\nc=\"de\"\nf=\"g\\\"h\"\ni=j\"k\"\n"},
        {"nameless entries", "[G]\n=orphan\n  \\ = v\nok=1\n", "[G]\n#=orphan\n#  \\ = v\nok=1\n"},
        {"not entries", "[G]\n; =c\n# =c\nno equals\n\\==named\n", "[G]\n; =c\n# =c\nno equals\n\\==named\n"},
        {"unterminated heading", "[G\n=x\n", "[G\n#=x\n"},
        {"code point above U+10FFFF", "[G]\nx=\xF4\x90\x80\x80\ny=\xC3\xA9\n",
         "[G]\nx=\xEF\xBF\xBD\ny=\xC3\xA9\n"},
        {"surrogate and overlong forms", "x=\xED\xA0\x80\xE0\x80\x80\xF0\x8F\xBF\xBF\n",
         "x=\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\n"},
        {"highest code point", "x=\xF4\x8F\xBF\xBF\n", "x=\xF4\x8F\xBF\xBF\n"},
        {"Latin-1 file", "x=\xE9\xF4\x90\x80\x80\n", "x=\xE9\xF4\x90\x80\x80\n"},
    };
    for (const STidyCase& c : cases)
        EXPECT_EQ(TidySettingsText(c.text), c.tidy) << c.what;
}

// A settings file read and written by the toolkit's store, which must raise no assertion.
class SettingsStoreTest : public ::testing::Test {
protected:
    // The handler is a plain function pointer, so the lambda can capture nothing and counts in a
    // static; that count outlives a test and must start from zero here.
    void SetUp() override {
        s_assertions = 0;
        m_previous = wxSetAssertHandler(
            [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++s_assertions; });
    }
    void TearDown() override {
        wxSetAssertHandler(m_previous);
        EXPECT_EQ(s_assertions, 0);
    }

    static inline int s_assertions = 0;
    // Members are destroyed in reverse order, so logging is restored while the toolkit is still
    // initialised; path is built from scratch and must stay declared after it.
    wxInitializer m_toolkit;
    wxLogNull m_quiet;
    wxAssertHandler_t m_previous = nullptr;
    TestSupport::CScratchDir scratch;
    const wxString path = scratch / "settings.conf";
};

// The store reads a tidied file without a toolkit assertion, finds every entry and writes
// the tidied file back.
TEST_F(SettingsStoreTest, TheStoreReadsATidiedFile) {
    TestSupport::WriteFileBytes(scratch.Path() / "settings.conf",
                                "[Global]\nWorkingDir=/w\n[Window]\nPosX=3\n[Global]\nInputMono=1\n=lost\n");
    {
        // The block releases the store before the file is read back: no setting is written here,
        // yet the file must hold the tidied text by then.
        const auto config = OpenSettingsStore(path);
        EXPECT_EQ(config->Read("/Global/WorkingDir", ""), "/w");
        EXPECT_EQ(config->ReadLong("/Global/InputMono", 0), 1);
        EXPECT_EQ(config->ReadLong("/Window/PosX", 0), 3);
    }
    EXPECT_EQ(TestSupport::ReadFileBytes(scratch.Path() / "settings.conf"),
              "[Global]\nWorkingDir=/w\nInputMono=1\n#=lost\n[Window]\nPosX=3\n");
}

// Bytes the store would read as a character that does not exist abort no start: the store
// reads and writes the tidied file without an assertion and keeps every other setting.
TEST_F(SettingsStoreTest, TheStoreKeepsTheOtherSettingsOfAFileWithUndefinedCharacters) {
    // \xF4\x90\x80\x80 works out as U+110000, one past the last code point, and turns into U+FFFD
    // (\xEF\xBF\xBD); the valid \xC3\xA9 must survive beside it.
    TestSupport::WriteFileBytes(scratch.Path() / "settings.conf",
                                "[Global]\nWorkingDir=/w\xC3\xA9\nOdd=\xF4\x90\x80\x80\n[Window]\nPosX=3\n");
    {
        const auto config = OpenSettingsStore(path);
        EXPECT_EQ(config->Read("/Global/WorkingDir", ""), wxString::FromUTF8("/w\xC3\xA9"));
        EXPECT_EQ(config->Read("/Global/Odd", ""), wxString::FromUTF8("\xEF\xBF\xBD"));
        EXPECT_EQ(config->ReadLong("/Window/PosX", 0), 3);
        config->Write("/Window/PosX", 4);
        EXPECT_TRUE(config->Flush());
    }
    EXPECT_EQ(TestSupport::ReadFileBytes(scratch.Path() / "settings.conf"),
              "[Global]\nWorkingDir=/w\xC3\xA9\nOdd=\xEF\xBF\xBD\n[Window]\nPosX=4\n");
}

// Without a file and without a setting written, the store makes no file.
TEST_F(SettingsStoreTest, AMissingFileIsLeftAlone) {
    // Releasing the store at once lets any write at its end happen before the check.
    OpenSettingsStore(path).reset();
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "settings.conf"));
}
