// The model check: `vkrq5 check` and `vkrq5 solve` refuse every faulty model with a
// message naming the item and leave the project's files as they were; mechanisms the
// check cannot see stop the solution at the factorisation, naming node and dof.
#include "app/cli/Options.h"
#include "engine/CheckCommand.h"
#include "engine/EngineFiles.h"
#include "engine/SolveCommand.h"
#include "engine/Stages.h"
#include "store/ModelCheck.h"
#include "store/ProjectFiles.h"
#include "support/ProjectBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace vkr::engine {
namespace {

using test::ProjectBuilder;
namespace fs = std::filesystem;

using test::CommandResult;

// Runs the check command with the master file as its only argument and keeps its exit code,
// standard output and error output.
CommandResult runCheck(const ProjectBuilder& p)
{
    return test::runCommand(vkr::cli::checkCommand, {p.master().string()});
}

// The same for solve, whose errors go to err and whose progress goes to out.
CommandResult runSolve(const ProjectBuilder& p)
{
    return test::runCommand(vkr::cli::solveCommand, {p.master().string()});
}

// A map of the directory, compared before and after a command to show that no file changed.
std::map<std::string, std::string> snapshot(const fs::path& dir) { return test::snapshotDirectory(dir); }

// Three nodes along X at 0, 3 and 6, two elements, node 1 clamped, one load case: a
// cantilever the check accepts. Each case spoils one thing.
struct Cantilever {
    // Nodes at X = 0, 3 and 6 on Y = 0.
    std::vector<std::array<double, 2>> nodes{{0, 0}, {3, 0}, {6, 0}};
    std::vector<std::array<int, 4>> elements{{1, 2, 1, 0}, {2, 3, 1, 0}}; // n1, n2, set, hinge
    // One material set, in the order E, A, I, G, J that the fault messages below name.
    std::vector<std::array<double, 5>> sets{{2.0e8, 0.02, 1.0e-4, 8.0e7, 2.0e-4}};
    // Node 1 locked in Z and both rotations: the clamp.
    std::vector<std::array<int, 4>> codes{{1, 1, 1, 1}}; // node, w, rx, ry
    test::TestLoadCase loads;
    // A point load of -10 on element 2 at 1.5 from its start, so 4.5 from the clamp.
    Cantilever() { loads.point = {{2, -10.0, 1.5}}; }

