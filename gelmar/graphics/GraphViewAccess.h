// What the 3D view's own sources read the application's engine through (the
// window registry): the store, the view state, the run state and its work
// arrays.
#pragma once

#include "common/ui/GLView.h"
#include "gelmar/graphics/WindowRegistry.h"
#include "gelmar/graphics/core/ViewModel.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ViewState.h"
#include "platform/ui/App.h"

#include <string>

namespace gelmar {
using common::FillColourReadout;
} // namespace gelmar

namespace gelmar::graph_view {

inline ModelStore& Store()
{
    return TheEngine().model;
}
inline ViewState& View()
{
    return TheEngine().view;
}
inline const RunState& Run()
{
    return TheEngine().run;
}
inline const WorkArrays& Work()
{
    return TheEngine().run.work;
}

} // namespace gelmar::graph_view
