// The mouse modes of the graphic output windows and the 3D views: what a
// drag in the picture does. One set for every program, named, so that the
// check marks of the mode commands and the drags agree. The numbers are
// those the 3D views keep.
#pragma once

namespace common {

namespace MouseModes {
enum : int {
    Rotate = 0,
    ZoomWindow = 1,
    Pan = 2,
    ZoomIn = 3,
};
} // namespace MouseModes

} // namespace common