    // Writes sets, nodes, elements, locks and load case 1, then the project files.
    void write(ProjectBuilder& p) const
    {
        for (const auto& s : sets) p.material(s[0], s[1], s[2], s[3], s[4]);
        for (const auto& n : nodes) p.node(n[0], n[1]);
        for (const auto& e : elements) p.element(e[0], e[1], e[2], e[3]);
        for (const auto& c : codes) p.lock(c[0], c[1], c[2], c[3]);
        p.loadCase(1) = loads;
        p.write();
    }
};

struct Fault {
    // Label added to every failed expectation.
    const char* what;
    // Turns one sound Cantilever into the faulty model.
    std::function<void(Cantilever&)> spoil;
    std::vector<const char*> messages; // each must be printed
};

TEST(ModelCheck, FaultyModelsAreRefusedByCheckAndSolveNamingTheItemWithNoFileChanged)
{
    // Each case spoils one item of the sound cantilever, except the last, which spoils three and
    // expects all three to be reported.
    const Fault faults[] = {
        {"hinge code 7",
         [](Cantilever& c) { c.elements[1][3] = 7; },
         {"Element 2 has the hinge code 7; the codes are 0 (none), 1 (start node), 2 (end node) and 3 (both ends)."}},
        {"hinge code -5", [](Cantilever& c) { c.elements[0][3] = -5; }, {"Element 1 has the hinge code -5;"}},
        {"boundary code 2",
         [](Cantilever& c) {
             c.codes[0] = {1, 2, 1, 1};
         },
         {"Node 1 has the boundary code 2 for Z; the codes are 0 (free) and 1 (locked)."}},
        {"boundary code -1",
         [](Cantilever& c) {
             // The fourth value is the code for rotation about Y, so node 3 gets -1 there.
             c.codes.push_back({3, 0, 0, -1});
         },
         {"Node 3 has the boundary code -1 for rotation about Y;"}},
        {"material set beyond the sets",
         [](Cantilever& c) { c.elements[1][2] = 4; },
         {"Element 2 refers to material set 4, but the material sets are numbered 1 to 1."}},
        {"node beyond the nodes",
         [](Cantilever& c) { c.elements[1][1] = 9; },
         {"Element 2 refers to node 9, but the nodes are numbered 1 to 3."}},
        {"coordinate 1e300",
         [](Cantilever& c) { c.nodes[2][0] = 1e300; },
         {"Node 3 has the coordinate X = 1E+300, beyond 1E+15 in the project's units."}},
        {"negative E",
         [](Cantilever& c) { c.sets[0][0] = -2.0e8; },
         {"Material set 1 has a negative modulus E = -200000000."}},
        {"negative torsion constant",
         [](Cantilever& c) { c.sets[0][4] = -1e-3; },
         {"Material set 1 has the torsion constant J = -0.001: it must not be negative."}},
        {"negative area",
         [](Cantilever& c) { c.sets[0][1] = -0.5; },
         {"Material set 1 has the area A = -0.5: it must not be negative."}},
        {"zero inertia and negative G",
         [](Cantilever& c) { c.sets[0][2] = 0.0, c.sets[0][3] = -1.0; },
         {"Material set 1 has the moment of inertia I = 0: it must be positive where E is not 0.",
          "Material set 1 has the shear modulus G = -1: it must not be negative."}},
        {"point load beyond its element",
         [](Cantilever& c) {
             // Element 2 is 3 long, so 1000 lies outside it.
             c.loads.point = {{2, -10.0, 1000.0}};
         },
         {"Load case 1, point load 1 lies at 1000 from the start of element 2, outside its length 0 to 3."}},
        {"point load before its element",
         [](Cantilever& c) {
             c.loads.point = {{1, -10.0, -0.5}};
         },
         {"Load case 1, point load 1 lies at -0.5 from the start of element 1, outside its length 0 to 3."}},
        {"point load on every element beyond one",
         [](Cantilever& c) {
             // Node 3 moves to X = 4, leaving element 2 only 1 long; with element number 9999 the
             // load lies on every element, as the case name says, and only element 2 is too short
             // for a = 2.
             c.nodes[2][0] = 4.0;
             c.loads.point = {{9999, -10.0, 2.0}};
         },
         {"Load case 1, point load 1 lies at 2 from the start of element 2, outside its length 0 to 1."}},
        {"load on a missing element",
         [](Cantilever& c) {
             // There is no element 5.
             c.loads.uniform = {{5, -2.0}};
         },
         {"Load case 1, uniform load 1 names element 5, but the elements are numbered 1 to 2."}},
        {"absurd nodal force",
         [](Cantilever& c) {
             // Nodal loads list node, dof and value; dof 1 is Z.
             c.loads.nodal = {{3, 1, -1e300}};
         },
         {"Load case 1, node 3 has for Z the nodal value -1E+300, beyond 1E+15 in the project's units."}},
        {"absurd volume load",
         [](Cantilever& c) {
             c.loads.volume = {{1, 1e16}};
         },
         {"Load case 1, volume load 1 has the value 1E+16, beyond 1E+15 in the project's units."}},
        {"no support in Z",
         [](Cantilever& c) {
             // Z is unlocked at the only supported node, so nothing holds the grid in Z.
             c.codes = {{1, 0, 1, 1}};
         },
         {"The model has no node supported in Z (locked or on a spring): the whole grid would move along Z as a "
          "mechanism."}},
        {"free node with no element",
         [](Cantilever& c) {
             // Node 4 at X = 9, with no element and no lock.
             c.nodes.push_back({9, 0});
         },
         {"Node 4 is connected to no element and is not locked: its free dofs have no stiffness."}},
        {"several faults at once",
         [](Cantilever& c) {
             c.elements[1][3] = 7;
             // Code 3 for rotation about X, beside the bad hinge code and the load outside its
             // element.
             c.codes[0] = {1, 1, 3, 1};
             c.loads.point = {{2, -10.0, 1000.0}};
         },
         {"Element 2 has the hinge code 7", "Node 1 has the boundary code 3 for rotation about X",
          "Load case 1, point load 1 lies at 1000"}},
    };
    // A fresh project per fault, so no case sees another's changes.
    for (const Fault& f : faults) {
        Cantilever c;
        f.spoil(c);
        ProjectBuilder p;
        c.write(p);
        // Taken before either command runs, so both must leave the files as written.
        const auto before = snapshot(p.dir().path());

        const CommandResult check = runCheck(p);
        // check exits 1 and prints each error on out after "Error: ".
        EXPECT_EQ(check.code, 1) << f.what;
        for (const char* m : f.messages)
            EXPECT_NE(check.out.find(std::string("Error: ") + m), std::string::npos) << f.what << ":\n" << check.out;

        // solve exits 1 and prints the heading and every message on err.
        const CommandResult solve = runSolve(p);
        EXPECT_EQ(solve.code, 1) << f.what;
        EXPECT_NE(solve.err.find("The model check found these errors; no file was changed:"), std::string::npos)
            << f.what << ":\n"
            << solve.err;
        for (const char* m : f.messages)
            EXPECT_NE(solve.err.find(m), std::string::npos) << f.what << ":\n" << solve.err;
        // The solution never reaches its end.
        EXPECT_EQ(solve.out.find("End of Solution"), std::string::npos) << f.what;
        EXPECT_EQ(snapshot(p.dir().path()), before) << f.what << ": the files changed";
    }
}

TEST(ModelCheck, TheSoundCantileverPassesAndItsWarningsLetTheSolutionGoOn)
{
    {
        ProjectBuilder p;
        Cantilever().write(p);
        const CommandResult check = runCheck(p);
        // The sound model: exit 0 and exactly this one line.
        EXPECT_EQ(check.code, 0);
        EXPECT_EQ(check.out, "The model check found no problems.\n");
    }
    // A locked node with no member is odd but harmless: a warning, and the solution runs.
    Cantilever c;
    // A fourth node at X = 9, locked in all three dofs and joined to nothing.
    c.nodes.push_back({9, 0});
    c.codes.push_back({4, 1, 1, 1});
    ProjectBuilder p;
    c.write(p);
    const CommandResult check = runCheck(p);
    EXPECT_EQ(check.code, 0);
    // A warning alone keeps exit code 0 and is the whole output.
    EXPECT_EQ(check.out, "Warning: Node 4 is connected to no element.\n");
    const CommandResult solve = runSolve(p);
    EXPECT_EQ(solve.code, 0) << solve.err;
    const auto warning = solve.out.find("Warning: Node 4 is connected to no element.\n");
    ASSERT_NE(warning, std::string::npos) << solve.out;
    // Searching on from just past the first warning finds no other, so solve prints it once.
    EXPECT_EQ(solve.out.find("Warning:", warning + 1), std::string::npos) << "told once:\n" << solve.out;
    EXPECT_NE(solve.out.find("End of Solution"), std::string::npos);
    // The tip deflection of the point load P at a = 4.5 from the clamp of a 6 m cantilever:
    // P a^2 (3L - a) / (6 EI).
    const double P = -10.0, a = 4.5, L = 6.0, EI = 2.0e8 * 1.0e-4;
    // Subtracting 1 from dofItem(3, 1) indexes the Z displacement of node 3 in load case 1.
    EXPECT_NEAR(test::displacements(p, 1)[store::dofItem(3, 1) - 1], P * a * a * (3 * L - a) / (6 * EI), 1e-12);
}

TEST(ModelCheck, AZeroLengthElementIsListedByCheckAndStopsTheSolutionAsAlways)
{
    Cantilever c;
    // Node 3 is moved onto node 2, so element 2 has zero length.
    c.nodes[2] = {3, 0};
    ProjectBuilder p;
    c.write(p);
    const auto before = snapshot(p.dir().path());
    const CommandResult check = runCheck(p);
    EXPECT_EQ(check.code, 1);
    EXPECT_NE(check.out.find("Error: Element 2 has zero length: nodes 2 and 3 have the same coordinates."),
              std::string::npos);
    const CommandResult solve = runSolve(p);
    EXPECT_EQ(solve.code, 1);
    // The solution stops with its own wording, two spaces before the number, and the files stay as
    // they were.
    EXPECT_NE(solve.err.find("Element  2 has zero length."), std::string::npos) << solve.err;
    EXPECT_EQ(snapshot(p.dir().path()), before);
}

TEST(ModelCheck, UsageAndUnreadableProjects)
{
    std::ostringstream out, err;
    // No arguments: exit 2 and the usage text on err.
    EXPECT_EQ(vkr::cli::checkCommand({}, out, err), 2);
    EXPECT_EQ(err.str(), vkr::cli::CheckUsage);
    std::ostringstream out2, err2;
    // An extra argument such as --fix is also a usage error.
    EXPECT_EQ(vkr::cli::checkCommand({"a.dirc", "--fix"}, out2, err2), 2);
    test::TempDir dir;
    std::ostringstream out3, err3;
    // A master file that does not exist: exit 1, naming the file.
    EXPECT_EQ(vkr::cli::checkCommand({(dir.path() / "NONE.dirc").string()}, out3, err3), 1);
    EXPECT_NE(err3.str().find("File not found: NONE.dirc"), std::string::npos);
    // A damaged model file is one problem of the list, named with its file.
    ProjectBuilder p;
    Cantilever().write(p);
    // Three extra bytes spoil the length of the .boun file; check reports this as one listed
    // problem naming the file.
    test::writeFile(p.file(".boun"), test::readFile(p.file(".boun")) + "\x01\x02\x03");
    const CommandResult check = runCheck(p);
    EXPECT_EQ(check.code, 1);
    EXPECT_NE(check.out.find("P.boun is damaged: its length is not a whole number of items."), std::string::npos)
        << check.out;
    const CommandResult solve = runSolve(p);
    EXPECT_EQ(solve.code, 1);
    // solve refuses the damaged file with the same problem on err.
    EXPECT_NE(solve.err.find("P.boun is damaged"), std::string::npos) << solve.err;
}

// A straight line of members held only in Z: nothing stops the line turning about its own
// axis, whatever its torsion constant. The check cannot see it; the factorisation can.
TEST(Mechanisms, ALineFreeToTurnAboutItsAxisStopsTheSolutionNamingNodeAndDof)
{
    Cantilever c;
    // Z is locked at nodes 1 and 3 and every rotation is free, so the line of members along X can
    // spin about X.
    c.codes = {{1, 1, 0, 0}, {3, 1, 0, 0}};
    c.loads.point = {{1, -10.0, 1.0}};
    ProjectBuilder p;
    c.write(p);
    // The check passes: there is support in Z and every node has an element.
    EXPECT_EQ(runCheck(p).code, 0);
    const auto before = snapshot(p.dir().path());
    const CommandResult solve = runSolve(p);
    EXPECT_EQ(solve.code, 1);
    // The factorisation meets the zero pivot and names dof 2, the rotation about X.
    EXPECT_NE(solve.err.find("The structure is a mechanism: zero pivot at node "), std::string::npos) << solve.err;
    EXPECT_NE(solve.err.find(", dof 2 (rotation about X)."), std::string::npos) << solve.err;
    EXPECT_NE(solve.err.find("a part of it can turn about a line of supports"), std::string::npos);
    EXPECT_EQ(solve.out.find("End of Solution"), std::string::npos);
    // The stop is reported on out while the error goes to err.
    EXPECT_NE(solve.out.find("... Stopped in equation solving ..."), std::string::npos) << solve.out;
    EXPECT_EQ(snapshot(p.dir().path()), before) << "a failed solution changed the project's files";
}

// The example without any support, run through the stages without the check in front:
// the factorisation itself names a node and dof.
TEST(Mechanisms, TheUnsupportedExampleStopsAtTheFactorisationNamingNodeAndDof)
{
    test::TempDir dir;
    const fs::path master = test::copyExample(dir);
    const fs::path boun = dir.path() / "FLOOR.boun";
    // Rewrites FLOOR.boun with as many zeros as it held, so every dof of every node is free.
    test::writeInt32s(boun, std::vector<std::int32_t>(test::readInt32s(boun).size(), 0));
    store::AppState s;
    s.setClock(test::fixedClock());
    store::openProject(s, master.string());
    // The check refuses it before anything happens...
    const auto problems = store::checkProject(s);
    ASSERT_TRUE(store::hasErrors(problems));
    EXPECT_NE(store::problemLines(problems).find("has no node supported in Z"), std::string::npos);
    // ...and the factorisation would too.
    SolutionContext ctx(s);
    // Reads the master and control data and forms the load vectors without the check, so
    // SolveEquations meets the unsupported model.
    ctx.readMasterAndControl();
    runStages(ctx, true, Stage::FormLoadVectors);
    try {
        // Must throw MechanismError; reaching the next line fails the test.
        SolveEquations(ctx);
        FAIL() << "the unsupported example solved";
    } catch (const MechanismError& e) {
        EXPECT_NE(std::string(e.what()).find("The structure is a mechanism: "), std::string::npos);
        EXPECT_NE(std::string(e.what()).find(" pivot at node "), std::string::npos) << e.what();
    }
    // After the failure, no file in the directory has an extension starting with .ds.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_NE(e.path().extension().string().substr(0, 3), ".ds") << e.path();
}

TEST(ResultFiles, ANumberThatIsNotFiniteIsNeverWritten)
{
    ProjectBuilder p;
    Cantilever().write(p);
    auto s = p.open();
    // NaN and both infinities are each refused.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        const std::vector<double> values{1.0, bad, 3.0};
        try {
            // Each refusal is an Error naming the file, and the file is not left behind.
            writeRealItems(*s, "P.ds01", values);
            FAIL() << "written";
        } catch (const Error& e) {
            EXPECT_NE(
                std::string(e.what()).find("The solution produced a number that is not finite for the file P.ds01"),
                std::string::npos);
        }
        EXPECT_FALSE(p.exists(".ds01"));
    }
}

} // namespace
} // namespace vkr::engine

