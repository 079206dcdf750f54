// Gelmar's File Open preview (see PreviewWnd.h).
#include "gelmar/graphics/PreviewWnd.h"

#include "gelmar/graphics/WindowRegistry.h"
#include "gelmar/graphics/core/SceneFaces.h"
#include "gelmar/graphics/core/VisibleFaceList.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ProgramParameters.h"

namespace gelmar {

bool CPreviewWnd::ReadPreviewModel()
{
    // The colours a file leaves unset keep the program's display colours.
    Engine& e = TheEngine();
    if (e.model.dataFilePath.empty())
        return false;
    m_model.colours = e.model.colours;
    try {
        ReadDataFile(m_model, e.run, e.parameters, e.model.dataFilePath, ReadMode::Preview, TheEngine().host);
    } catch (const EngineError&) {
        // A file the preview cannot read (missing, another format, a bad
        // line) leaves it white, with no message: the user is only looking
        // through the files, and a box would take the keys typed meanwhile.
        return false;
    }
    CollectBlockFaces(m_model, m_view);
    if (m_view.faces.count <= 0)
        return false;
    BuildVisibleFaceList(m_model, m_view);
    return true;
}

void CPreviewWnd::EmitPreviewFaces(kernels::TriangleMesh& mesh) const
{
    EmitColourFaces(m_model, m_view.faces, mesh);
}

} // namespace gelmar
