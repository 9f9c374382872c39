#include "app/core/ToolkitAssertions.h"

#include "tests/support/LogRecorder.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>

namespace {

// Stands for the program's application object, whose answer to a failed assertion
// is the toolkit's box.
class CBoxingApp : public wxAppConsole {
public:
    void OnAssertFailure(const wxChar*, int, const wxChar*, const wxChar*, const wxChar*) override {
        ++boxes;
    }
    int boxes = 0;
};

} // namespace

// A failed toolkit check reaches the standard error with its words and place, and neither
// the application's box nor the toolkit's log.
TEST(ToolkitAssertions, AFailedCheckGoesToTheStandardErrorOnly) {
    const wxAssertHandler_t previous = wxTheAssertHandler;
    auto* app = new CBoxingApp;
    wxApp::SetInstance(app);
    {
        const wxInitializer toolkit;
        Quarn::SendToolkitAssertionsToTheLog();
        TestSupport::CLogRecorder log;
        testing::internal::CaptureStderr();
        wxFAIL_MSG("the check of this test");
        const std::string written = testing::internal::GetCapturedStderr();
        EXPECT_NE(written.find("toolkit assertion"), std::string::npos) << written;
        EXPECT_NE(written.find("the check of this test"), std::string::npos) << written;
        EXPECT_NE(written.find("ToolkitAssertionsTest.cpp"), std::string::npos) << written;
        EXPECT_EQ(app->boxes, 0);
        EXPECT_TRUE(log.Messages().empty());
    }
    wxSetAssertHandler(previous);
}
