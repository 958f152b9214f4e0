// One set of model rules across every path that writes or reads a model: the JSON import,
// the model check, the solution and the material editor, and what the solution makes of
// the models the rules let through (torsionless grids, settlements, near-mechanisms).
#include "app/cli/Options.h"
#include "support/ExchangeFixture.h"
#include "support/ProjectBuilder.h"

#include "engine/CheckCommand.h"
#include "engine/SolveCommand.h"
#include "exchange/JsonModel.h"
#include "input/EditorFixture.h"
#include "input/EntryEditor.h"
#include "store/ProjectFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace vkr;
using namespace vkr::test;

namespace {

// Two girders along X (span L, simply supported at their ends) joined at mid-span by a
// cross beam of length B, which carries a point load P at its middle; element 5 is the
// cross beam, with one additional section at its middle.
struct Grid {
    double L = 8.0, B = 4.0, P = -100.0;
    std::array<double, 5> girder{2.5e7, 0.18, 5.4e-3, 1.0416e7, 3.7e-3}; // E, A, I, G, J
    std::array<double, 5> cross{2.5e7, 0.18, 5.4e-3, 1.0416e7, 3.7e-3};
    int crossSet = 2;
    double x2 = 4.0; // X of node 2, the first girder's middle
    bool volumeLoad = false;
    int lockRx = 1; // the supports hold the girders' turning about their own axes

    // The same model written through the store's routines, as the editors write it.
    void write(ProjectBuilder& p) const
    {
        p.material(girder[0], girder[1], girder[2], girder[3], girder[4]);
        p.material(cross[0], cross[1], cross[2], cross[3], cross[4]);
        const int n1 = p.node(0, 0), n2 = p.node(x2, 0), n3 = p.node(L, 0);
        const int n4 = p.node(0, B), n5 = p.node(L / 2, B), n6 = p.node(L, B);
        for (int n : {n1, n3, n4, n6}) p.lock(n, 1, lockRx, 0);
        p.element(n1, n2);
        p.element(n2, n3);
        p.element(n4, n5);
        p.element(n5, n6);
        p.element(n2, n5, crossSet, 0, 1);
        auto& lc = p.loadCase(1);
        lc.point = {{5, P, B / 2}};
        if (volumeLoad) lc.volume = {{5, -24.0}};
        p.write();
    }

