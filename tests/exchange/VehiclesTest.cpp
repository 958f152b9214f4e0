// Vehicles and lanes for the moving loads: kept beside the project and in the JSON model
// under the keys the model format gives, checked by every path that reads them, and no
// part of what the results depend on.
#include "engine/CheckCommand.h"
#include "exchange/JsonModel.h"
#include "exchange/ModelCheck.h"
#include "exchange/ProjectTransfer.h"
#include "store/Extensions.h"
#include "store/ResultFiles.h"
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

TEST(Vehicles, TheModelFormatsExamplesReadAndEveryFormWritesThemBack)
{
    const auto object = nlohmann::json::parse(R"({
        "vehicles": [{"name": "AXLE100", "axles": [{"load": 100, "distance": 0}], "wheel_spacing": 2},
                     {"name": "TWO", "axles": [{"load": 60, "distance": 0}, {"load": 120, "distance": 4.3}]},
                     {"name": "LANED", "axles": [{"load": 50, "distance": 0}], "lane_load": 9.3,
                      "lane_width": 3}],
        "lanes": [{"name": "LANE1", "points": [[0, 1], [10, 1]], "step": 0.25}]})");
    const store::ProjectExtensions x = store::extensionsFromJson(object, "");
    ASSERT_EQ(x.vehicles.size(), 3u);
    EXPECT_EQ(x.vehicles[0], (store::Vehicle{"AXLE100", {{100, 0}}, 2}));        // no lane load
    EXPECT_EQ(x.vehicles[1], (store::Vehicle{"TWO", {{60, 0}, {120, 4.3}}, 0})); // no spacing: one wheel
    EXPECT_EQ(x.vehicles[2], (store::Vehicle{"LANED", {{50, 0}}, 0, 9.3, 3}));
    EXPECT_DOUBLE_EQ(x.vehicles[1].length(), 4.3);
    EXPECT_EQ(x.lanes, (std::vector<store::Lane>{{"LANE1", {{{0, 1}}, {{10, 1}}}, 0.25}}));
    EXPECT_TRUE(store::movingLoadProblems(x).empty());
    EXPECT_FALSE(x.empty());
    EXPECT_FALSE(x.changesTheModel());

    // The sidecar and the JSON model give them back as they were, and the results stay
    // current: they change nothing the solution computes.
    ProjectBuilder p("VEH");
    span(p);
    p.write();
    ASSERT_TRUE(solveComplete(p).ok);
    auto s = p.open();
    store::writeExtensions(*s, x);
    EXPECT_EQ(store::readExtensions(*s), x);
    EXPECT_NO_THROW(store::readDisplacements(*s, 1, 3));
    exchange::ProjectModel m = exchange::readProject(p.master().string());
    EXPECT_EQ(m.extensions, x);
    const std::string json = exchange::modelToJson(m);
    EXPECT_NE(
        json.find(R"("vehicles": [{"name":"AXLE100","axles":[{"load":100.0,"distance":0.0}],"wheel_spacing":2.0})"),
        std::string::npos)
        << json;
    // Only a vehicle with a lane load writes its keys: files without them stay as they were.
    EXPECT_EQ(json.find("lane_load"), json.rfind("lane_load")) << json;
    EXPECT_NE(json.find(R"("wheel_spacing":0.0,"lane_load":9.3,"lane_width":3.0})"), std::string::npos) << json;
    EXPECT_EQ(exchange::parseModelJson(json).extensions, x);
    EXPECT_TRUE(exchange::checkModel(m, false).empty());

    // What cannot be read names its place.
    for (const auto& [text, place] : std::vector<std::pair<const char*, const char*>>{
             {R"({"vehicles": [{"name": "A", "axles": [{"load": "heavy", "distance": 0}]}]})",
              "vehicles[0].axles[0].load"},
             {R"({"vehicles": [{"name": "A", "axles": 3}]})", "vehicles[0].axles"},
             {R"({"vehicles": [{"name": "A", "axles": [], "lane_load": "heavy"}]})", "vehicles[0].lane_load"},
             {R"({"lanes": [{"name": "L", "points": [[0, 1, 2]], "step": 1}]})", "lanes[0].points[0]"},
             {R"({"lanes": [{"name": "L", "points": [[0, 1], [2, 1]]}]})", "lanes[0].step"},
         }) {
        try {
            store::extensionsFromJson(nlohmann::json::parse(text), "");
            ADD_FAILURE() << text;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(place, 0), 0u) << e.what();
        }
    }
}

