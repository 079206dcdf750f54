// The fingerprint that a run's result files record: two models that differ
// only in what the fingerprint leaves out give the same results, calculated
// each in a folder of its own, and the same fingerprint, before their runs
// and after them; two that differ in a value a run reads have different
// fingerprints.
#include "parven/model/files/ModelFingerprint.h"

#include "parven/model/calc/CalcSystem.h"
#include "parven/model/stl/StlFiles.h"
#include "parven/model/tests/ParvenFixture.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace parven;
using namespace parven::testing;

using Files = std::vector<std::pair<std::string, std::string>>;

std::string Example(const std::string& name)
{
    return ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/" + name);
}

// The text with its first `from` replaced by `to`; a failure when it has none.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << from;
        return text;
    }
    return text.replace(at, from.size(), to);
}

// A model: its data file's text and the files beside it.
struct ModelFiles {
    std::string text;
    Files beside;
};

ModelFiles ExampleModel(const std::string& name)
{
    ModelFiles m{Example(name), {}};
    if (name == "prism.pvn")
        m.beside.push_back({"prism.stl", Example("prism.stl")});
    return m;
}

// What a calculation of a model gave: the fingerprint of the model as
// opened and as the run left it, the record line and the rest of "tmp.sol".
struct Calculated {
    std::string opened;
    std::string after;
    std::string record;
    std::string results;
};

class ModelFingerprintTest : public ParvenTest {
  protected:
    // The model as "name" in a folder of its own, opened and calculated there
    // as parven-calc does.
    Calculated Calculate(const std::string& folder, const std::string& name, const ModelFiles& model)
    {
        fs::create_directories(folder);
        for (const auto& [file, bytes] : model.beside)
            WriteBytes(folder + "/" + file, bytes);
        WriteBytes(folder + "/" + name, model.text);
        const fs::path home = fs::current_path();
        fs::current_path(folder);
        Calculated c;
        Open(name);
        c.opened = CalculatedModelFingerprint(engine.model);
        EXPECT_EQ(RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host),
                  CalcResult::Done)
            << (host.messages.empty() ? "" : host.messages.back());
        c.after = CalculatedModelFingerprint(engine.model);
        const std::string sol = ReadBytes("tmp.sol");
        const std::size_t end = sol.find("\r\n");
        c.record = sol.substr(0, end);
        c.results = end == std::string::npos ? std::string() : sol.substr(end + 2);
        fs::current_path(home);
        return c;
    }
    // The fingerprint of the model opened from its files in the folder.
    std::string OpenedFingerprint(const std::string& folder, const ModelFiles& model)
    {
        fs::create_directories(folder);
        for (const auto& [file, bytes] : model.beside)
            WriteBytes(folder + "/" + file, bytes);
        WriteBytes(folder + "/model.pvn", model.text);
        Open(folder + "/model.pvn");
        return CalculatedModelFingerprint(engine.model);
    }
};

// Two models of an example: the changes made to both, then those made to
// the second only; the second's data file name.
struct ModelPair {
    const char* what;
    const char* example;
    std::function<void(ModelFiles&)> both;
    std::function<void(ModelFiles&)> other;
    const char* otherName = "model.pvn";

    std::pair<ModelFiles, ModelFiles> Make() const
    {
        ModelFiles first = ExampleModel(example);
        both(first);
        ModelFiles second = first;
        other(second);
        return {first, second};
    }
};

ModelFiles PrismStlAs(const std::string& name, bool binary)
{
    ModelFiles m = ExampleModel("prism.pvn");
    m.text = Replaced(m.text, "bstl=prism", "bstl=" + name);
    m.beside.clear();
    if (!binary) {
        m.beside.push_back({name + ".stl", Example("prism.stl")});
        return m;
    }
    StlMesh mesh;
    EXPECT_TRUE(ReadStlFile(mesh, std::string(SUITE_EXAMPLES_DIR) + "/prism.stl"));
    EXPECT_TRUE(WriteBinaryStl(mesh, 0, mesh.triangles.size(), "binary.stl"));
    m.beside.push_back({name + ".stl", ReadBytes("binary.stl")});
    return m;
}

const auto kNothing = [](ModelFiles&) {};

