#pragma once

// The application object of a test program (AppHost.h): started once before the first test
// and ended after the last.
#include "tests/support/AppHost.h"

#include <gtest/gtest.h>

namespace TestSupport {

template <class TFrame> class CTestApp : public testing::Environment {
public:
    // Registers the application for the program and answers its host; call once, at static
    // initialisation.
    static CAppHost<TFrame>& S_Install() {
        static const bool s_app = SetGuiApp([] { return new CApp; });
        static testing::Environment* s_environment = testing::AddGlobalTestEnvironment(new CTestApp);
        (void)s_app;
        (void)s_environment;
        return CAppHost<TFrame>::S_Get();
    }

    void SetUp() override { ASSERT_TRUE(CAppHost<TFrame>::S_Get().Start()); }
    void TearDown() override { CAppHost<TFrame>::S_Get().Stop(); }
};

} // namespace TestSupport
