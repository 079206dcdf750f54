// Gelmar's File Open preview: the shared preview window over Gelmar's data
// file. The file the dialog names through the model's data-file path is read
// in preview mode into a model of the preview's own, so that looking at files
// never replaces the model in the store; its visible material faces are drawn.
#pragma once
#include "common/blockui/PreviewWnd.h"
#include "gelmar/graphics/core/ViewModel.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ViewState.h"

namespace gelmar {

class CPreviewWnd : public common::CModelPreviewWnd<ModelStore, ModelViewExtent, ModelViewAngles> {
  protected:
    // Reads the file named by the store's data-file path into the preview's
    // model and builds its visible faces; false, saying nothing, when no file
    // is named, it cannot be read or it shows no face.
    bool ReadPreviewModel() override;
    void EmitPreviewFaces(kernels::TriangleMesh& mesh) const override;

  private:
    ViewState m_view;
};

} // namespace gelmar
