#pragma once
// The model of one test with an edit view over its document, for the tests
// of what the view adds to the page list.
#include "editview/view/viewedit.h"
#include "tests/support/modelfixture.h"

#include <memory>

namespace detest {

class EditFixture : public ModelFixture
{
  public:
    explicit EditFixture(const DisplayGeometry& geometry = kTestGeometry)
        : ModelFixture(geometry), view(std::make_unique<CViewEdit>(m_doc, m_env, m_settings))
    {
    }

    std::unique_ptr<CViewEdit> view;
};

} // namespace detest
