// Gelmar's window tests work their tables with the shared helpers.
#pragma once
#include "common/testing/TableSupport.h"

namespace gelmar::test {

using common::testing::Activate;
using common::testing::Click;
using common::testing::OpenEditor;
using common::testing::Text;
using common::testing::TypeInto;

} // namespace gelmar::test
