// Face quads and their corner orders (see FaceQuads.h).
#include "common/kernels/picture/FaceQuads.h"

namespace kernels {

int FaceQuadCount(const BlockFacePiece& face)
{
    const int axis = FaceOrientation(face) / 2;
    // ua and ub are the in-plane axes in ascending order.
    const int ua = axis == 0 ? 1 : 0;
    const int ub = axis == 2 ? 1 : 2;
    const int na = face.bounds[2 * ua + 1] - face.bounds[2 * ua];
    const int nb = face.bounds[2 * ub + 1] - face.bounds[2 * ub];
    return na > 0 && nb > 0 ? na * nb : 0;
}

void FaceQuadCorners(const BlockFacePiece& face, int cornerOrientation, int a, int b, GridPoint c[4])
{
    static constexpr int kForward[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static constexpr int kBackward[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Orientations 0, 3 and 4 take the forward order. Every other value, 1, 2 and 5 as well as
    // anything out of range, takes the backward one.
    const bool forward = cornerOrientation == 0 || cornerOrientation == 3 || cornerOrientation == 4;
    const int(&order)[4][2] = forward ? kForward : kBackward;
    const int axis = FaceOrientation(face) / 2;
    // The normal axis's lower bound is the face's plane.
    const int plane = face.bounds[2 * axis];
    for (int n = 0; n < 4; ++n) {
        const int p = a + order[n][0], q = b + order[n][1];
        switch (axis) {
        case 0:
            c[n] = {plane, p, q};
            break;
        case 1:
            c[n] = {p, plane, q};
            break;
        default:
            c[n] = {p, q, plane};
            break;
        }
    }
}

} // namespace kernels
