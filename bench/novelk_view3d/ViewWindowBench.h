// The 3D view's part of bench/novelk_view3d (NovelkView3dWindow.cpp): with
// an X display it starts Qt on the xcb platform and registers the view's
// benchmark; without one, or in a build without the window layers, it says
// so and registers nothing.
#pragma once

namespace bench {

// True when the view's benchmark is registered; Qt then lives until
// StopViewWindowBenchmarks.
bool StartViewWindowBenchmarks(int& argc, char** argv);
void StopViewWindowBenchmarks();

} // namespace bench
