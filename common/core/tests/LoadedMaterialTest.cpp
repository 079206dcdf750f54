// What Load Material refuses: a conductivity below 0, not finite or above
// the program's limit, a name the data file cannot hold, a negative pattern
// number, a further value that is not finite; 0 and the largest finite
// conductivity of a program without a limit are taken.
#include "common/core/KeyedLineWriter.h"
#include "common/core/LoadedMaterial.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace common {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const std::string kConductivity = "The material cannot be loaded: its conductivity must be a finite number not below 0.";

TEST(LoadedMaterial, RefusesWhatTheDataFileCouldNotGiveBack)
{
    const struct {
        const char* what;
        std::string name;
        int pattern;
        double conductivity, largest;
        std::string refusal;
    } cases[] = {
        {"a material", "Brick", 7, 0.9, kInf, ""},
        {"conductivity 0", "Still air", 0, 0.0, kInf, ""},
        {"the largest float", "Steel", 1, 3.4e38, kInf, ""},
        {"a negative conductivity", "Air", 3, -0.5, kInf, kConductivity},
        {"an infinite conductivity", "Air", 3, kInf, kInf, kConductivity},
        {"a conductivity that is no number", "Air", 3, std::nan(""), kInf, kConductivity},
        {"above the table's limit", "Air", 3, 2e9, 1e9,
         "The material cannot be loaded: its conductivity must lie between 0 and 1e+09."},
        {"a negative pattern", "Air", -2, 0.5, kInf,
         "The material cannot be loaded: its pattern number must not be negative."},
        {"a name with a control character", "Bad\tname", 3, 0.5, kInf, kTextValueDoesNotFit},
        {"a name of 251 characters", std::string(251, 'x'), 3, 0.5, kInf, kTextValueDoesNotFit},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaterialRefusal(c.name, c.pattern, c.conductivity, c.largest), c.refusal) << c.what;
    EXPECT_EQ(MaterialValueRefusal("density", 1800), "");
    EXPECT_EQ(MaterialValueRefusal("density", -kInf),
              "The material cannot be loaded: its density must be a finite number.");
}

} // namespace
} // namespace common
