// "<< Additional Sections >>" without its window: counts given to element lists, refused
// counts, and the element file written on closing.
#include "shell/SectionPanel.h"
#include "engine/PanelLines.h"
#include "support/ProjectBuilder.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace vkr;
using namespace vkr::test;
using Applied = shell::AdditionalSectionPanel::Applied;

TEST(AdditionalSectionPanel, CountsGoToTheListedElementsAndAreSavedOnClosing)
{
    ProjectBuilder p;
    p.material(2.0e8, 0.02, 1.0e-4, 8.0e7, 2.0e-4);
    const int n1 = p.node(0, 0), n2 = p.node(3, 0), n3 = p.node(6, 0), n4 = p.node(9, 0);
    p.lock(n1, 1, 1, 1);
    p.element(n1, n2);
    p.element(n2, n3);
    p.element(n3, n4);
    p.loadCase(1).nodal = {{4, 1, -10.0}};
    p.write();

    auto s = p.open();
    ui::ScriptedDialogs dialogs;
    shell::AdditionalSectionPanel panel(*s, dialogs);
    ASSERT_TRUE(panel.open());
    EXPECT_EQ(panel.lines(), std::vector<std::string>{""}); // no element has any yet

    EXPECT_EQ(panel.apply("3", "  "), Applied::NothingToDo);
    EXPECT_EQ(panel.apply("1000", "1"), Applied::CountRefused);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, engine::AdditionalSectionsTooMany);
    EXPECT_EQ(panel.apply("3", "2/3"), Applied::Done);
    EXPECT_EQ(panel.apply("-1", "1"), Applied::Done); // the sign is ignored: one section
    // Each line: the element in 5 columns, its count right-aligned to column 17.
    const std::vector<std::string> expected{" 1" + std::string(14, ' ') + "1", " 2" + std::string(14, ' ') + "3",
                                            " 3" + std::string(14, ' ') + "3", ""};
    EXPECT_EQ(panel.lines(), expected);
    ASSERT_TRUE(panel.close());

    // What was closed is what the element file holds.
    auto again = p.open();
    shell::AdditionalSectionPanel reread(*again, dialogs);
    ASSERT_TRUE(reread.open());
    EXPECT_EQ(reread.lines(), expected);
    EXPECT_EQ(reread.apply("0", "a"), Applied::Done);
    EXPECT_EQ(reread.lines(), std::vector<std::string>{""});
}
