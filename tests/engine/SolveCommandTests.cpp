// The headless command `vkrq5 solve`: arguments, the work limit setting, projects written
// by other writers of the file formats, and damaged or missing input.
#include "app/cli/Options.h"
#include "engine/SolveCommand.h"
#include "engine/WorkLimit.h"
#include "store/ModelViews.h"
#include "support/ProjectBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

namespace vkr::engine {
namespace {

using test::ProjectBuilder;
namespace fs = std::filesystem;

using test::CommandResult;

// Every test goes through run, which hands the arguments to the solve command and returns its exit
// code and captured streams; across these tests 0 means solved, 2 a bad argument or setting, and 1
// input or solution that cannot be used.
CommandResult run(const std::vector<std::string>& args) { return test::runCommand(vkr::cli::solveCommand, args); }

// Captures every file in the directory, so a failing run can be shown to have changed nothing.
std::map<std::string, std::string> snapshot(const fs::path& dir) { return test::snapshotDirectory(dir); }

// A cantilever written by hand the way another program might: LF or CR LF line ends,
// reals as "1", "1.5" or "1E-07", no trailing line end.
void writeForeignProject(const fs::path& dir, const std::string& eol)
{
    // Joins the items with eol between them but not after the last one, so {"a", "b"} with "\r\n"
    // gives "a\r\nb" and the file has no trailing line end.
    auto lines = [&](std::vector<std::string> ls) {
        std::string t;
        for (std::size_t i = 0; i < ls.size(); ++i) t += ls[i] + (i + 1 < ls.size() ? eol : "");
        return t;
    };
    std::vector<std::string> master = {"\"C.cont\"", "\"C.coor\"", "\"C.elem\"",
                                       "\"C.mate\"", "\"C.boun\"", "\"C.lc01\""};
    // Nineteen empty names fill the slots after the six files named above; together with the
    // eighteen below and the two plain values, the master file has 45 items.
    for (int i = 6; i < 25; ++i) master.push_back("\"\"");
    for (int i = 0; i < 18; ++i) master.push_back("\"\"");
    master.push_back("0");
    master.push_back("0,0");
    test::writeFile(dir / "C.dirc", lines(master));
    test::writeFile(dir / "C.cont", lines({"2,1,1,2,3,2,1", "1", "1,0", "0", "1.5E+00", "\"Foreign\"", "\"01-02-2003\"",
                                           "\"X\"", "\"kN\"", "\"m\""}));
    test::writeFile(dir / "C.lc01",
                    lines({"\"Tip\"", "\"C.fc01\"", "\"\"", "\"\"", "\"\"", "\"\"", "0", "0", "0", "0"}));
    // Two nodes at (0, 0) and (2.5, 0), so the single member lies along X with length L = 2.5 as
    // used in the test.
    test::writeDoubles(dir / "C.coor", {0, 0, 2.5, 0});
    test::writeInt32s(dir / "C.elem", {1, 2, 1, 0, 1});
    // The first and third values are combined as EI = 2e8 * 1e-07 = 20 in the test below.
    test::writeDoubles(dir / "C.mate", {2e8, 0.02, 1e-07, 8e7, 2e-7, 0, 0, 0});
    // Node 1 locks all three of its dofs and node 2 is free, which makes the member a cantilever.
    test::writeInt32s(dir / "C.boun", {1, 1, 1, 0, 0, 0});
    // Three values per node, so item 4 is node 2's first dof and carries the tip force P = -4.
    test::writeDoubles(dir / "C.fc01", {0, 0, 0, -4, 0, 0});
}

TEST(SolveCommand, SolvesProjectsFromOtherWriters)
{
    // Each line-end style gets its own temporary directory so the two solutions cannot see each
    // other's files.
    for (const std::string eol : {"\r\n", "\n"}) {
        test::TempDir dir;
        writeForeignProject(dir.path(), eol);
        const auto r = run({(dir.path() / "C.dirc").string()});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        std::istringstream lines(r.out);
        std::vector<std::string> log;
        // Drops an 8-character prefix from any line longer than 8 characters whose third character
        // is ':', leaving only the message text to compare.
        for (std::string l; std::getline(lines, l);) log.push_back(l.size() > 8 && l[2] == ':' ? l.substr(8) : l);
        // Five progress lines followed by one residual line for the single load case.
        ASSERT_EQ(log.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5),
                  (std::vector<std::string>{">> Waiting ...", "   Stiffness and Loads ...", "   Solving equations ...",
                                            "   Element stresses ...", "   ... End of Solution ..."}));
        EXPECT_EQ(log[5].rfind("Equilibrium residual, load case 1: ", 0), 0u) << log[5];
        const double P = -4, L = 2.5, EI = 2e8 * 1e-07;
        const auto u = test::readDoubles(dir.path() / "C.ds01");
        ASSERT_EQ(u.size(), 6u);
        // Item 3 is node 2's first dof; P L^3 / (3 EI) = -4 * 15.625 / 60, about -1.0417.
        EXPECT_NEAR(u[3], P * L * L * L / (3 * EI), 1e-12);
        // Factor 1.5 written as "1.5E+00": a combination file 1.5 times the case.
        EXPECT_NEAR(test::readDoubles(dir.path() / "C.Dcom").at(3), 1.5 * u[3], 1e-12);
    }
}

TEST(SolveCommand, ArgumentsAndTheWorkLimitSetting)
{
    ProjectBuilder p;
    test::buildGrillage(p, 8);
    p.write();
    const std::string master = p.master().string();
    // A missing master file, an unknown option, a second master file and an option without a value
    // are each rejected as argument errors.
    EXPECT_EQ(run({}).code, 2);
    EXPECT_EQ(run({master, "--bogus"}).code, 2);
    EXPECT_EQ(run({master, "other.dirc"}).code, 2);
    EXPECT_EQ(run({master, "--work-limit"}).code, 2);
    // Rejected limits: zero, a negative value, trailing characters, an empty value, 2147483648
    // (one past the 32-bit signed maximum) and a far larger value; each message must name the work
    // limit.
    for (const char* bad : {"0", "-5", "12x", "", "2147483648", "99999999999"}) {
        const auto r = run({master, "--work-limit", bad});
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_NE(r.err.find("work limit"), std::string::npos) << r.err;
    }

    // The limit decides the blocking: 1000 cells give two element-result blocks.
    ASSERT_EQ(run({master, "--work-limit", "1000"}).code, 0);
    // p.open() reads the project back from disk, so the block count reflects the run just made.
    EXPECT_EQ(p.open()->Blocks.ResultBlockCount, 2);
    ASSERT_EQ(run({master}).code, 0);
    EXPECT_EQ(p.open()->Blocks.ResultBlockCount, 1);
    ::setenv(WorkLimitVariable, "1000", 1);
    const auto fromEnv = run({master});
    const auto overridden = run({master, "--work-limit=67108864"});
    ::setenv(WorkLimitVariable, "lots", 1);
    const auto badEnv = run({master});
    ::unsetenv(WorkLimitVariable);
    EXPECT_EQ(fromEnv.code, 0);
    EXPECT_EQ(overridden.code, 0);
    EXPECT_EQ(p.open()->Blocks.ResultBlockCount, 1);
    EXPECT_EQ(badEnv.code, 2);
    EXPECT_NE(badEnv.err.find(WorkLimitVariable), std::string::npos);

    // Too small to hold a block: a clear message, exit code 1.
    const auto tight = run({master, "--work-limit", "300"});
    // A well-formed limit that is too small is a solution failure (1), not an argument error (2).
    EXPECT_EQ(tight.code, 1);
    EXPECT_NE(tight.err.find("too large for the work limit of 300 cells"), std::string::npos) << tight.err;

    // The stress-only solution runs from the displacement files.
    const auto stress = run({master, "--stress-only"});
    EXPECT_EQ(stress.code, 0) << stress.err;
    EXPECT_NE(stress.out.find("   Element stresses ..."), std::string::npos);
    EXPECT_EQ(stress.out.find("Solving equations"), std::string::npos);
}

// The "Equilibrium residual, load case N: R" lines of the command's output, in order.
std::vector<std::pair<int, double>> residuals(const std::string& out)
{
    // Keeps only lines that start with head; the case number lies between head and ": " and the
    // value after it, so "Equilibrium residual, load case 4: 3e-15" gives (4, 3e-15).
    const std::string head = "Equilibrium residual, load case ";
    std::vector<std::pair<int, double>> found;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) {
        if (l.rfind(head, 0) != 0) continue;
        const std::size_t colon = l.find(": ", head.size());
        found.emplace_back(std::stoi(l.substr(head.size(), colon - head.size())), std::stod(l.substr(colon + 2)));
    }
    return found;
}

