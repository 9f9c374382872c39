// The backup description file: what the writer puts down reads back unchanged, and every
// damaged file is refused.
#include "lib/filemanager/base/BackupMeta.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Quarn::FileManager::Feature::Backup;

constexpr uint32_t kUnset = 0xFFFFFFFF;

class BackupMetaTest : public testing::Test {
protected:
    wxString Path() const { return wxString::FromUTF8(m_scratch / "meta.xml"); }
    void Write(const std::string& text) { TestSupport::WriteFileBytes(m_scratch.Path() / "meta.xml", text); }
    // A root with every attribute, the named one replaced (or left out when the text is empty).
    static std::string Document(const std::string& root, const std::string& name = "",
                                const std::string& value = "") {
        std::string attributes;
        for (const char* tag : kTag) {
            if (tag == name && value.empty())
                continue;
            attributes += " " + std::string(tag) + "=\"" + (tag == name ? value : std::string("1")) + "\"";
        }
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + attributes + "/>\n";
    }

    TestSupport::CScratchDir m_scratch;
};

TEST_F(BackupMetaTest, WrittenFieldsReadBackInOrder) {
    CMetaOut out(Path());
    const uint32_t values[] = {1, 1, 33, 307, 12, kUnset, 100, 1616};
    for (uint32_t field = kFieldBackupFormatVersion; field < kFieldCnt; ++field)
        out.Set(static_cast<EField>(field), values[field]);
    ASSERT_TRUE(out.Save());
    const std::string text = TestSupport::ReadFileBytes(m_scratch.Path() / "meta.xml");
    EXPECT_NE(text.find("<backup file_version=\"1\" backup_format_version=\"1\" product_id=\"33\" "
                        "product_version=\"307\" product_build=\"12\" product_content_version=\"-1\" "
                        "manager_version=\"100\" manager_build=\"1616\"/>"),
              std::string::npos)
        << text;
    CMetaIn in(Path());
    ASSERT_TRUE(in.Load());
    for (uint32_t field = 0; field < kFieldCnt; ++field)
        EXPECT_EQ(in.Get(static_cast<EField>(field)), values[field]) << kTag[field];
}

TEST_F(BackupMetaTest, AFreshReaderKnowsNoField) {
    CMetaIn in(Path());
    for (uint32_t field = 0; field < kFieldCnt; ++field)
        EXPECT_EQ(in.Get(static_cast<EField>(field)), kUnset);
    EXPECT_FALSE(in.Load()) << "no file";
}

TEST_F(BackupMetaTest, DamagedFilesDoNotLoad) {
    const std::string nested = [] {
        std::string text;
        for (int i = 0; i < 150000; ++i)
            text += "<a>";
        for (int i = 0; i < 150000; ++i)
            text += "</a>";
        return text;
    }();
    const struct {
        std::string text;
        const char* why; // begins the reason given
    } cases[] = {
        {Document("Backup"), "its root element is not \"backup\""},
        {Document("bundle"), "its root element is not \"backup\""},
        {"<backup", "the document is not well-formed XML"},
        {"", "the document is not well-formed XML"},
        {"not xml at all", "the document is not well-formed XML"},
        {Document("backup").substr(0, Document("backup").size() - 3) + ">" + nested + "</backup>",
         "the document nests elements more than 16 deep"},
        {"<!DOCTYPE backup [<!ENTITY e \"1\">]>" + Document("backup", "product_id", "&e;"),
         "the document declares a document type"},
        {Document("backup", "product_id", std::string(64 << 10, '1')), "the document is larger than"},
    };
    for (const auto& c : cases) {
        Write(c.text);
        wxString why;
        EXPECT_FALSE(CMetaIn(Path()).Load(&why)) << c.text;
        EXPECT_TRUE(why.StartsWith(c.why)) << c.text << ": " << why;
    }
    for (const char* tag : kTag) {
        Write(Document("backup", tag));
        CMetaIn in(Path());
        wxString why;
        EXPECT_FALSE(in.Load(&why)) << "without " << tag;
        EXPECT_EQ(why, wxString::Format("its root element lacks \"%s\"", tag));
        // The fields before the missing one were read.
        if (std::string(tag) == "product_build") {
            EXPECT_EQ(in.Get(kFieldProductVersion), 1u);
            EXPECT_EQ(in.Get(kFieldProductBuild), kUnset);
        }
    }
}

TEST_F(BackupMetaTest, AnotherFileVersionIsRefusedButRead) {
    Write(Document("backup", "file_version", "2"));
    CMetaIn in(Path());
    wxString why;
    EXPECT_FALSE(in.Load(&why));
    EXPECT_EQ(why, "its file version 2 is not 1");
    EXPECT_EQ(in.Get(kFieldFileVersion), 2u);
    EXPECT_EQ(in.Get(kFieldManagerBuild), 1u);
}

TEST_F(BackupMetaTest, NumbersAreTheirLeadingDigits) {
    for (const auto& [text, value] : {std::pair{"-1", kUnset}, {"12abc", 12u}, {"4294967295", kUnset}}) {
        Write(Document("backup", "product_build", text));
        CMetaIn in(Path());
        ASSERT_TRUE(in.Load()) << text;
        EXPECT_EQ(in.Get(kFieldProductBuild), value) << text;
    }
}

} // namespace