    exchange::Json json() const
    {
        using exchange::Json;
        auto set = [](int n, const std::array<double, 5>& v) {
            return Json{{"number", n}, {"section", "general"}, {"E", v[0]}, {"A", v[1]}, {"I", v[2]}, {"G", v[3]},
                        {"J", v[4]}};
        };
        Json lc{{"number", 1}, {"point_loads", {{{"element", 5}, {"Pz", P}, {"distance", B / 2}}}}};
        if (volumeLoad) lc["volume_loads"] = {{{"element", 5}, {"Vz", -24.0}}};
        return Json{{"format", "vkrq5-model"},
                    {"version", 1},
                    {"name", "P"},
                    {"units", {{"force", "kN"}, {"length", "m"}}},
                    {"nodes",
                     {{{"number", 1}, {"x", 0.0}, {"y", 0.0}, {"support", {{"z", 1}, {"rx", lockRx}}}},
                      {{"number", 2}, {"x", x2}, {"y", 0.0}},
                      {{"number", 3}, {"x", L}, {"y", 0.0}, {"support", {{"z", 1}, {"rx", lockRx}}}},
                      {{"number", 4}, {"x", 0.0}, {"y", B}, {"support", {{"z", 1}, {"rx", lockRx}}}},
                      {{"number", 5}, {"x", L / 2}, {"y", B}},
                      {{"number", 6}, {"x", L}, {"y", B}, {"support", {{"z", 1}, {"rx", lockRx}}}}}},
                    {"elements",
                     {{{"number", 1}, {"nodes", {1, 2}}, {"material", 1}},
                      {{"number", 2}, {"nodes", {2, 3}}, {"material", 1}},
                      {{"number", 3}, {"nodes", {4, 5}}, {"material", 1}},
                      {{"number", 4}, {"nodes", {5, 6}}, {"material", 1}},
                      {{"number", 5}, {"nodes", {2, 5}}, {"material", crossSet}, {"sections", 1}}}},
                    {"materials", {set(1, girder), set(2, cross)}},
                    {"load_cases", {lc}}};
    }
};

CommandRun check(const fs::path& master) { return runCommand(vkr::cli::checkCommand, {master.string()}); }
CommandRun solve(const fs::path& master) { return runCommand(vkr::cli::solveCommand, {master.string()}); }

struct Rule {
    const char* what;
    std::function<void(Grid&)> change;
    const char* message; // the store's sentence, the same on every path
    enum { Refused, Warned, Informed, Silent } outcome;
};

// One model per rule through the import, the check and the solution: a model one path
// refuses, every path refuses with the same sentence; one it takes, every path takes.
TEST(ModelRules, EveryPathAppliesTheSameRulesWithTheSameMessages)
{
    const Rule rules[] = {
        {"negative E", [](Grid& g) { g.cross[0] = -1.0; }, "Material set 2 has a negative modulus E = -1.",
         Rule::Refused},
        {"I = 0 where E > 0", [](Grid& g) { g.cross[2] = 0.0; },
         "Material set 2 has the moment of inertia I = 0: it must be positive where E is not 0.", Rule::Refused},
        {"negative A", [](Grid& g) { g.cross[1] = -0.1; },
         "Material set 2 has the area A = -0.1: it must not be negative.", Rule::Refused},
        {"negative G", [](Grid& g) { g.cross[3] = -5.0; },
         "Material set 2 has the shear modulus G = -5: it must not be negative.", Rule::Refused},
        {"negative J", [](Grid& g) { g.girder[4] = -1e-3; },
         "Material set 1 has the torsion constant J = -0.001: it must not be negative.", Rule::Refused},
        {"a coordinate of 1e308", [](Grid& g) { g.x2 = 1e308; },
         "Node 2 has the coordinate X = 1E+308, beyond 1E+15 in the project's units.", Rule::Refused},
        {"E = 0 leaves the cross beam out", [](Grid& g) { g.cross[0] = 0.0; },
         "Load case 1, point load 1 acts on element 5, whose material set 2 has E = 0: the element takes no part in "
         "the analysis and the load is lost.",
         Rule::Warned},
        {"set 0 leaves the cross beam out", [](Grid& g) { g.crossSet = 0; },
         "Load case 1, point load 1 acts on element 5, which has no material set", Rule::Warned},
        {"A = 0 under a volume load",
         [](Grid& g) {
             g.cross[1] = 0.0;
             g.volumeLoad = true;
         },
         "Load case 1, volume load 1 acts on element 5 with the area A = 0: no load results there.", Rule::Warned},
        {"J = 0 neglects torsion", [](Grid& g) { g.girder[4] = g.cross[4] = 0.0; }, "", Rule::Silent},
        {"G = 0 neglects torsion", [](Grid& g) { g.girder[3] = g.cross[3] = 0.0; }, "", Rule::Silent},
        {"A = 0 has no volume", [](Grid& g) { g.cross[1] = 0.0; }, "", Rule::Silent},
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.what);
        Grid g;
        rule.change(g);
        TempDir dir;
        writeFile(dir.path() / "m.json", g.json().dump());
        const fs::path target = dir.path() / "imported";
        const CommandRun im = runCommand(vkr::cli::importCommand, {(dir.path() / "m.json").string(), target.string()});

        ProjectBuilder p;
        g.write(p);
        const CommandRun ch = check(p.master());
        const CommandRun so = solve(p.master());
        if (rule.outcome == Rule::Refused) {
            EXPECT_EQ(im.code, 1);
            EXPECT_NE(im.err.find(std::string(": ") + rule.message), std::string::npos) << im.err;
            EXPECT_FALSE(fs::exists(target / "P.dirc"));
            EXPECT_EQ(ch.code, 1);
            EXPECT_NE(ch.out.find(std::string("Error: ") + rule.message), std::string::npos) << ch.out;
            EXPECT_EQ(so.code, 1);
            EXPECT_NE(so.err.find(rule.message), std::string::npos) << so.err;
            continue;
        }
        ASSERT_EQ(im.code, 0) << im.err;
        EXPECT_EQ(ch.code, 0) << ch.out;
        ASSERT_EQ(so.code, 0) << so.err;
        for (double r : test::printedResiduals(so.out)) EXPECT_LT(r, 1e-10);
        // The imported project is the same model: it checks and solves alike.
        EXPECT_EQ(check(target / "P.dirc").out, ch.out);
        const CommandRun so2 = solve(target / "P.dirc");
        EXPECT_EQ(so2.code, 0) << so2.err;
        if (rule.outcome == Rule::Warned) {
            EXPECT_NE(im.out.find(std::string("Warning: ") + "load_cases[0]."), std::string::npos) << im.out;
            EXPECT_NE(im.out.find(rule.message), std::string::npos) << im.out;
            EXPECT_NE(ch.out.find(std::string("Warning: ") + rule.message), std::string::npos) << ch.out;
            EXPECT_NE(so.out.find(std::string("Warning: ") + rule.message), std::string::npos) << so.out;
        } else {
            EXPECT_EQ(ch.out, "The model check found no problems.\n");
            EXPECT_EQ(im.out.find("Warning"), std::string::npos) << im.out;
        }
    }
}