TEST(SolveCommand, PrintsTheEquilibriumResidualOfEveryCaseAfterTheLog)
{
    ProjectBuilder p;
    // Load case numbers need not be consecutive, so the check reads the numbers from the lines
    // rather than counting them.
    test::buildGrillage(p, 6); // load cases 1 and 4
    p.write();
    const auto r = run({p.master().string(), "--work-limit", "1000"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto found = residuals(r.out);
    ASSERT_EQ(found.size(), 2u) << r.out;
    EXPECT_EQ(found[0].first, 1);
    EXPECT_EQ(found[1].first, 4);
    for (const auto& [lc, value] : found) EXPECT_LT(value, 1e-12) << "case " << lc;
    // The residual lines must come after the log's closing line.
    EXPECT_LT(r.out.find("End of Solution"), r.out.find("Equilibrium residual"));

    // The check judges the displacement files as they are: a free node of case 4 moved by
    // 1 % no longer balances case 4's loads, and the stress-only solution refuses them.
    auto u = test::readDoubles(p.file(".ds04"));
    // dofItem counts from 1, hence the -1 to index node 8's first dof in the vector.
    u[static_cast<std::size_t>(store::dofItem(8, 1) - 1)] *= 1.01;
    test::writeDoubles(p.file(".ds04"), u);
    const auto stress = run({p.master().string(), "--stress-only"});
    EXPECT_EQ(stress.code, 1);
    EXPECT_NE(stress.err.find("The displacements of load case 4 do not balance its loads (relative equilibrium "
                              "residual "),
              std::string::npos)
        << stress.err;
    // The refusal comes before any residual is printed.
    EXPECT_TRUE(residuals(stress.out).empty());
}

// One row of the damage table: a label for failure messages, the change made to a solved project,
// and a fragment the error stream must contain.
struct Damage {
    const char* what;
    std::function<void(const ProjectBuilder&)> apply;
    const char* message; // part of the explanation on the error stream
};

TEST(SolveCommand, DamagedOrMissingInputFailsCleanly)
{
    auto truncate = [](const fs::path& f, std::size_t bytes) {
        std::string b = test::readFile(f);
        test::writeFile(f, b.substr(0, bytes));
    };
    // Both patch helpers use at(), so an item beyond the file's data throws instead of writing
    // past it.
    auto patchInt = [](const fs::path& f, std::size_t item, std::int32_t v) {
        auto a = test::readInt32s(f);
        a.at(item) = v;
        test::writeInt32s(f, a);
    };
    auto patchReal = [](const fs::path& f, std::size_t item, double v) {
        auto a = test::readDoubles(f);
        a.at(item) = v;
        test::writeDoubles(f, a);
    };
    // The .ul02 patches treat item 0 as the count of loads, item 1 as an element number and item 2
    // as a load value.
    const Damage cases[] = {
        {"truncated coordinates", [&](const ProjectBuilder& p) { truncate(p.file(".coor"), 20); },
         "P.coor is incomplete"},
        {"missing element file", [](const ProjectBuilder& p) { fs::remove(p.file(".elem")); },
         "File not found: P.elem"},
        {"element file of odd length", [&](const ProjectBuilder& p) { truncate(p.file(".elem"), 33); },
         "P.elem is incomplete"},
        {"node beyond the count", [&](const ProjectBuilder& p) { patchInt(p.file(".elem"), 1, 99); },
         "refers to node 99"},
        {"negative node", [&](const ProjectBuilder& p) { patchInt(p.file(".elem"), 0, -3); }, "refers to node -3"},
        {"material set beyond the count", [&](const ProjectBuilder& p) { patchInt(p.file(".elem"), 7, 4); },
         "material set 4"},
        {"negative sections", [&](const ProjectBuilder& p) { patchInt(p.file(".elem"), 4, -1); },
         "Element 1 has -1 additional sections"},
        {"huge sections", [&](const ProjectBuilder& p) { patchInt(p.file(".elem"), 4, 2000000000); },
         "Element 1 has 2000000000 additional sections"},
        {"zero length", [&](const ProjectBuilder& p) { patchReal(p.file(".coor"), 2, 0.0); },
         "Element  1 has zero length."},
        {"garbage control file", [](const ProjectBuilder& p) { test::writeFile(p.file(".cont"), "garbage\r\n"); },
         "P.cont"},
        {"truncated master file", [&](const ProjectBuilder& p) { truncate(p.file(".dirc"), 40); }, "P.dirc"},
        {"missing load-case file", [](const ProjectBuilder& p) { fs::remove(p.file(".lc02")); }, "P.lc02"},
        {"missing nodal-values file", [](const ProjectBuilder& p) { fs::remove(p.file(".fc01")); }, "P.fc01"},
        {"load count beyond the list", [&](const ProjectBuilder& p) { patchReal(p.file(".ul02"), 0, 99.0); },
         "P.ul02 is damaged"},
        {"load on a missing element", [&](const ProjectBuilder& p) { patchReal(p.file(".ul02"), 1, 5000.0); },
         "names element 5000"},
        {"load record cut off", [&](const ProjectBuilder& p) { truncate(p.file(".ul02"), 12); },
         "P.ul02 is incomplete"},
        {"garbage load-case file",
         [](const ProjectBuilder& p) { test::writeFile(p.file(".lc02"), "\"a\",\"b\"\r\n7\r\n"); }, "P.lc02"},
        {"coordinate not a number", [&](const ProjectBuilder& p) { patchReal(p.file(".coor"), 3, std::nan("")); },
         "Node 2 has the coordinate Y = a value that is not a finite number"},
        {"infinite modulus", [&](const ProjectBuilder& p) { patchReal(p.file(".mate"), 0, HUGE_VAL); },
         "Material set 1 has E = a value that is not a finite number"},
        {"load not a number", [&](const ProjectBuilder& p) { patchReal(p.file(".ul02"), 2, std::nan("")); },
         "P.ul02 is damaged"},
        {"bytes of noise as boundary codes",
         [](const ProjectBuilder& p) { test::writeFile(p.file(".boun"), "\x01\x02"); }, "P.boun"},
    };
    // Each case starts from a fresh project that first solves cleanly, so result files exist; the
    // snapshot is taken after the damage so only the failing run is judged.
    for (const auto& c : cases) {
        ProjectBuilder p;
        p.loadCase(1).nodal = {{static_cast<double>(twoMemberCantilever(p)), 1, -10.0}};
        // Element 9999 together with load case 2 gives the .lc02 and .ul02 files that several
        // damage cases alter.
        p.loadCase(2).uniform = {{9999, -2.0}};
        p.write();
        ASSERT_EQ(run({p.master().string()}).code, 0) << c.what;
        c.apply(p);
        const auto before = snapshot(p.dir().path());
        const auto r = run({p.master().string()});
        EXPECT_EQ(r.code, 1) << c.what;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
        // A failed run must not print the log's closing line.
        EXPECT_EQ(r.out.find("End of Solution"), std::string::npos) << c.what;
        EXPECT_EQ(snapshot(p.dir().path()), before) << c.what << ": the files changed";
        // Setting SHOW_ERR prints every case's output so the messages can be read by eye.
        if (std::getenv("SHOW_ERR")) std::cerr << "--- " << c.what << "\n" << r.out << r.err;
    }
}

TEST(SolveCommand, StressOnlyWithoutASolutionAndAMissingProject)
{
    ProjectBuilder p;
    test::buildGrillage(p, 4);
    p.write();
    // Stress-only on a project that has never been fully solved fails with a message pointing to
    // the complete solution.
    const auto r = run({p.master().string(), "--stress-only"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("run the COMPLETE solution first"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("element forces"), std::string::npos) << r.err;

    // A master file that does not exist is an input failure (1), and the message names the file.
    const auto missing = run({(p.dir().path() / "NOPE.dirc").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("NOPE.dirc"), std::string::npos) << missing.err;
}

TEST(SolveCommand, AUsersOwnFilesBesideTheProjectSurviveEverySolution)
{
    test::TempDir dir;
    const fs::path master = test::copyExample(dir);
    // The names share the project's stem and some sit close to the solution's own extensions (.K1x
    // beside .K1, .Dcom.bak beside .Dcom), so any cleanup has to match names exactly.
    const std::map<std::string, std::string> mine = {
        {"FLOOR.jpg", "\xff\xd8 a photo of the site"},
        {"FLOOR.json", "{\"mine\": true}"},
        {"FLOOR.svg", "<svg/>"},
        {"FLOOR.K1x", "notes"},
        {"FLOOR.Report.txt", "the calculation"},
        {"FLOOR.Dcom.bak", "an old copy"},
    };
    for (const auto& [name, bytes] : mine) test::writeFile(dir.path() / name, bytes);
    // The runs happen in order: a complete solution, a stress-only solution using its results,
    // then a solution with a small work limit.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{master.string()}, std::vector<std::string>{master.string(), "--stress-only"},
          std::vector<std::string>{master.string(), "--work-limit", "1000"}}) {
        const auto r = run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        for (const auto& [name, bytes] : mine)
            EXPECT_EQ(test::readFile(dir.path() / name), bytes) << name << " after " << args.back();
    }
    // The solution's own temporary files are gone, its results are there.
    EXPECT_FALSE(fs::exists(dir.path() / "FLOOR.PCN"));
    EXPECT_FALSE(fs::exists(dir.path() / "FLOOR.K1"));
    EXPECT_TRUE(fs::exists(dir.path() / "FLOOR.scb01"));
}

TEST(SolveCommand, ALoadFileOutsideTheProjectIsNeverReached)
{
    test::TempDir outer;
    const fs::path project = outer.path() / "project";
    fs::create_directories(project);
    // A nodal-values file placed one directory above the project, with 60 values of 1.0, whose
    // bytes are kept to prove it is never rewritten.
    test::writeDoubles(outer.path() / "x.fc01", std::vector<double>(60, 1.0));
    const std::string outside = test::readFile(outer.path() / "x.fc01");
    test::TempDir scratch;
    // The example is copied to a scratch directory and then into project/, so the project sits one
    // level below the outer directory.
    const fs::path copied = test::copyExample(scratch);
    for (const auto& e : fs::directory_iterator(copied.parent_path()))
        fs::copy_file(e.path(), project / e.path().filename());
    // The load-case file of case 1 names a file in the directory above.
    std::string lc = test::readFile(project / "FLOOR.lc01");
    const auto at = lc.find("FLOOR.fc01");
    ASSERT_NE(at, std::string::npos);
    // Replaces the ten characters of "FLOOR.fc01" with "../x.fc01", pointing load case 1 outside
    // the project.
    lc.replace(at, 10, "../x.fc01");
    test::writeFile(project / "FLOOR.lc01", lc);
    const auto before = snapshot(project);

    // An empty mode adds no argument, so the first run is the complete solution; both modes must
    // fail naming FLOOR.lc01 and leave both directories unchanged.
    for (const char* mode : {"", "--stress-only"}) {
        std::vector<std::string> args{(project / "FLOOR.dirc").string()};
        if (*mode) args.push_back(mode);
        const auto r = run(args);
        EXPECT_EQ(r.code, 1) << mode;
        EXPECT_NE(r.err.find("FLOOR.lc01"), std::string::npos) << r.err;
        EXPECT_EQ(snapshot(project), before) << mode << ": the project's files changed";
        EXPECT_EQ(test::readFile(outer.path() / "x.fc01"), outside);
    }
}

} // namespace
} // namespace vkr::engine
