// The largest project a user builds, written and read through real files: its
// bytes, the change set of building it and the round trip stay exactly as they are.
#include "tests/app/project/LargeProject.h"
#include "app/project/Project.h"
#include "app/project/ProjectFile.h"
#include "app/project/Settings.h"
#include "tests/app/project/OpsFixture.h"
#include "tests/app/project/ProjectFixtures.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <cstdint>
#include <string>
#include <string_view>

using namespace Project;

namespace {

uint64_t Fnv1a(std::string_view bytes, uint64_t hash = 14695981039346656037ull) {
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// The text with every modification time set to 0: times come from the clock.
std::string WithoutTimes(const std::string& text) {
    constexpr std::string_view kTime = "m_modifyDate = ";
    std::string result;
    result.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line(text.data() + pos, end - pos);
        const size_t key = line.find(kTime);
        result.append(key == std::string_view::npos ? line : line.substr(0, key + kTime.size()));
        if (key != std::string_view::npos)
            result += '0';
        if (end < text.size())
            result += '\n';
        pos = end + 1;
    }
    return result;
}

uint64_t ItemsHash(const CSync& sync) {
    uint64_t hash = Fnv1a({});
    for (const CSyncItem& item : sync.GetItems()) {
        const int32_t fields[] = {static_cast<int32_t>(item.GetClass()),
                                  static_cast<int32_t>(item.GetAction()), item.GetId(), item.GetParam()};
        hash = Fnv1a({reinterpret_cast<const char*>(fields), sizeof fields}, hash);
    }
    return hash;
}

// Media paths are stored relative to the working folder: the tests work in a scratch folder.
class LargeProject : public TestSupport::ProjectOpsTest {
protected:
    void SetUp() override {
        ProjectOpsTest::SetUp();
        m_oldCwd = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(m_dir.Path().string()));
        TestSupport::BuildLargeProject(project, m_dir.Path().string());
    }
    void TearDown() override {
        wxSetWorkingDirectory(m_oldCwd);
        ProjectOpsTest::TearDown();
    }

    static std::string Write(CProject& written) {
        return TestSupport::WrittenText([&](CProjectFile& file) { return written.WriteTo(file); });
    }

    TestSupport::CScratchDir m_dir;
    wxString m_oldCwd;
};

TEST_F(LargeProject, FileKeepsItsBytes) {
    const std::string text = WithoutTimes(Write(project));
    EXPECT_EQ(text.size(), 3069875u);
    EXPECT_EQ(Fnv1a(text), 7411649596576014010u);
}

TEST_F(LargeProject, BuildingItDeliversOneChangeSet) {
    const std::vector<CSync> syncs = Delivered();
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_EQ(syncs[0].GetItems().size(), 8958u);
    EXPECT_EQ(ItemsHash(syncs[0]), 9323229042466191423u);
}

// Reading sorts the takes again; takes whose values that leaves as they were
// keep their modification times.
TEST_F(LargeProject, ReadAndWrittenAgainKeepsEveryByte) {
    const std::string text = Write(project);
    CProject read("read");
    CProjectFile file("large.vsmpproj");
    ASSERT_EQ(file.OpenFromBytes(text), EFileResult::kSuccess);
    ASSERT_EQ(read.ReadFrom(file), EFileResult::kSuccess);
    EXPECT_TRUE(Write(read) == text);
}

} // namespace
