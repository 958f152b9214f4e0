// Named moving loads and the combinations that take them: kept beside the project and in
// the JSON model, their rules told by the store, the import and the check alike, and a
// file without them written as before.
#include "engine/CheckCommand.h"
#include "exchange/JsonModel.h"
#include "exchange/ModelCheck.h"
#include "exchange/ProjectTransfer.h"
#include "store/Extensions.h"
#include "support/ProjectBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace vkr::test {
namespace {

void span(ProjectBuilder& p)
{
    p.material(2.0e8, 0.02, 1.0e-4, 8.0e7, 2.0e-4);
    p.node(0, 0), p.node(5, 0), p.node(10, 0);
    p.element(1, 2), p.element(2, 3);
    p.lock(1, 1, 1, 0), p.lock(3, 1, 1, 0);
    p.loadCase(1).uniform = {{1, -1.0}};
}

store::ProjectExtensions base()
{
    store::ProjectExtensions x;
    x.vehicles = {{"AXLE", {{100, 0}}, 0}};
    x.lanes = {{"LANE1", {{{0, 0}}, {{10, 0}}}, 0.25}};
    return x;
}

TEST(MovingLoadDefinition, TheSidecarAndTheModelCarryItAndAFileWithoutItIsUnchanged)
{
    const auto object = nlohmann::json::parse(R"({
        "combinations": [{"name": "ULS-M", "factors": {"1": 1.25}, "moving": {"TRUCK1": 1.75}}],
        "vehicles": [{"name": "AXLE", "axles": [{"load": 100, "distance": 0}]}],
        "lanes": [{"name": "LANE1", "points": [[0, 0], [10, 0]], "step": 0.5}],
        "moving_loads": [{"name": "TRUCK1", "vehicle": "HL93-TRUCK", "lane": "LANE1", "step": 0.25, "impact": 0.33},
                         {"name": "SLOW", "vehicle": "AXLE", "lane": "LANE1"}]})");
    const store::ProjectExtensions x = store::extensionsFromJson(object, "");
    ASSERT_EQ(x.movingLoads.size(), 2u);
    EXPECT_EQ(x.movingLoads[0], (store::MovingLoad{"TRUCK1", "HL93-TRUCK", "LANE1", 0.25, 0.33}));
    EXPECT_EQ(x.movingLoads[1], (store::MovingLoad{"SLOW", "AXLE", "LANE1", std::nullopt, 0.0})); // the lane's step
    EXPECT_EQ(x.combinations[0].moving, (std::map<std::string, double>{{"TRUCK1", 1.75}}));
    EXPECT_TRUE(store::movingLoadProblems(x).empty());

    ProjectBuilder p("MOV");
    span(p);
    p.write();
    auto s = p.open();
    EXPECT_TRUE(store::extensionProblems(*s, x).empty());
    store::writeExtensions(*s, x);
    EXPECT_EQ(store::readExtensions(*s), x);
    exchange::ProjectModel m = exchange::readProject(p.master().string());
    EXPECT_EQ(m.extensions, x);
    const std::string json = exchange::modelToJson(m);
    EXPECT_NE(json.find(R"("moving":{"TRUCK1":1.75})"), std::string::npos) << json;
    EXPECT_EQ(exchange::parseModelJson(json).extensions, x);
    EXPECT_TRUE(exchange::checkModel(m, false).empty());

    // A sidecar without moving loads is written byte for byte as before: no new key.
    store::ProjectExtensions plain = base();
    plain.combinations = {{"ULS1", {{1, 1.4}}, {}}};
    store::writeExtensions(*s, plain);
    const std::string text = readFile(p.file(".ext.json"));
    EXPECT_EQ(text.find("moving"), std::string::npos) << text;

    for (const auto& [bad, place] : std::vector<std::pair<const char*, const char*>>{
             {R"({"moving_loads": [{"name": "T", "lane": "L"}]})", "moving_loads[0].vehicle"},
             {R"({"moving_loads": [{"name": "T", "vehicle": "V", "lane": "L", "impact": "high"}]})",
              "moving_loads[0].impact"},
             {R"({"combinations": [{"name": "C", "factors": {}, "moving": {"T": "x"}}]})", "combinations[0].moving.T"},
             {R"({"combinations": [{"name": "C", "factors": {}, "moving": [1]}]})", "combinations[0].moving"},
         }) {
        try {
            store::extensionsFromJson(nlohmann::json::parse(bad), "");
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(place, 0), 0u) << e.what();
        }
    }
}