namespace vkr::test {
namespace {

// Thirty-one elements of a material set that does not exist: `check` and the solution list
// twenty errors and the count of the rest, not a screenful per element.
TEST(ModelCheck, LongProblemListsAreCutAfterTwenty)
{
    ProjectBuilder p;
    p.material(2.0e8, 0.02, 1.0e-4, 8.0e7, 2.0e-4);
    // node returns the new node's number, which chains each element to the one before.
    int previous = p.node(0, 0);
    p.lock(previous, 1, 1, 1);
    for (int k = 1; k <= 31; ++k) {
        const int next = p.node(k, 0);
        // Every element names material set 7 while only set 1 exists, one error each: 31 in all.
        p.element(previous, next, 7);
        previous = next;
    }
    // The nodal load goes on the last node, its number cast to double for the load's first field.
    p.loadCase(1).nodal = {{static_cast<double>(previous), 1, -10.0}};
    p.write();
    const CommandResult check = runCommand(vkr::cli::checkCommand, {p.master().string()});
    EXPECT_EQ(check.code, 1);
    // 21 lines: twenty errors and one summary line for the other 31 - 20 = 11.
    EXPECT_EQ(std::count(check.out.begin(), check.out.end(), '\n'), 21) << check.out;
    EXPECT_NE(check.out.find("\n... and 11 more.\n"), std::string::npos) << check.out;
    const auto solved = solveComplete(p);
    ASSERT_TRUE(solved.failure);
    // The solution's failure message carries the same cut list.
    EXPECT_NE(solved.failure->message.find("\n... and 11 more."), std::string::npos) << solved.failure->message;
}

} // namespace
} // namespace vkr::test
