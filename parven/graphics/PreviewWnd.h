// Parven's File Open preview: the wireframes of the blocks of the file the
// dialog names (every block not hidden, in its colour, whether its colour is
// shown or not), seen from the file's view angles at 60 degrees with the
// whole model in view. The file is read into a model of the preview's own,
// once per file (a file changed on disk is read again), so that looking at
// files never touches the model in the store. A file that cannot be read or
// has no block leaves the window white.
#pragma once
#include "common/blockui/PreviewWnd.h"
#include "parven/model/store/ShapeModel.h"

#include <filesystem>
#include <string>

namespace parven {

class CPreviewWnd : public common::CPreviewWnd {
  public:
    // The model of the file shown last.
    const ShapeModel& PreviewModel() const { return m_model; }
    // Reads the file named by the store's data-file path unless it is the
    // one read last; true when it has blocks to show.
    bool ReadPreviewModel() override;

  protected:
    kernels::ViewExtent PreviewExtent() const override;
    kernels::ViewAngles PreviewAngles() override;
    void EmitPreviewFaces(kernels::TriangleMesh& /*mesh*/) const override {}
    void EmitPreviewLines(kernels::SceneOverlay& lines) const override;

  private:
    ShapeModel m_model;
    bool m_readable = false;
    // The file read last: its path, time and size.
    std::string m_path;
    std::filesystem::file_time_type m_time{};
    std::uintmax_t m_size = 0;
};

} // namespace parven
