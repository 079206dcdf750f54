// Novelk's File Open preview (see PreviewWnd.h).
#include "novelk/app/PreviewWnd.h"

#include "novelk/app/AppEngineHost.h"
#include "novelk/app/core/SceneModel.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/store/Errors.h"

namespace novelk {

bool CPreviewWnd::ReadPreviewModel()
{
    Engine& e = TheEngine();
    // The colours a file leaves unset keep the program's display colours.
    m_model.colours = e.model.colours;
    m_faces.faces.clear();
    try {
        ReadDataFile(m_model, m_run, e.parameters, e.model.dataFilePath, ReadMode::Preview, e.host);
    } catch (const EngineError& error) {
        // A file that cannot be opened shows nothing; a bad one says why.
        if (error.Code() != ErrorCode::FileOpen)
            e.host.Tell(error.Message());
        return false;
    }
    BuildFaceList(m_model, m_faces);
    return !m_faces.faces.empty();
}

void CPreviewWnd::EmitPreviewFaces(kernels::TriangleMesh& mesh) const
{
    novelk::EmitPreviewFaces(m_model, m_faces, mesh);
}

} // namespace novelk