TEST_F(ModelFingerprintTest, WhatARunDoesNotReadOrWritesOverLeavesFingerprintAndResultsAlike)
{
    // Models that differ only in what a run does not read or writes over.
    const ModelPair cases[] = {
        {"title", "wall.pvn", kNothing,
         [](ModelFiles& m) { m.text = Replaced(m.text, "titl=Layered wall", "titl=Another title"); }},
        {"view angles", "wall.pvn", kNothing,
         [](ModelFiles& m) { m.text = Replaced(m.text, "vwpt=30 30", "vwpt=10 60"); }},
        {"mouse step and axis length", "wall.pvn", kNothing,
         [](ModelFiles& m) { m.text = Replaced(m.text, "reso=0.01", "reso=0.01\r\nstep=5\r\naxis=250"); }},
        {"grid numbers", "wall.pvn", kNothing,
         [](ModelFiles& m) { m.text = Replaced(m.text, "reso=0.01", "reso=0.01\r\ngrcd=1"); }},
        {"output ranges", "wall.pvn", kNothing,
         [](ModelFiles& m) {
             m.text = Replaced(m.text, "reso=0.01",
                               "reso=0.01\r\ntmin=-5\r\ntmax=30\r\ntin1=2\r\ntin2=10\r\ntsin=12\r\nqmin=1\r\n"
                               "qmax=80\r\nqin1=3\r\nqin2=9");
         }},
        {"automatic fill, ligr and report switches", "wall.pvn", kNothing,
         [](ModelFiles& m) {
             m.text = Replaced(m.text, "reso=0.01", "reso=0.01\r\naufb=1\r\nligr=1\r\nrptf=1\r\nrptu=1");
         }},
        {"colour name, display colour and pattern", "wall.pvn", kNothing,
         [](ModelFiles& m) {
             m.text = Replaced(m.text, "cnam=Insulation", "cnam=Mineral wool\r\ncrgb=1 2 3\r\npatt=7");
         }},
        {"a colour no block has", "wall.pvn", kNothing,
         [](ModelFiles& m) {
             m.text = Replaced(m.text, "nblk=6", "colr=40\r\nctyp=1\r\ntemp=99\r\nlamb=3\r\nnblk=6");
         }},
        {"areas and U-value rows", "wall.pvn", kNothing,
         [](ModelFiles& m) {
             m.text = Replaced(m.text, "nblk=6",
                               "area=0 0 0 0 0 100 0 0 0 100\r\nuval=0 0 50 50 43.5 50 50\r\nnblk=6");
         }},
        {"the point a block shows", "wall.pvn", kNothing,
         [](ModelFiles& m) {
             m.text = Replaced(m.text, "bclr=3\r\nbsol=0\r\nbtyp=0\r\nbshp=0",
                               "bclr=3\r\nbsol=0\r\nbtyp=0\r\nbshp=0\r\nbipt=5");
         }},
        {"the data file's name", "wall.pvn", kNothing, kNothing, "another name.pvn"},
        {"the STL file's name", "prism.pvn", kNothing, [](ModelFiles& m) { m = PrismStlAs("solid", false); }},
        {"the STL file's form", "prism.pvn", kNothing, [](ModelFiles& m) { m = PrismStlAs("prism", true); }},
        // The cavity's rules set the air layer's conductivity, the cavity's
        // convective coefficient and, with the rule HI_NORML, the inside's
        // coefficient; the cavity's air node its air temperature.
        {"an EQUIMAT conductivity its rule sets", "cavity.pvn", kNothing,
         [](ModelFiles& m) { m.text = Replaced(m.text, "rule=1\r\nlamb=0.1", "rule=1\r\nlamb=0.4"); }},
        {"a BC_FREE coefficient its rule sets", "cavity.pvn", kNothing,
         [](ModelFiles& m) { m.text = Replaced(m.text, "rule=1\r\nhcon=2.5", "rule=1\r\nhcon=1"); }},
        {"a BC_FREE air temperature its air node sets", "cavity.pvn", kNothing,
         [](ModelFiles& m) {
             m.text = Replaced(m.text, "rule=1\r\nhcon=2.5", "rule=1\r\nhcon=2.5\r\ntair=15");
         }},
        {"a simple boundary's coefficient its rule sets", "cavity.pvn",
         [](ModelFiles& m) {
             m.text = Replaced(m.text, "temp=20\r\nhglo=7.7", "temp=20\r\nhglo=7.7\r\nrule=1");
         },
         [](ModelFiles& m) { m.text = Replaced(m.text, "hglo=7.7\r\nrule=1", "hglo=3\r\nrule=1"); }},
        // Every run sets a simple boundary's coefficient by its rule.
        {"a simple boundary's coefficient its rule sets without the cavities' rules", "wall.pvn",
         [](ModelFiles& m) {
             m.text = Replaced(m.text, "temp=20\r\nhglo=7.7", "temp=20\r\nhglo=7.7\r\nrule=1");
         },
         [](ModelFiles& m) { m.text = Replaced(m.text, "hglo=7.7\r\nrule=1", "hglo=0\r\nrule=1"); }},
    };
    int n = 0;
    for (const ModelPair& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [first, second] = c.Make();
        const std::string tag = std::to_string(n++);
        const Calculated a = Calculate("a" + tag, "model.pvn", first);
        const Calculated b = Calculate("b" + tag, c.otherName, second);
        ASSERT_FALSE(a.results.empty());
        // The same results, line by line, and the same fingerprint, which
        // the files record and the models keep through their runs.
        EXPECT_EQ(b.results, a.results);
        EXPECT_EQ(b.opened, a.opened);
        EXPECT_EQ(a.after, a.opened);
        EXPECT_EQ(b.after, b.opened);
        EXPECT_EQ(a.record, "D parven sol " + a.after + " model.pvn");
        EXPECT_EQ(b.record, "D parven sol " + a.after + " " + c.otherName);
    }
}

