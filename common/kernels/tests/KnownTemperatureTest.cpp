// Whether a colour of known temperature meets a conducting one somewhere in
// a cell grid: across a shared face only, in either order, never across an
// edge or a corner, a void cell or the grid's border.
#include "common/kernels/KnownTemperature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kernels {
namespace {

// Colour 1 is of known temperature, 2 conducts, 3 is neither; '.' is void.
// The grid's rows are one layer each: layers[k][j][i].
bool Meet(const std::vector<std::vector<std::string>>& layers)
{
    const int nz = static_cast<int>(layers.size());
    const int ny = static_cast<int>(layers[0].size());
    const int nx = static_cast<int>(layers[0][0].size());
    const ColourContacts contacts =
        KnownTemperatureContacts([](int c) { return c == 1; }, [](int c) { return c == 2; });
    return ContactsMeetInGrid(
        nx, ny, nz,
        [&](int i, int j, int k) {
            const char c = layers[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
            return c == '.' ? -1 : c - '0';
        },
        contacts);
}

TEST(KnownTemperatureTest, AKnownColourMustShareAFaceWithAConductingOne)
{
    const struct {
        const char* what;
        std::vector<std::vector<std::string>> layers;
        bool meet;
    } cases[] = {
        {"side by side along x", {{"12"}}, true},
        {"the conducting one first", {{"21"}}, true},
        {"one above the other along y", {{"1", "2"}}, true},
        {"one layer apart along z", {{"1"}, {"2"}}, true},
        {"a void cell between", {{"1.2"}}, false},
        {"a cell of neither between", {{"132"}}, false},
        {"across an edge only", {{"1.", ".2"}}, false},
        {"across a corner only", {{"1.", ".."}, {"..", ".2"}}, false},
        {"no known colour", {{"2323"}}, false},
        {"no conducting colour", {{"1313"}}, false},
        {"at the far corner of the grid", {{"3333", "3333", "3321"}}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Meet(c.layers), c.meet) << c.what;
}

TEST(KnownTemperatureTest, ContactsHoldInBothOrdersAndOnlyForColoursOfTheTable)
{
    ColourContacts contacts;
    EXPECT_TRUE(contacts.Empty());
    contacts.Add(7, 200);
    contacts.Add(-1, 3);
    contacts.Add(3, 256);
    EXPECT_TRUE(contacts.Meet(7, 200));
    EXPECT_TRUE(contacts.Meet(200, 7));
    EXPECT_FALSE(contacts.Meet(7, 7));
    EXPECT_FALSE(contacts.Meet(-1, 3));
    EXPECT_FALSE(contacts.Involves(3));
    EXPECT_TRUE(contacts.Involves(200));
    EXPECT_FALSE(contacts.Empty());
}

} // namespace
} // namespace kernels
