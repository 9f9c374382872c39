#include "lib/filemanager/UtilNames.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <set>

using namespace Quarn::FileManager;
using namespace Quarn::FileManager::Util;
using TestSupport::CScratchDir;
using TestSupport::WriteFileBytes;

namespace {

struct SNameCase {
    const char* name;
    const char* cleaned;
};

TEST(UtilNames, CleaningKeepsOnlyTheInstrumentsCharacters) {
    const SNameCase cases[] = {
        {"Strings (2)", "Strings (2)"}, {"Strings(2)", "Strings-2-"}, {"Choir (a1)", "Choir -a1-"},
        {"Pad ()", "Pad --"},           {"   ", "Unnamed"},           {"", "Unnamed"},
        {"Abc\xC3\xA9", "Abc-"},        {"a/b:c.d", "a-b-c-d"},       {"Bass (12) x", "Bass -12- x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileNameStripIllegalCharacters(wxString::FromUTF8(c.name)), c.cleaned) << c.name;
}

TEST(UtilNames, UniquenessSuffixIsRemovedFromTheNamePartOnly) {
    const SNameCase cases[] = {
        {"/a/b/Strings#3.vsmp", "/a/b/Strings.vsmp"},
        {"/a/b/Strings.vsmp", "/a/b/Strings.vsmp"},
        {"Bass#1#2", "Bass#1"},
        {"/a#1/Bass.vsmp", "/a#1/Bass.vsmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileNameRemoveUniqueness(c.name), c.cleaned) << c.name;
    EXPECT_TRUE(FileNameHasUniqueness("A#"));
    EXPECT_FALSE(FileNameHasUniqueness("A"));
}

TEST(UtilNames, AddingUniquenessCountsOnPastExistingFiles) {
    CScratchDir dir;
    WriteFileBytes(dir.Path() / "Strings#9.vsmp", "x");
    WriteFileBytes(dir.Path() / "Strings#x.vsmp", "x");
    WriteFileBytes(dir.Path() / "Pad.vsmp", "x");
    WriteFileBytes(dir.Path() / "Pad#1.vsmp", "x");
    EXPECT_EQ(FileNameAddUniqueness(dir / "Strings#9.vsmp"), dir / "Strings#10.vsmp");
    EXPECT_EQ(FileNameAddUniqueness(dir / "Strings#x.vsmp"), dir / "Strings#1.vsmp");
    EXPECT_EQ(FileNameAddUniqueness(dir / "Pad.vsmp"), dir / "Pad#2.vsmp");
    EXPECT_EQ(FileNameAddUniqueness(dir / "Free.vsmp"), dir / "Free.vsmp");
}

class CTaken : public IGetUniqueName {
public:
    explicit CTaken(std::set<wxString> names) : m_names(std::move(names)) {}
    bool DoesExist(const wxString& name) const override {
        asked.push_back(name);
        return m_names.count(name) != 0;
    }
    mutable std::vector<wxString> asked;

private:
    std::set<wxString> m_names;
};

TEST(UtilNames, UniqueNamesGetANumberWithinSixteenBytes) {
    struct SCase {
        std::set<wxString> taken;
        const char* name;
        const char* unique;
    };
    const SCase cases[] = {
        {{}, "A name longer than sixteen", "A name longer th"},
        {{"Choir"}, "Choir", "Choir 2"},
        {{"Choir", "Choir 2"}, "Choir", "Choir 3"},
        {{"Choir 7"}, "Choir 7", "Choir 8"},
        {{"ABCDEFGHIJKLMNOP"}, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMN 2"},
        {{"Pad 99", "Pad 100"}, "Pad 99", "Pad 101"},
        {{"Ab "}, "Ab ", "Ab 1"},
    };
    for (const auto& c : cases) {
        wxString unique;
        EXPECT_TRUE(GetUniqueName(CTaken(c.taken), c.name, unique)) << c.name;
        EXPECT_EQ(unique, c.unique) << c.name;
    }
}

TEST(UtilNames, UniqueNameGivesUpAfterNineHundredNinetyNine) {
    wxString unique = "untouched";
    EXPECT_FALSE(GetUniqueName(CTaken({"Choir 999"}), "Choir 999", unique));
    std::set<wxString> all{"Bass"};
    for (int i = 2; i <= 999; ++i)
        all.insert(wxString::Format("Bass %d", i));
    EXPECT_FALSE(GetUniqueName(CTaken(all), "Bass", unique));
    EXPECT_EQ(unique, "untouched");
}

TEST(UtilNames, UniqueNameNeverCutsInsideACharacter) {
    const wxString name = wxString::FromUTF8("ABCDEFGHIJKLM\xC3\xA4X");
    wxString unique;
    ASSERT_TRUE(GetUniqueName(CTaken({name}), name, unique));
    EXPECT_EQ(unique, "ABCDEFGHIJKLM 2");
}

TEST(UtilNames, NameCheckIgnoresFolderExtensionAndSuffix) {
    CLocalFileCollection files;
    files.Add("/x/Bass#1.vsmp");
    files.Add("/y/Lead.vprg");
    const CNameCheck check(files);
    EXPECT_TRUE(check.DoesExist("Bass"));
    EXPECT_TRUE(check.DoesExist("Lead"));
    EXPECT_FALSE(check.DoesExist("lead"));
    EXPECT_FALSE(check.DoesExist("Bass#1"));
}

TEST(UtilNames, BackupFolderNamesAreMadeUnique) {
    CScratchDir dir;
    WriteFileBytes(dir.Path() / "Samp Lib" / "Bass.vsmp", "1");
    WriteFileBytes(dir.Path() / "Samp Lib" / "Bass#1.vsmp", "2");
    WriteFileBytes(dir.Path() / "Samp Lib" / "Lead#4.vsmp", "3");
    WriteFileBytes(dir.Path() / "Samp Lib" / "Organ.vsmp", "4");
    ASSERT_TRUE(Backup_EnsureUniqueNames(wxString(dir.Path().string()), "Samp Lib"));
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "Samp Lib"))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"Bass.vsmp", "Bass 2.vsmp", "Lead 2.vsmp", "Organ.vsmp"}));
    EXPECT_EQ(TestSupport::ReadFileBytes(dir.Path() / "Samp Lib" / "Bass 2.vsmp"), "2");
}

} // namespace