TEST(Vehicles, EveryRuleIsToldByTheCheckTheImportAndTheStore)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        store::ProjectExtensions x;
        std::string problem;
        bool storable = true; // JSON has no NaN: such a value never reaches the file
    };
    auto vehicles = [](std::vector<store::Vehicle> v) {
        store::ProjectExtensions x;
        x.vehicles = std::move(v);
        return x;
    };
    auto lanes = [](std::vector<store::Lane> l) {
        store::ProjectExtensions x;
        x.lanes = std::move(l);
        return x;
    };
    const std::vector<Case> cases = {
        {vehicles({{"", {{10, 0}}, 0}}), "A vehicle has no name."},
        {vehicles({{"A", {{10, 0}}, 0}, {"A", {{10, 0}}, 0}}),
         "The vehicle name \"A\" is used twice; every vehicle needs its own."},
        {vehicles({{std::string(33, 'V'), {{10, 0}}, 0}}),
         "The vehicle name \"" + std::string(33, 'V') + "\" is longer than 32 characters."},
        {vehicles({{"A", {}, 0}}), "The vehicle \"A\" has no axle."},
        {vehicles({{"A", {{0, 0}}, 0}}),
         "The vehicle \"A\", axle 1, has the load 0; an axle load is a positive number (it acts downward)."},
        {vehicles({{"A", {{nan, 0}}, 0}}),
         "The vehicle \"A\", axle 1, has the load NaN; an axle load is a positive number (it acts downward).", false},
        {vehicles({{"A", {{10, 1}}, 0}}),
         "The vehicle \"A\", axle 1, is at 1; the first axle is at distance 0 and the others are measured from it."},
        {vehicles({{"A", {{10, 0}, {10, 4}, {10, 3}}, 0}}),
         "The vehicle \"A\", axle 3, is at 3, ahead of the axle before it (4); list the axles from the first "
         "backward."},
        {vehicles({{"A", {{10, 0}}, -1}}),
         "The vehicle \"A\" has the wheel spacing -1; it is a distance of 0 or more."},
        {vehicles({{"A", {{10, 0}}, 0, -9.3, 3}}),
         "The vehicle \"A\" has the lane load -9.3; it is a force per length of lane of 0 or more (it acts "
         "downward)."},
        {vehicles({{"A", {{10, 0}}, 0, 9.3, nan}}),
         "The vehicle \"A\" has the lane width NaN; it is a distance of 0 or more.", false},
        {lanes({{"", {{{0, 0}}, {{1, 0}}}, 1}}), "A lane has no name."},
        {lanes({{"L", {{{0, 0}}, {{1, 0}}}, 1}, {"L", {{{0, 0}}, {{1, 0}}}, 1}}),
         "The lane name \"L\" is used twice; every lane needs its own."},
        {lanes({{"L", {{{0, 0}}}, 1}}), "The lane \"L\" has fewer than two points."},
        {lanes({{"L", {{{0, 0}}, {{0, 0}}}, 1}}), "The lane \"L\" has points 1 and 2 at the same place."},
        {lanes({{"L", {{{0, 0}}, {{nan, 0}}}, 1}}), "The lane \"L\" has a point that is not a usable number.", false},
        {lanes({{"L", {{{0, 0}}, {{1, 0}}}, 0}}), "The lane \"L\" has the step 0; a step is a positive distance."},
    };
    ProjectBuilder p("RULES");
    span(p);
    p.write();
    exchange::ProjectModel m = exchange::readProject(p.master().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        EXPECT_EQ(store::movingLoadProblems(c.x), std::vector<std::string>{c.problem});
        // The import names the list; the project's check prints it.
        m.extensions = c.x;
        const std::string field = c.x.lanes.empty() ? "vehicles: " : "lanes: ";
        EXPECT_EQ(exchange::checkModel(m, false), std::vector<std::string>{field + c.problem});
        if (!c.storable) continue;
        store::writeExtensions(*p.open(), c.x);
        std::ostringstream out, err;
        EXPECT_EQ(engine::checkCommand(p.master().string(), out, err), 1);
        EXPECT_NE(out.str().find(c.problem), std::string::npos) << out.str();
    }
}

} // namespace
} // namespace vkr::test
