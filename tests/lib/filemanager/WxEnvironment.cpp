// Local files and collections use the toolkit's file and directory services, which
// need it initialised once for the whole test program.
#include <gtest/gtest.h>
#include <wx/init.h>

namespace {

class CWxEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(wxInitialize()); }
    void TearDown() override { wxUninitialize(); }
};

[[maybe_unused]] ::testing::Environment* const g_wx = ::testing::AddGlobalTestEnvironment(new CWxEnvironment);

} // namespace
