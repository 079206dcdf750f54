// Parven's File Open preview (see PreviewWnd.h).
#include "parven/graphics/PreviewWnd.h"

#include "parven/app/AppEngineHost.h"
#include "parven/graphics/core/Wireframes.h"
#include "parven/model/files/DataFile.h"

namespace parven {

bool CPreviewWnd::ReadPreviewModel()
{
    const Engine& e = TheEngine();
    const std::string& path = e.model.dataFilePath;
    std::error_code error;
    // Errors come back through error_code rather than as exceptions.
    const auto time = std::filesystem::last_write_time(path, error);
    // The size is read only when the time was read.
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(path, error);
    if (error) {
        // Clearing the path makes a file that reappears be read again.
        m_path.clear();
        return m_readable = false;
    }
    // A file is read again only when its path, time or size changed.
    if (path != m_path || time != m_time || size != m_size) {
        m_path = path, m_time = time, m_size = size;
        // The outcome is kept, so an unreadable file that has not changed is not retried.
        m_readable = ReadPreview(m_model, e.parameters, e.startColours, path);
        if (m_readable)
            ComputeModelBounds(m_model);
    }
    return m_readable && m_model.blocks.count > 0;
}

kernels::ViewExtent CPreviewWnd::PreviewExtent() const
{
    const ModelBounds& b = m_model.bounds;
    // The extent is the bounds' centre and half diagonal.
    return {{b.centre[0], b.centre[1], b.centre[2]}, b.halfDiagonal};
}

kernels::ViewAngles CPreviewWnd::PreviewAngles()
{
    return {m_model.settings.viewAzimuth, m_model.settings.viewAltitude};
}

void CPreviewWnd::EmitPreviewLines(kernels::SceneOverlay& lines) const
{
    EmitBlockWireframes(m_model, 0, false, lines);
}

} // namespace parven
