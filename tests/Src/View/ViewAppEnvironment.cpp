// The test program runs inside the application object: started once before the first test and
// ended after the last.
#include "app/core/App.h"
#include "tests/Src/View/ViewApp.h"
#include "tests/support/GuiEnvironment.h"

#include <gtest/gtest.h>

namespace {

const bool s_app = TestSupport::SetGuiApp([] { return new CApp; });

class CAppEnvironment : public testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(ViewTest::StartApp()); }
    void TearDown() override { ViewTest::StopApp(); }
};

testing::Environment* const s_environment = testing::AddGlobalTestEnvironment(new CAppEnvironment);

} // namespace
