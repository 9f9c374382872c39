#include "tests/support/ScratchDir.h"
#include "tests/support/StepwiseSave.h"

#include "lib/codec/util/VeskFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using TestSupport::CScratchDir;
using TestSupport::ESaveKind;

namespace {

unsigned ModeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool SaveSample(const std::string& target) {
    return TestSupport::SaveStepwise(ESaveKind::kSample, target, 1, [](const char*) {});
}

} // namespace

// A sample file is replaced like every user file: a new one gets the mode the user's umask gives, an
// existing one keeps its mode, and a link is written through.
TEST(VeskFile, ReplacingKeepsModeAndLinks) {
    CScratchDir dir;
    const mode_t umaskBefore = umask(077);
    const bool fresh = SaveSample(dir / "fresh.vsmp4");
    umask(umaskBefore);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(ModeOf(dir / "fresh.vsmp4"), 0600u);

    const std::string real = dir / "real.vsmp4";
    const std::string link = dir / "link.vsmp4";
    TestSupport::WriteFileBytes(real, "an older sample file");
    chmod(real.c_str(), 0640);
    std::filesystem::create_symlink("real.vsmp4", link);
    ASSERT_TRUE(SaveSample(link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ModeOf(real), 0640u);
    Quarn::Codec::Util::DOdiInputVeskFile reader(wxString::FromUTF8(real));
    std::vector<uint8_t> payload;
    ASSERT_TRUE(reader.ReadPayload(payload));
    EXPECT_EQ(std::string(payload.begin(), payload.end()), TestSupport::SaveContent(1));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
}
