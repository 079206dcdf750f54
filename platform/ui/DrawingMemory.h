// What the windows of a program need to draw, which a program keeps from its
// work (platform::KeepMemory), so that work which takes the memory left never
// leaves its windows unable to draw. Qt draws a large area on threads of its
// own, one for each processor, started when it first needs them; a thread
// needs address space for its stack as it starts and takes a heap of its own
// with its first allocation. A thread that cannot start leaves the drawing
// waiting for it for ever. The pictures a window is drawn through (its
// backing store, the textures and swap buffers that show it, an OpenGL
// view's frame buffers) are each at most a screen's size.
#pragma once
#include "platform/core/Memory.h"

namespace platform {

// For the screens as they are now: a screen's pixels at 4 bytes, eight times
// over, with the renderer's own working memory (its shader compiler, its
// command buffers), filled; each drawing thread's stack (the threads'
// default size) and heap (as the C library reserves it), reserved.
KeptMemory WindowDrawingMemory();

} // namespace platform
