#pragma once

// The main view hosted for each test (ViewHost.h).

#include "tests/Src/View/ViewHost.h"

#include <gtest/gtest.h>

namespace ViewTest {

class ViewFixture : public testing::Test, protected CViewHost {
protected:
    void SetUp() override { ASSERT_TRUE(CreateView()); }
    void TearDown() override { DestroyView(); }
};

} // namespace ViewTest
