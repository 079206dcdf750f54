// Novelk started on a copy of the wall example, its main window taking the
// keys: the open view of a class, and whether the model is marked modified.
#pragma once
#include "AppFixture.h"
#include "common/testing/TableSupport.h"

#include <string>

namespace novelk::test {

class WallFixture : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start({CopyExample("wall.nvk", "wall.nvk")}));
        ASSERT_NE(Doc(), nullptr);
        common::testing::Activate(Main());
    }
    template <class TView> TView* View() const { return m_app->FindView<TView>(); }
    bool Modified() { return Doc()->MainTitle().find(" *") != std::string::npos; }
};

} // namespace novelk::test