TEST_F(ModelFingerprintTest, EveryValueARunReadsCountsInTheFingerprint)
{
    const auto setting = [](const char* line) {
        return [line](ModelFiles& m) {
            m.text = Replaced(m.text, "reso=0.01", std::string("reso=0.01\r\n") + line);
        };
    };
    // Models that differ in a value a run reads.
    const ModelPair cases[] = {
        {"a conductivity", "wall.pvn", kNothing,
         [](ModelFiles& m) { m.text = Replaced(m.text, "lamb=0.035", "lamb=0.07"); }},
        {"a colour's mesh size", "wall.pvn", kNothing,
         [](ModelFiles& m) { m.text = Replaced(m.text, "lamb=0.035", "lamb=0.035\r\ncsiz=20"); }},
        {"a colour's swell", "wall.pvn", kNothing,
         [](ModelFiles& m) { m.text = Replaced(m.text, "lamb=0.035", "lamb=0.035\r\nswel=1"); }},
        {"the fill option", "wall.pvn", kNothing, setting("nofb=1")},
        {"the resolution", "wall.pvn", kNothing,
         [](ModelFiles& m) { m.text = Replaced(m.text, "reso=0.01", "reso=0.02"); }},
        {"the coordinate unit", "wall.pvn", kNothing,
         [](ModelFiles& m) { m.text = Replaced(m.text, "scal=0.01", "scal=0.02"); }},
        {"the iteration limit", "wall.pvn", kNothing, setting("iter=50")},
        {"a border-face BC", "wall.pvn", kNothing,
         [](ModelFiles& m) {
             m.text = Replaced(m.text, "nblk=6",
                               "nbor=1\r\nbori=0\r\nbor1=2\r\nbor2=3\r\nbory=0\r\nbort=5\r\nnblk=6");
         }},
        {"a material BC", "wall.pvn", kNothing,
         [](ModelFiles& m) {
             m.text = Replaced(m.text, "nblk=6", "nmat=1\r\nmati=0\r\nmatc=1\r\nmaty=1\r\nmatp=10\r\nnblk=6");
         }},
        {"a block's point", "wall.pvn", kNothing,
         [](ModelFiles& m) { m.text = Replaced(m.text, "bpnt=7 22 100 100", "bpnt=7 23 100 100"); }},
        {"the STL triangles under the same name", "prism.pvn", kNothing,
         [](ModelFiles& m) {
             m.beside[0].second = Replaced(m.beside[0].second, "vertex 0 30 0", "vertex 0 30 1");
         }},
        {"a material's emissivity before a cavity", "cavity.pvn", kNothing,
         [](ModelFiles& m) { m.text = Replaced(m.text, "lamb=0.9\r\nepsi=0.9", "lamb=0.9\r\nepsi=0.5"); }},
        {"a simple boundary's coefficient without a rule", "cavity.pvn", kNothing,
         [](ModelFiles& m) { m.text = Replaced(m.text, "hglo=7.7", "hglo=3"); }},
        // Without the rules' recalculation the coefficients are the model's.
        {"a coefficient with a rule that is not applied", "cavity.pvn", setting("ccen=0"),
         [](ModelFiles& m) { m.text = Replaced(m.text, "rule=1\r\nhcon=2.5", "rule=1\r\nhcon=1"); }},
        // The rule that goes by the cavity's air temperature reads it.
        {"the air temperature a rule reads", "cavity.pvn",
         [](ModelFiles& m) { m.text = Replaced(m.text, "rule=1\r\nhcon=2.5", "rule=7\r\nhcon=2.5"); },
         [](ModelFiles& m) {
             m.text = Replaced(m.text, "rule=7\r\nhcon=2.5", "rule=7\r\nhcon=2.5\r\ntair=15");
         }},
    };
    int n = 0;
    for (const ModelPair& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [first, second] = c.Make();
        const std::string tag = std::to_string(n++);
        const std::string a = OpenedFingerprint("a" + tag, first);
        const std::string b = OpenedFingerprint("b" + tag, second);
        EXPECT_NE(a, b);
        EXPECT_EQ(a.size(), 16u);
    }
}

} // namespace