TEST(MovingLoadDefinition, EveryRuleIsToldByTheCheckTheImportAndTheStore)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<store::MovingLoad> loads;
        std::vector<store::NamedCombination> combinations;
        std::string field, problem;
        bool storable = true; // JSON has no NaN
    };
    const std::string M = "The moving load \"T\"";
    const std::vector<Case> cases = {
        {{{"", "AXLE", "LANE1", {}, 0}}, {}, "moving_loads", "A moving load has no name."},
        {{{"T", "AXLE", "LANE1", {}, 0}, {"T", "AXLE", "LANE1", {}, 0}},
         {},
         "moving_loads",
         "The moving load name \"T\" is used twice; every moving load needs its own."},
        {{{"12", "AXLE", "LANE1", {}, 0}},
         {},
         "moving_loads",
         "The moving load name \"12\" would read as a load case's number; give it a name with a letter."},
        {{{"ULS1", "AXLE", "LANE1", {}, 0}},
         {{"ULS1", {{1, 1.4}}, {}}},
         "moving_loads",
         "The moving load name \"ULS1\" is also a combination's or an envelope's; every combination, envelope and "
         "moving load needs its own."},
        {{{"T", "NOPE", "LANE1", {}, 0}},
         {},
         "moving_loads",
         M + " names the vehicle \"NOPE\", which is neither the project's nor a published one."},
        {{{"T", "AXLE", "LANE9", {}, 0}},
         {},
         "moving_loads",
         M + " names the lane \"LANE9\", which the project does not have."},
        {{{"T", "AXLE", "LANE1", 0.0, 0}}, {}, "moving_loads", M + " has the step 0; a step is a positive distance."},
        {{{"T", "AXLE", "LANE1", {}, -0.1}},
         {},
         "moving_loads",
         M + " has the impact factor -0.1; it is a fraction from 0 to 1 (0.33 adds 33 % to the vehicle's effect)."},
        {{{"T", "AXLE", "LANE1", {}, 33}},
         {},
         "moving_loads",
         M + " has the impact factor 33; it is a fraction from 0 to 1 (0.33 adds 33 % to the vehicle's effect)."},
        {{{"T", "AXLE", "LANE1", {}, nan}},
         {},
         "moving_loads",
         M + " has the impact factor NaN; it is a fraction from 0 to 1 (0.33 adds 33 % to the vehicle's effect).",
         false},
        {{{"T", "AXLE", "LANE1", {}, 0}},
         {{"ULS-M", {{1, 1.25}}, {{"TRUCK9", 1.75}}}},
         "combinations",
         "The combination \"ULS-M\" names the moving load \"TRUCK9\", which the project does not have."},
    };
    ProjectBuilder p("RULES");
    span(p);
    p.write();
    exchange::ProjectModel m = exchange::readProject(p.master().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        store::ProjectExtensions x = base();
        x.movingLoads = c.loads;
        x.combinations = c.combinations;
        std::vector<std::string> told = store::movingLoadProblems(x);
        for (std::string& t : store::extensionProblems(*p.open(), x)) told.push_back(std::move(t));
        EXPECT_EQ(told, std::vector<std::string>{c.problem});
        // The import names the list.
        m.extensions = x;
        EXPECT_EQ(exchange::checkModel(m, false), std::vector<std::string>{c.field + ": " + c.problem});
        if (!c.storable || c.field != "moving_loads") continue;
        // The project's check prints it.
        store::writeExtensions(*p.open(), x);
        std::ostringstream out, err;
        EXPECT_EQ(engine::checkCommand(p.master().string(), out, err), 1);
        EXPECT_NE(out.str().find(c.problem), std::string::npos) << out.str();
    }
}

} // namespace
} // namespace vkr::test
