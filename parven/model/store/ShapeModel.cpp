// The model's arrays, block corners, grid coordinates, bounds, areas and reset.
#include "parven/model/store/ShapeModel.h"

#include "common/kernels/AxisLines.h"
#include "parven/model/store/SettingKeys.h"
#include "parven/model/values/UValues.h"

#include <cmath>
#include <limits>
#include <new>
#include <span>

namespace parven {

namespace {

template <typename T> bool GrowArray(RecordArray<T, std::uint32_t>& a, std::size_t n)
{
    if (n > std::numeric_limits<std::uint32_t>::max())
        return false;
    return a.Grow(n);
}

void SetPoint(float p[3], float x, float y, float z)
{
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

// P(to) = P(a) + P(b) - P(base), in double so that a box's corners come out
// exactly as entered.
void SumPoints(float (&p)[8][3], int to, int a, int b, int base)
{
    for (int k = 0; k < 3; ++k)
        p[to][k] = static_cast<float>(static_cast<double>(p[a][k]) + p[b][k] - p[base][k]);
}

void Widen(ModelBounds& b, const float p[3])
{
    for (int k = 0; k < 3; ++k) {
        b.min[k] = std::fmin(b.min[k], p[k]);
        b.max[k] = std::fmax(b.max[k], p[k]);
    }
}

} // namespace

ColourRecord DefaultColour(int n)
{
    ColourRecord c;
    c.number = static_cast<std::uint8_t>(n);
    return c;
}

ColourTable DefaultColourTable()
{
    ColourTable t;
    for (int n = 0; n < kColourCount; ++n)
        t[static_cast<std::size_t>(n)] = DefaultColour(n);
    return t;
}

void SetDisplayColour(ColourRecord& c, int red, int green, int blue)
{
    c.red = static_cast<std::uint8_t>(red);
    c.green = static_cast<std::uint8_t>(green);
    c.blue = static_cast<std::uint8_t>(blue);
    c.packed = RGB(red, green, blue);
}

// Any entry past the end of the model's names reads as the empty name, as entry 0 does, so a block
// never indexes outside the list.
std::string_view StlName(const ShapeModelBase& m, const BlockRecord& b)
{
    return b.stlName < m.stlNames.size() ? std::string_view(m.stlNames[b.stlName]) : std::string_view();
}

void SetStlName(ShapeModelBase& m, BlockRecord& b, std::string_view name)
{
    if (name.empty()) {
        b.stlName = 0;
        return;
    }
    // Only the last entry is reused. Blocks read one after another with the same name share an
    // entry, but a name equal to an earlier entry gets a new one: from {"", "a", "b"}, setting "a"
    // appends it as entry 3. back() needs the list to hold at least entry 0, which its initializer
    // and ResetModel provide.
    if (m.stlNames.back() != name)
        m.stlNames.emplace_back(name);
    b.stlName = static_cast<std::uint32_t>(m.stlNames.size() - 1);
}

bool StlNameStaysInFolder(std::string_view name)
{
    if (name.empty())
        return true;
    if (name[0] == '/' || name[0] == '\\')
        return false;
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (name.size() >= 2 && letter(name[0]) && name[1] == ':')
        return false;
    // The bound `start <= size` also checks the empty part after a trailing separator; when the
    // last part ends at the end, start becomes size + 1 and the loop stops. Only whole parts are
    // compared: "a/../b" fails, "a..b/c" passes.
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool GrowBlockArray(ShapeModel& m, std::size_t n)
{
    return GrowArray(m.blocks, n);
}

void FreeBlockArray(ShapeModel& m)
{
    m.blocks.Free();
    m.blockBase = 0;
}

// The new block takes the current colour, and that colour is marked in use so the colour tables
// count it.
void InitBlock(ShapeModel& m, std::size_t i)
{
    BlockRecord& b = m.blocks[i];
    b = BlockRecord{};
    b.colour = m.currentColour;
    m.colours[m.currentColour].inUse = 1;
}

bool GrowBorderBcArray(ShapeModel& m, std::size_t n)
{
    return GrowArray(m.borderBcs, n);
}

void FreeBorderBcArray(ShapeModel& m)
{
    m.borderBcs.Free();
}

void InitBorderBc(ShapeModel& m, std::size_t i)
{
    m.borderBcs[i] = BorderFaceBcRecord{};
}

bool GrowMaterialBcArray(ShapeModel& m, std::size_t n)
{
    return GrowArray(m.materialBcs, n);
}

void FreeMaterialBcArray(ShapeModel& m)
{
    m.materialBcs.Free();
}

void InitMaterialBcRecord(ShapeModel& m, std::size_t i)
{
    m.materialBcs[i] = MaterialBcRecord{};
}

bool SetGridCapacity(ShapeModel& m, std::size_t n)
{
    // The limit matches the 16-bit gridCapacity field. The capacity is recorded only after all
    // nine arrays have been resized without bad_alloc. Unlike the record arrays, this can also
    // shrink them.
    if (n > std::numeric_limits<std::uint16_t>::max())
        return false;
    try {
        for (GridAxis& a : m.axes) {
            a.widths.resize(n);
            a.coords.resize(n);
            a.flags.resize(n);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    m.gridCapacity = static_cast<std::uint16_t>(n);
    return true;
}

void FreeGridArrays(ShapeModel& m)
{
    // Assigning a fresh axis releases its vectors and sets its cell count to 0.
    for (GridAxis& a : m.axes)
        a = GridAxis{};
    m.gridCapacity = 0;
}

void DeriveBlockCorners(BlockRecord& b, bool keep)
{
    if (b.kind != SOLID)
        return;
    auto& p = b.points;
    // With keep, a form's own derivation step runs too; without it, derivation starts one step
    // later. A box without keep starts at 1, so P2..P4 and then P5..P8 come from P1 and P8. A
    // parallelepiped without keep starts at 2, so only the sums run. A hexahedron without keep
    // starts at 3, so nothing changes.
    const int first = keep ? b.form : b.form + 1;
    if (first == 0)
        SetPoint(p[7], p[0][0], p[0][1], p[0][2]);
    if (first <= 1) {
        // From the opposite corners P1 and P8, with edges that make the
        // triple product (P2 - P1) . ((P3 - P1) x (P4 - P1)) non-negative.
        const float x1 = p[0][0], y1 = p[0][1], z1 = p[0][2];
        const float x8 = p[7][0], y8 = p[7][1], z8 = p[7][2];
        // Each axis on which P8 lies below P1 reverses one edge; swapping the roles of P2 and P3
        // on an even count restores the sign. For P1 (0,0,0) and P8 (100,100,100), ascending is 3.
        // That gives P2 (100,0,0), P3 (0,100,0), P4 (0,0,100) and a triple product of 100·100·100
        // > 0.
        const int ascending = (x1 <= x8) + (y1 <= y8) + (z1 <= z8);
        const bool even = ascending % 2 == 0;
        SetPoint(p[1], even ? x1 : x8, even ? y8 : y1, z1);
        SetPoint(p[2], even ? x8 : x1, even ? y1 : y8, z1);
        SetPoint(p[3], x1, y1, z8);
    }
    if (first <= 2) {
        SumPoints(p, 4, 1, 2, 0);
        SumPoints(p, 5, 1, 3, 0);
        SumPoints(p, 6, 2, 3, 0);
        // P8 is summed from P5, so it must follow the line that sets P5.
        SumPoints(p, 7, 4, 3, 0);
    }
}

std::span<const int> DefiningPoints(const BlockRecord& b)
{
    // The spans point into static arrays, so they stay valid after return. Any form other than BOX
    // or PARALLELEPIPED yields all eight points.
    static constexpr int kPoints[] = {0, 1, 2, 3, 4, 5, 6, 7}, kBox[] = {0, 7};
    if (b.form == BOX)
        return kBox;
    return std::span<const int>(kPoints).first(b.form == PARALLELEPIPED ? 4 : 8);
}

void ClearBlockEditFlags(BlockRecord& b)
{
    // The edited mark is cleared only together with a set filled mark.
    if (b.filled) {
        b.filled = 0;
        b.edited = 0;
    }
}

void ComputeAxisCoordinates(GridAxis& a)
{
    double sum = 0;
    // Widths 10, 20, 30 give coords 10, 30, 60. The double sum keeps float rounding from building
    // up along long axes. n must not exceed the capacity.
    for (std::size_t i = 0; i < a.n; ++i) {
        sum += a.widths[i];
        a.coords[i] = static_cast<float>(sum);
    }
}

void ComputeGridCoordinates(ShapeModel& m)
{
    for (std::size_t k = 0; k < 3; ++k) {
        GridAxis& a = m.axes[k];
        ComputeAxisCoordinates(a);
        m.clipLo[k] = 0;
        m.clipHi[k] = a.n;
    }
}

void ComputeModelBounds(ShapeModel& m)
{
    ModelBounds& b = m.bounds;
    for (int k = 0; k < 3; ++k) {
        b.min[k] = 1.0e38f;
        b.max[k] = -1.0e38f;
    }
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        const BlockRecord& r = m.blocks[i];
        if (r.kind == SOLID) {
            for (int c : DefiningPoints(r))
                Widen(b, r.points[c]);
            // P8 is not among a parallelepiped's defining points, but its far corner still bounds
            // it. This relies on the derived corners being current.
            Widen(b, r.points[7]); // a parallelepiped's far corner
        } else if (r.kind == STL) {
            // The end is computed in size_t so first + count cannot wrap at 32 bits.
            for (std::size_t t = r.firstTriangle; t < std::size_t{r.firstTriangle} + r.triangleCount; ++t)
                for (std::uint32_t v : m.stl.triangles[t].v) {
                    const StlVertex& s = m.stl.vertices[v];
                    const float p[3] = {s.x, s.y, s.z};
                    Widen(b, p);
                }
        }
    }
    // Every counted point widens all three axes, so an x minimum still near the sentinel means no
    // point was counted.
    if (b.min[0] > 1.0e37f) {
        for (int k = 0; k < 3; ++k) {
            b.min[k] = 0;
            b.max[k] = m.settings.axis;
        }
    }
    double d2 = 0;
    for (int k = 0; k < 3; ++k) {
        b.centre[k] = static_cast<float>((static_cast<double>(b.min[k]) + b.max[k]) / 2);
        const double d = static_cast<double>(b.max[k]) - b.centre[k];
        d2 += d * d;
    }
    // For bounds 0..100 on each axis, the centre is 50 and halfDiagonal is sqrt(3·50²) ≈ 86.6.
    b.halfDiagonal = static_cast<float>(std::sqrt(d2));
}

void ComputeAreas(ShapeModel& m)
{
    const double scal = m.settings.scal;
    for (AreaRecord& a : m.areas) {
        double u[3], v[3];
        for (int k = 0; k < 3; ++k) {
            u[k] = static_cast<double>(a.points[1][k]) - a.points[0][k];
            v[k] = static_cast<double>(a.points[2][k]) - a.points[0][k];
        }
        const double c[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        // The cross product's length is the parallelogram's area in model units², and scal² turns
        // it into m². P2 − P1 = (100,0,0) and P3 − P1 = (0,50,0) give 5000, which is 0.5 m² at
        // scal 0.01.
        a.area = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) * scal * scal;
    }
}

double SnapToLengthQuantum(const ModelSettings& s, double x)
{
    return kernels::SnapToLengthQuantum(x, s.reso);
}

void SetDefaultCoordinateSettings(ModelSettings& s)
{
    s.scal = 0.01f;
    s.reso = 0.01f;
    s.step = 1.0f;
    s.axis = 100.0f;
}

void ResetModel(ShapeModel& m, const ProgramParameters& defaults, const ColourTable& startColours)
{
    m.title.clear();
    ResetSettings(m.settings, defaults); // the default coordinate settings among them
    m.lines = {defaults.lcob, defaults.lcgr, defaults.lct1, defaults.lct2, defaults.lcts, defaults.lcq1,
               defaults.lcq2, defaults.lwob, defaults.lwgr, defaults.lwt1, defaults.lwt2, defaults.lwts,
               defaults.lwq1, defaults.lwq2};
    // The start-up colours bring their properties, but in-use, protect and shown are reset,
    // because no block uses a colour yet.
    m.colours = startColours;
    for (ColourRecord& c : m.colours) {
        c.inUse = 0;
        c.protect = 0;
        c.shown = 1;
    }
    // Fresh arrays: a large model before gives its memory back.
    FreeBlockArray(m);
    FreeBorderBcArray(m);
    FreeMaterialBcArray(m);
    FreeGridArrays(m);
    // The arrays were freed just before, so these grow from empty. If any allocation fails, the
    // reset ends in bad_alloc instead of leaving a model without capacity.
    if (!(GrowBlockArray(m, 200) && GrowBorderBcArray(m, 100) && GrowMaterialBcArray(m, 20) &&
          SetGridCapacity(m, 200)))
        throw std::bad_alloc();
    m.stl = StlMesh{};
    // This restores entry 0 as the empty name, which SetStlName and StlName rely on.
    m.stlNames.assign(1, std::string());
    m.areas = {};
    ResetUValues(m);
    for (int k = 0; k < 3; ++k) {
        m.clipLo[k] = 0;
        // The clip box spans one grid line until a grid is read or computed.
        m.clipHi[k] = 1;
        m.origin[k] = 0;
    }
    m.session.mesh.tras = defaults.tras;
    m.session.mesh.diss = defaults.diss;
    m.session.mesh.rats = defaults.rats;
}

} // namespace parven
