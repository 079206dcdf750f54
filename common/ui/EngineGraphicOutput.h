// The graphic output window of a block program over its engine, reached
// through the program's accessor: what the shell asks that every such
// program answers from its engine alike, the clip box and grid counts of its
// model, the Drag Mode of its program parameters and the Image Size of its
// output settings.
#pragma once
#include "common/ui/DlgClipObject.h"
#include "common/ui/GraphicOutputShell.h"

namespace common {

template <class Engine, Engine& (*TheOutputEngine)()>
class CEngineGraphicOutput : public CGraphicOutputShell {
  public:
    using CGraphicOutputShell::CGraphicOutputShell;

  protected:
    // The engine whose model and settings the window shows.
    Engine& OutputEngine() const { return TheOutputEngine(); }

    bool DragMode() const override { return OutputEngine().parameters.drag != 0; }
    ClipBox ClipRange() const override { return ModelClipBox(OutputEngine().model); }
    void GridCounts(int n[3]) const override { ModelGridCounts(OutputEngine().model, n); }
    void SetClipRange(const ClipBox& box) override { SetModelClipBox(OutputEngine().model, box); }
    ImageSize GetImageSize() const override { return SettingsImageSize(OutputEngine().output); }
};

} // namespace common
