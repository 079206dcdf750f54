// The derived values in the windows: Calc System is enabled for every model
// with a solid colour (MATERIAL or EQUIMAT) and one of another type, in
// Dralo's own type numbers; a flanking element whose U value cannot be
// computed gives neither psi nor Ueq on the Results page, in Make Report's
// files or in a batch, and each says which side it is; after Rotate 90° the
// wall's distances keep their lengths and psi is still there.
#include "AppFixture.h"
#include "dralo/model/lines/Distances.h"
#include "platform/core/Text1252.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"
#include "resources/dralo/DraloOutputIds.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace dralo::test {
namespace {

namespace fs = std::filesystem;

const char* const kPsiNotComputed =
    "psi and Ueq are not computed: U2 (left edge of bitmap) cannot be computed from the model and its results";

class DerivedValuesTest : public WallCopyFixture {
  protected:
    // The wall with a second flanking element along the left border, which
    // lies in the exterior colour alone: its U value cannot be computed.
    void AddSideWithoutUValue()
    {
        WriteBytes(m_wall, ReadBytes(m_wall) + "flk2=1\r\nsid2=0\r\ndis2=1\r\n");
    }
    std::string Report(const std::string& name) const
    {
        std::string text = platform::Cp1252ToUtf8(ReadBytes(m_work + "/" + name));
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }
};

// The wall's colours: 20 and 21 its layers, 15 the tie, 170 and 174 the
// exterior and the interior. Each case gives them types; Calc System is
// enabled when one is MATERIAL or EQUIMAT and another of another type.
TEST_F(DerivedValuesTest, CalcSystemIsEnabledByDralosOwnTypes)
{
    ASSERT_NE(m_app->OpenDocumentFile(m_wall.c_str()), nullptr);
    BitmapModel& m = TheEngine().model;
    const struct {
        const char* what;
        int layers, boundaries;
        bool enabled;
    } cases[] = {
        {"a MATERIAL wall between two BC_NOSKY environments", MATERIAL, BC_NOSKY, true},
        {"EQUIMAT layers between BC_SIMPL boundaries", EQUIMAT, BC_SIMPL, true},
        {"TRANSMAT layers between BC_SIMPL boundaries", TRANSMAT, BC_SIMPL, false},
        {"BC_NOSKY and BC_SIMPL without a solid colour", BC_NOSKY, BC_SIMPL, false},
        {"MATERIAL and EQUIMAT only", MATERIAL, EQUIMAT, false},
        {"a MATERIAL wall between BC_SKY environments", MATERIAL, BC_SKY, true},
    };
    for (const auto& c : cases) {
        for (int k : {15, 20, 21})
            m.colours[static_cast<std::size_t>(k)].type = c.layers;
        for (int k : {170, 174})
            m.colours[static_cast<std::size_t>(k)].type = c.boundaries;
        EXPECT_EQ(CommandEnabled(ID_CALC_SYSTEM), c.enabled) << c.what;
    }
    // The first case calculates: air at 20 and 0 °C on the two sides.
    for (int k : {15, 20, 21})
        m.colours[static_cast<std::size_t>(k)].type = MATERIAL;
    for (auto [k, t] : {std::pair{170, 0.0f}, std::pair{174, 20.0f}}) {
        ColourRecord& c = m.colours[static_cast<std::size_t>(k)];
        c.type = BC_NOSKY;
        c.tair = t;
        c.hcon = 10;
    }
    ASSERT_TRUE(CommandEnabled(ID_CALC_SYSTEM));
    Command(ID_CALC_SYSTEM);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_TRUE(fs::exists(m_work + "/tmp.flw"));
}

// The Results page, Make Report's files and message, and a batch's message:
// no psi and no Ueq where a side in use has no U value, and the side named.
TEST_F(DerivedValuesTest, ASideWithoutAUValueIsNamedInsteadOfPsiAndUeq)
{
    AddSideWithoutUValue();
    ASSERT_NE(m_app->OpenDocumentFile(m_wall.c_str()), nullptr);
    Command(ID_CALC_SYSTEM);
    ASSERT_TRUE(Messages().empty());
    const std::string page = ResultsPage();
    EXPECT_NE(page.find(kPsiNotComputed), std::string::npos) << page;
    EXPECT_EQ(page.find("psi ="), std::string::npos);
    EXPECT_EQ(page.find("Ueq ="), std::string::npos);

    Command(ID_MAKE_REPORT);
    EXPECT_EQ(Messages(), std::vector<std::string>{kPsiNotComputed});
    EXPECT_EQ(Report("wall_PSI.txt"), std::string("Linear thermal transmittance (EN ISO 10211)\n") +
                                          kPsiNotComputed + "\n");
    EXPECT_NE(Report("wall.bri").find("VPSI \nVUEQ \n"), std::string::npos);

    platform::TestHook::Get().ClearMessages();
    if (Doc()->IsModified())
        platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    ASSERT_TRUE(m_app->CloseActiveModel());
    platform::TestHook::Get().ClearMessages();
    for (const char* figure : {"wall1.png", "wall2.png"})
        fs::remove(m_work + "/" + figure);
    const std::vector<BatchEntry> entries = m_app->RunBatch({m_wall});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(Messages().empty()) << "no box stops the batch";
    EXPECT_EQ(entries[0].outcome, BatchOutcome::Calculated);
    EXPECT_EQ(entries[0].reason, kPsiNotComputed) << "for the batch's closing list";
    EXPECT_NE(Report("wall_PSI.txt").find(kPsiNotComputed), std::string::npos);
}

// The wall measures U1 across its layers along the top row over distance 1,
// its height. After Rotate 90° (and after four) every distance has its
// length, and the Results page still gives psi with U1 and l1 as before.
TEST_F(DerivedValuesTest, AfterRotate90TheDistancesAndPsiStay)
{
    ASSERT_NE(m_app->OpenDocumentFile(m_wall.c_str()), nullptr);
    const BitmapModel& m = TheEngine().model;
    std::vector<double> lengths;
    for (int k = 0; k < m.ndis; ++k)
        lengths.push_back(GetDistanceLength(m, k));
    ASSERT_NEAR(lengths[0], 0.2, 1e-6);
    for (int turns = 1; turns <= 4; ++turns) {
        SCOPED_TRACE(turns);
        ASSERT_TRUE(CommandEnabled(ID_ROTATE_90));
        Command(ID_ROTATE_90);
        for (int k = 0; k < m.ndis; ++k)
            EXPECT_DOUBLE_EQ(GetDistanceLength(m, k), lengths[static_cast<std::size_t>(k)]) << k;
        if (turns == 1 || turns == 4) {
            // The mesh of the model turned once is not the one turned four
            // times: the calculation meshes anew unasked.
            platform::TestHook::Get().ClearMessages();
            Command(ID_CALC_SYSTEM);
            EXPECT_TRUE(Messages().empty());
            const std::string page = ResultsPage();
            EXPECT_NE(page.find("psi = Q/(ti-te) - U1*l1 - U2*l2 = "), std::string::npos) << page;
            EXPECT_NE(page.find("  U1 = 0.475 W/(m².K)"), std::string::npos) << page;
            EXPECT_NE(page.find("  l1 = 0.2000 m"), std::string::npos) << page;
        }
    }
}

} // namespace
} // namespace dralo::test