// The material editor's defaults for a rectangle leave "Include Torsion" off, so J = 0: a
// grid typed that way solves, and without torsion each beam line carries its own share.
// The cross beam rests on the girders' middles with nothing to stop its ends turning, so
// it is a simple span B on two springs: each girder takes P/2 at its middle.
class TorsionlessGrid : public input::EditorFixture {};

TEST_F(TorsionlessGrid, TypedInTheMaterialEditorItSolvesAndMatchesTheHandCalculation)
{
    // The model from the import, its material sets typed afresh in the editor.
    Grid g;
    g.cross = g.girder = {0, 0, 0, 0, 0};
    g.lockRx = 0;
    TempDir json;
    writeFile(json.path() / "m.json", g.json().dump());
    const fs::path typed = dir.path() / "typed";
    ASSERT_EQ(runCommand(vkr::cli::importCommand, {(json.path() / "m.json").string(), typed.string()}).code, 0);
    store::openProject(state, (typed / "P.dirc").string());
    state.clearStores();
    store::LoadData(state, state.file(store::FileSlot::Materials), state.Control.MaterialSetCount * 8,
                    store::RealsFrom1);
    store::LoadData(state, state.file(store::FileSlot::Elements), state.Control.ElementCount * 5, store::IntsFrom1);
    start(ui::WindowId::Materials);
    EXPECT_FALSE(editor->view().flags.at("ChkIncludeJ")) << "torsion is off by default";
    for (const char* set : {"1", "2"}) {
        type("TxtMatSet", set);
        editor->leave(field("TxtMatSet"));
        type("TxtEmodulus", "25000000");
        type("TxtGmodulus", "10416666.666666668");
        type("TxtWidth_b", "0.2");
        type("TxtDepth_d", "0.4");
        type("TxtElemList", set == std::string("1") ? "1/4" : "5");
        EXPECT_FALSE(editor->ok().close);
    }
    ASSERT_TRUE(editor->close());
    const fs::path master = typed / "P.dirc";

    const CommandRun so = solve(master);
    ASSERT_EQ(so.code, 0) << so.err;
    for (double r : test::printedResiduals(so.out)) EXPECT_LT(r, 1e-10);
    // The girders' end nodes turn about X with nothing to stiffen them: held, one warning each.
    for (int node : {1, 3, 4, 6})
        EXPECT_NE(so.out.find("Warning: No element stiffens node " + std::to_string(node) +
                              ", dof 2 (rotation about X) and no load acts on it: it is held at zero."),
                  std::string::npos)
            << so.out;

    const double E = 2.5e7, I = 0.2 * 0.4 * 0.4 * 0.4 / 12, P = g.P, L = g.L, B = g.B;
    const auto u = readDoubles(typed / "P.ds01");
    for (int node : {2, 5})
        EXPECT_NEAR(u[static_cast<std::size_t>(store::dofItem(node, 1) - 1)], P / 2 * L * L * L / (48 * E * I), 1e-12);
    for (int node : {1, 3, 4, 6}) {
        EXPECT_NEAR(reaction(typed / "P.R01", node)[0], -P / 4, 1e-9);
        EXPECT_EQ(u[static_cast<std::size_t>(store::dofItem(node, 2) - 1)], 0.0);
    }
    // Moments: the cross beam P·B/4 at its middle, each girder (P/2)·L/4 under the cross
    // beam; no torsion anywhere.
    const ForceRecords forces(master, ".s01");
    EXPECT_NEAR(std::fabs(forces(5)[5]), std::fabs(P * B / 4), 1e-9);
    EXPECT_NEAR(std::fabs(forces(1)[5]), std::fabs(P / 2 * L / 4), 1e-9);
    EXPECT_NEAR(std::fabs(forces(3)[5]), std::fabs(P / 2 * L / 4), 1e-9);
    for (int e = 1; e <= 5; ++e)
        for (double t : {forces(e)[0], forces(e)[forces(e).size() - 4]}) EXPECT_NEAR(t, 0.0, 1e-9) << "element " << e;

    // The same sets imported from JSON (a rectangle without torsion) write the same
    // material file and give the same results.
    exchange::Json j = g.json();
    for (auto& set : j["materials"])
        set = exchange::Json{{"number", set["number"]},
                             {"section", "rectangular"},
                             {"E", 25000000.0},
                             {"G", 10416666.666666668},
                             {"B", 0.2},
                             {"D", 0.4},
                             {"torsion", false}};
    writeFile(json.path() / "rect.json", j.dump());
    const fs::path imported = dir.path() / "imported";
    ASSERT_EQ(runCommand(vkr::cli::importCommand, {(json.path() / "rect.json").string(), imported.string()}).code, 0);
    EXPECT_TRUE(readFile(imported / "P.mate") == readFile(typed / "P.mate"));
    ASSERT_EQ(solve(imported / "P.dirc").code, 0);
    for (const char* ext : {".ds01", ".R01", ".s0101"})
        EXPECT_TRUE(readFile(imported / (std::string("P") + ext)) == readFile(typed / (std::string("P") + ext))) << ext;
}

} // namespace

namespace {

// E = 0 is the described way to leave members out: such a project goes out to JSON and
// comes back byte for byte.
TEST(ModelRules, ExportThenImportReproducesAProjectWithASetOfEZero)
{
    Grid g;
    g.cross = {0.0, 0.18, 5.4e-3, 1.0416e7, 3.7e-3};
    ProjectBuilder p;
    g.write(p);
    TempDir out;
    const fs::path json = out.path() / "m.json";
    const CommandRun ex = runCommand(vkr::cli::exportCommand, {p.master().string(), json.string()});
    ASSERT_EQ(ex.code, 0) << ex.err;
    const CommandRun im = runCommand(vkr::cli::importCommand, {json.string(), (out.path() / "copy").string()});
    ASSERT_EQ(im.code, 0) << im.err;
    const auto before = snapshot(p.dir().path()), after = snapshot(out.path() / "copy");
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [file, bytes] : before) {
        ASSERT_TRUE(after.contains(file)) << file;
        EXPECT_TRUE(after.at(file) == bytes) << file << " differs";
    }
}

} // namespace
