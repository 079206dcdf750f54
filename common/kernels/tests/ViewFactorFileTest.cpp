// The view-factor file in both formats: what is written reads back to the
// last bit, face lines without the orientation field, and the summary; the
// summary of a closed cavity, whose colour rows sum to 1; the record of the
// faces a file was computed for.
#include "common/kernels/ViewFactorFile.h"

#include "common/kernels/ColourTypes.h"
#include "common/kernels/ViewFactorZone.h"

#include "ScratchFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace kernels {
namespace {

class ViewFactorFileTest : public testing::ScratchFolderTest {};

ViewFactorFileFace Face(int cavity, int solid, float x, int orientation, double area, double unseen)
{
    ViewFactorFileFace f;
    f.zoneColour = cavity;
    f.ownerColour = solid;
    f.geometry = {{x, 0.1f, 0}, {x, 1.1f, 1.0f / 3.0f}, orientation};
    f.area = area;
    f.unseen = unseen;
    return f;
}

TEST_F(ViewFactorFileTest, BothFormatsReadBackExactly)
{
    const std::vector<ViewFactorFileFace> zone1 = {Face(2, 1, 0, 1, 0.1, 0), Face(2, 1, 1, 0, 1.0 / 3.0, 0.25),
                                                   Face(3, 1, 2, 0, 2, 1e-7)};
    const std::vector<ViewFactorFileFace> zone2 = {Face(4, 5, 7, 1, 1, 0), Face(4, 5, 9, 0, 1, 0)};
    const std::vector<double> m1 = {0.2, 0.0, 1.0 / 7.0};
    const std::vector<double> m2 = {0.999999999};
    const std::vector<ViewFactorZoneOut> zones = {{zone1, m1}, {zone2, m2}};
    for (const bool orientation : {true, false}) {
        SCOPED_TRACE(orientation);
        const ViewFactorFileFormat format{orientation};
        ASSERT_FALSE(WriteViewFactorFile(Path("tmp.vwf"), zones, format).has_value());
        std::ifstream in(Path("tmp.vwf"), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find(orientation ? "face=2 2 1 0 0.3333333333333333 0.25\r\n"
                                        : "face=2 2 1 0.3333333333333333 0.25\r\n"),
                  std::string::npos);
        EXPECT_EQ(text.find("vwfc=3 1"), std::string::npos); // zero factors are left out

        ViewFactorFileData data;
        ASSERT_EQ(ReadViewFactorFile(Path("tmp.vwf"), format, data).status, ViewFactorReadStatus::Read);
        ASSERT_EQ(data.zones.size(), 2u);
        EXPECT_EQ(data.zones[0].matrix, m1);
        EXPECT_EQ(data.zones[1].matrix, m2);
        EXPECT_EQ(data.zones[1].firstFace, 3);
        ASSERT_EQ(data.faces.size(), 5u);
        EXPECT_EQ(data.faces[1].area, 1.0 / 3.0);
        EXPECT_EQ(data.faces[2].unseen, 1e-7);
        EXPECT_EQ(data.faces[2].zoneColour, 3);
        EXPECT_EQ(data.faces[4].zone, 1);
        EXPECT_EQ(data.faces[4].localIndex, 1);
        EXPECT_EQ(data.faces[4].geometry.hi[2], 1.0f / 3.0f);
        EXPECT_EQ(data.faces[0].geometry.orientation, orientation ? 1 : 0);

        ViewFactorSummaryTable table;
        ASSERT_EQ(ReadViewFactorSummary(Path("tmp.vwf"), format, table).status, ViewFactorReadStatus::Read);
        EXPECT_DOUBLE_EQ(table.area[1], 0.1 + 1.0 / 3.0 + 2);
        // Pairs of one colour count from both faces.
        EXPECT_DOUBLE_EQ(table.exchange[1 * 256 + 1], 2 * (1.0 / 3.0 * 0.2 + 2 * 1.0 / 7.0));
        EXPECT_DOUBLE_EQ(table.exchange[5 * 256 + 5], 2 * 0.999999999);
    }
    // A face line of the other format is a syntax error at its line.
    const std::string bad = "nzon=1\nzone=1 1\nnfac=1\nface=1 2 1 0.5\nbox =0 0 0 1 0 1\n";
    std::ofstream(Path("bad.vwf"), std::ios::binary) << bad;
    ViewFactorFileData data;
    const ViewFactorReadResult r = ReadViewFactorFile(Path("bad.vwf"), {true}, data);
    EXPECT_EQ(r.status, ViewFactorReadStatus::Syntax);
    EXPECT_EQ(r.line, 4);
    EXPECT_TRUE(data.faces.empty());
    EXPECT_EQ(ReadViewFactorFile(Path("none.vwf"), {false}, data).status, ViewFactorReadStatus::NotOpened);
}


// The six unit faces of a closed cubic cavity: each face sees the opposite
// one with a and the four adjacent ones with (1 - a)/4, so every row sums
// to 1. Faces 0..5 lie at -x, +x, -y, +y, -z, +z.
std::vector<ViewFactorFileFace> CubeFaces(const std::array<int, 6>& colours)
{
    std::vector<ViewFactorFileFace> faces;
    for (int f = 0; f < 6; ++f) {
        ViewFactorFileFace face;
        face.zoneColour = 13;
        face.ownerColour = colours[std::size_t(f)];
        const std::size_t axis = std::size_t(f / 2);
        face.geometry.hi = {1, 1, 1};
        face.geometry.lo[axis] = face.geometry.hi[axis] = float(f % 2);
        face.geometry.orientation = f % 2 == 0 ? 2 * int(axis) + 1 : 2 * int(axis);
        face.area = 1;
        faces.push_back(face);
    }
    return faces;
}

std::vector<double> CubeFactors(double opposite)
{
    std::vector<double> m(PackedSize(6));
    for (std::size_t i = 1; i < 6; ++i)
        for (std::size_t j = 0; j < i; ++j)
            m[PackedIndex(i, j)] = i / 2 == j / 2 ? opposite : (1 - opposite) / 4;
    return m;
}

TEST_F(ViewFactorFileTest, SummaryRowsOfAClosedCavitySumToOne)
{
    // Colour to colour factors follow from the face factors by reciprocity
    // and the closure of the cavity (every row sums to 1), worked out by hand
    // per case.
    struct Case {
        std::array<int, 6> colours;
        std::vector<std::array<double, 3>> expected; // from colour, to colour, factor
    };
    const double a = 0.19982; // the opposite faces of a cube
    const double b = (1 - a) / 4;
    const std::vector<Case> cases = {
        // One colour all round: it sees only itself.
        {{3, 3, 3, 3, 3, 3}, {{3, 3, 1.0}}},
        // One face of colour 2 sees the other five: 1; they see it with 1/5
        // (reciprocity) and themselves with 4/5.
        {{2, 3, 3, 3, 3, 3}, {{2, 3, 1.0}, {2, 2, 0.0}, {3, 2, 0.2}, {3, 3, 0.8}}},
        // Two opposite faces of colour 2: each sees the other with a.
        {{2, 2, 3, 3, 3, 3}, {{2, 2, a}, {2, 3, 1 - a}, {3, 2, 2 * (1 - a) / 4}, {3, 3, 1 - (1 - a) / 2}}},
        // Two adjacent faces of colour 2.
        {{2, 3, 2, 3, 3, 3}, {{2, 2, b}, {2, 3, 1 - b}, {3, 2, 2 * (1 - b) / 4}, {3, 3, 1 - (1 - b) / 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.colours));
        const std::vector<ViewFactorFileFace> faces = CubeFaces(c.colours);
        const std::vector<double> factors = CubeFactors(a);
        const std::vector<ViewFactorZoneOut> zones = {{faces, factors}};
        ASSERT_FALSE(WriteViewFactorFile(Path("tmp.vwf"), zones, {true}).has_value());
        ViewFactorSummaryTable table;
        ASSERT_EQ(ReadViewFactorSummary(Path("tmp.vwf"), {true}, table).status, ViewFactorReadStatus::Read);
        for (const int from : {2, 3}) {
            const double area = table.area[std::size_t(from)];
            double row = 0;
            for (int to = 0; to < 256; ++to)
                row += table.exchange[std::size_t(from) * 256 + std::size_t(to)];
            if (area > 0)
                EXPECT_NEAR(row / area, 1.0, 1e-12) << "row of colour " << from;
        }
        for (const auto& e : c.expected) {
            const std::size_t from = std::size_t(e[0]), to = std::size_t(e[1]);
            EXPECT_NEAR(table.exchange[from * 256 + to] / table.area[from], e[2], 1e-12)
                << from << " -> " << to;
        }
    }
}

TEST_F(ViewFactorFileTest, AFileSaysWhichFacesItWasComputedFor)
{
    const std::vector<ViewFactorFileFace> faces = CubeFaces({2, 3, 3, 3, 3, 3});
    const std::vector<double> factors = CubeFactors(0.19982);
    const std::vector<ViewFactorZoneOut> zones = {{faces, factors}};
    const std::string print = ViewFactorFacesFingerprint(zones);
    ASSERT_FALSE(WriteViewFactorFile(Path("tmp.vwf"), zones, {false}).has_value());
    EXPECT_EQ(CheckViewFactorFileFit(Path("tmp.vwf"), print, {false}), ViewFactorFileFit::Fits);
    // The factors themselves and the remainders are not what the file fits.
    std::vector<ViewFactorFileFace> unseen = faces;
    unseen[0].unseen = 0.5;
    EXPECT_EQ(ViewFactorFacesFingerprint(std::vector<ViewFactorZoneOut>{{unseen, {}}}), print);

    // Every change of the faces' geometry or colours is another fingerprint.
    struct Change {
        const char* what;
        std::function<void(std::vector<ViewFactorFileFace>&)> apply;
    };
    const std::vector<Change> changes = {
        {"a bound moved", [](auto& f) { f[3].geometry.hi[0] = 2; }},
        {"a face moved", [](auto& f) { f[1].geometry.lo[0] = f[1].geometry.hi[0] = 1.5f; }},
        {"an area", [](auto& f) { f[4].area = 2; }},
        {"an orientation", [](auto& f) { f[0].geometry.orientation = 0; }},
        {"a solid colour", [](auto& f) { f[5].ownerColour = 4; }},
        {"a cavity colour", [](auto& f) { f[2].zoneColour = 14; }},
        {"a face less", [](auto& f) { f.pop_back(); }},
        {"two faces swapped", [](auto& f) { std::swap(f[1], f[2]); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        std::vector<ViewFactorFileFace> changed = faces;
        c.apply(changed);
        const std::string other = ViewFactorFacesFingerprint(std::vector<ViewFactorZoneOut>{{changed, {}}});
        EXPECT_NE(other, print);
        EXPECT_EQ(CheckViewFactorFileFit(Path("tmp.vwf"), other, {false}), ViewFactorFileFit::Differs);
    }
    // One zone of six faces is not two zones of three.
    const std::vector<ViewFactorZoneOut> split = {{std::span(faces).first(3), {}}, {std::span(faces).last(3), {}}};
    EXPECT_NE(ViewFactorFacesFingerprint(split), print);

    // A file written before the record: read as ever, its fit not known.
    std::ifstream in(Path("tmp.vwf"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    ASSERT_EQ(text.rfind("geom=" + print + " plain\r\n", 0), 0u);
    std::ofstream(Path("old.vwf"), std::ios::binary) << text.substr(text.find('\n') + 1);
    EXPECT_EQ(CheckViewFactorFileFit(Path("old.vwf"), print, {false}), ViewFactorFileFit::Unrecorded);
    ViewFactorFileData withRecord, without;
    ASSERT_EQ(ReadViewFactorFile(Path("tmp.vwf"), {false}, withRecord).status, ViewFactorReadStatus::Read);
    ASSERT_EQ(ReadViewFactorFile(Path("old.vwf"), {false}, without).status, ViewFactorReadStatus::Read);
    EXPECT_EQ(withRecord.zones[0].matrix, without.zones[0].matrix);
    EXPECT_EQ(CheckViewFactorFileFit(Path("none.vwf"), print, {false}), ViewFactorFileFit::Missing);
    // No fingerprint of the model (its cavities are faulty) fits no file.
    EXPECT_EQ(CheckViewFactorFileFit(Path("tmp.vwf"), "", {false}), ViewFactorFileFit::Differs);
}

// The layouts of the two block programs differ by one field in every face
// line: a file says which layout it has, and a file of the other layout, or
// one whose record names none (as the files of earlier builds), never fits
// and is never read as this layout's: not by the run's reader, whose face
// lines would shift into each other's fields, nor by the summary's.
TEST_F(ViewFactorFileTest, AFileOfTheOtherLayoutNeverFitsAndIsNeverRead)
{
    const std::vector<ViewFactorFileFace> faces = CubeFaces({2, 3, 3, 3, 3, 3});
    const std::vector<double> factors = CubeFactors(0.19982);
    const std::vector<ViewFactorZoneOut> zones = {{faces, factors}};
    const std::string print = ViewFactorFacesFingerprint(zones);
    auto text = [this](const char* name) {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    for (const bool orientation : {true, false}) {
        const ViewFactorFileFormat own{orientation}, other{!orientation};
        SCOPED_TRACE(ViewFactorLayoutName(own));
        ASSERT_FALSE(WriteViewFactorFile(Path("own.vwf"), zones, own).has_value());
        ASSERT_FALSE(WriteViewFactorFile(Path("other.vwf"), zones, other).has_value());
        const std::string ownText = text("own.vwf");
        ASSERT_EQ(ownText.rfind("geom=" + print + " " + std::string(ViewFactorLayoutName(own)) + "\r\n", 0), 0u);
        // The record as the builds before the layout wrote it.
        const std::string body = ownText.substr(ownText.find('\n') + 1);
        std::ofstream(Path("unnamed.vwf"), std::ios::binary) << "geom=" + print + "\r\n" + body;
        std::ofstream(Path("third.vwf"), std::ios::binary)
            << "geom=" + print + " " + std::string(ViewFactorLayoutName(own)) + " more\r\n" + body;
        std::ofstream(Path("late.vwf"), std::ios::binary)
            << body + "geom=" + print + " " + std::string(ViewFactorLayoutName(own)) + "\r\n";

        EXPECT_EQ(CheckViewFactorFileFit(Path("own.vwf"), print, own), ViewFactorFileFit::Fits);
        ViewFactorFileData data;
        ViewFactorSummaryTable table;
        EXPECT_EQ(ReadViewFactorFile(Path("own.vwf"), own, data).status, ViewFactorReadStatus::Read);
        EXPECT_EQ(ReadViewFactorSummary(Path("own.vwf"), own, table).status, ViewFactorReadStatus::Read);
        for (const char* name : {"other.vwf", "unnamed.vwf", "third.vwf"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(CheckViewFactorFileFit(Path(name), print, own), ViewFactorFileFit::Differs);
            const ViewFactorReadResult run = ReadViewFactorFile(Path(name), own, data);
            EXPECT_EQ(run.status, ViewFactorReadStatus::Syntax);
            EXPECT_EQ(run.line, 1);
            EXPECT_TRUE(data.faces.empty());
            const ViewFactorReadResult summary = ReadViewFactorSummary(Path(name), own, table);
            EXPECT_EQ(summary.status, ViewFactorReadStatus::Syntax);
            EXPECT_EQ(summary.line, 1);
        }
        // The record comes first or not at all.
        EXPECT_EQ(ReadViewFactorFile(Path("late.vwf"), own, data).status, ViewFactorReadStatus::Syntax);
        EXPECT_EQ(ReadViewFactorSummary(Path("late.vwf"), own, table).status, ViewFactorReadStatus::Syntax);
    }
}

TEST_F(ViewFactorFileTest, TheFacesOfCellsGiveTheFingerprintOfTheirFile)
{
    // A 3 x 3 x 3 block of material 1 around one cavity cell of colour 13
    // (BC_FREE); cell widths 1, 2, 1 along x.
    std::array<int, 256> types{};
    types.fill(-1);
    types[1] = kMaterial;
    types[13] = kBcFree;
    std::vector<std::uint16_t> cells(27, 1);
    cells[13] = 13;
    const CellGrid grid{3, 3, 3, cells};
    const std::vector<float> x = {1, 3, 4}, yz = {1, 2, 3};
    const GridCoordinates coordinates = {std::span<const float>(x), std::span<const float>(yz),
                                         std::span<const float>(yz)};
    const RadiationZoneMap map = FindRadiationZones(grid, types, false);
    const ZoneFaces collected = CollectZoneFaces(grid, coordinates, types, map, 0.25);
    ASSERT_EQ(collected.zones.size(), 1u);
    std::vector<ViewFactorFileFace> faces;
    for (const CollectedFace& c : collected.zones[0]) {
        ViewFactorFileFace f;
        f.zoneColour = c.zoneColour;
        f.ownerColour = c.ownerColour;
        f.geometry = c.geometry;
        f.area = c.area;
        faces.push_back(f);
    }
    ASSERT_EQ(faces.size(), 6u);
    const std::string print = CavityFacesFingerprint(grid, coordinates, types, 0.25);
    EXPECT_EQ(print, ViewFactorFacesFingerprint(std::vector<ViewFactorZoneOut>{{faces, {}}}));
    // A wider cell, another grid unit, another colour: another fingerprint.
    const std::vector<float> wider = {1, 4, 5};
    EXPECT_NE(CavityFacesFingerprint(grid, {std::span<const float>(wider), coordinates[1], coordinates[2]}, types,
                                     0.25),
              print);
    EXPECT_NE(CavityFacesFingerprint(grid, coordinates, types, 1.0), print);
    cells[4] = 2;
    types[2] = kMaterial;
    EXPECT_NE(CavityFacesFingerprint(grid, coordinates, types, 0.25), print);
    // A cavity fault leaves no fingerprint.
    cells[4] = 14;
    types[14] = kBcSky;
    EXPECT_EQ(CavityFacesFingerprint(grid, coordinates, types, 0.25), "");
}

} // namespace
} // namespace kernels
