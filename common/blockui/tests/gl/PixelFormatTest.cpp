// The pixel format of an OpenGL window holds from the window's creation, so
// that a view making its context once it is shown (as the 3D views do in
// their initial update, after the frame is up) gets it, and Qt has nothing
// to warn about.
#include "common/ui/GlScene.h"

#include "platform/ui/OpenGL.h"

#include <QCoreApplication>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace common {
namespace {

std::vector<std::string> g_messages;

void Collect(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_messages.push_back(text.toStdString());
}

// A window of the platform that makes its context as the views do.
class ContextWindow : public CWnd {
  public:
    HGLRC rc = nullptr;
    BOOL pixelFormatAgain = TRUE;

    void MakeContext()
    {
        CDC* dc = GetDC();
        rc = CreateViewContext(dc);
        // A second format for the same window is refused: the first one holds.
        const PIXELFORMATDESCRIPTOR pfd = ViewPixelFormat();
        pixelFormatAgain = SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd);
        ReleaseDC(dc);
    }

  protected:
    QWidget* CreateSurfaceWidget(QWidget* parent) override { return platform::CreateOpenGLSurface(parent); }
};

void Settle()
{
    for (int n = 0; n < 8; ++n)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(PixelFormatTest, AViewShownBeforeItsContextIsMadeGetsItsFormat)
{
    g_messages.clear();
    QtMessageHandler previous = qInstallMessageHandler(Collect);
    CWnd host;
    host.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0);
    Settle();
    std::vector<std::unique_ptr<ContextWindow>> windows;
    for (int k = 0; k < 3; ++k) {
        windows.push_back(std::make_unique<ContextWindow>());
        ASSERT_TRUE(windows.back()->Create(nullptr, "GL", WS_CHILD | WS_VISIBLE, CRect(10 * k, 0, 10 * k + 100, 100),
                                           &host, 100 + k));
        Settle(); // shown: its surface is made
        windows.back()->MakeContext();
        Settle();
    }
    qInstallMessageHandler(previous);
    for (const auto& w : windows) {
        EXPECT_NE(w->rc, nullptr);
        EXPECT_FALSE(w->pixelFormatAgain);
        if (w->rc)
            wglDeleteContext(w->rc);
    }
    host.DestroyWindow();
    for (const std::string& m : g_messages)
        EXPECT_EQ(m.find("setting the format has no effect"), std::string::npos) << m;
}

} // namespace
} // namespace common
