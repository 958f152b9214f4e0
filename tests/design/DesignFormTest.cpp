// The general design form without the window: when it designs, when it clears, what it
// refuses, and the single-section printout.
#include "design/DesignForm.h"
#include "design/CriteriaFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vkr::test {
namespace {

using namespace vkr::design;

class Form : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.Project.ProgramDir = home.dir();
        form.load();
    }
    TempDir home;
    store::AppState state;
    ui::ScriptedDialogs dialogs;
    DesignForm form{DesignWindow::General, state, dialogs};
};

TEST_F(Form, DesignsOnlyAValidSection)
{
    form.setText(DesignField::M, "2000");
    // 200000 / (1500 x 0.894 x 36) = 4.14 cm2, singly reinforced.
    EXPECT_FALSE(form.view().cleared);
    EXPECT_EQ(form.view().LblAst, "4.14");
    EXPECT_TRUE(form.view().sketchVisible);

    struct Case {
        DesignField field;
        const char* text;
        bool designs;
    } cases[] = {
        {DesignField::D, "8", false},                                  // D not above 2 d'
        {DesignField::D, "40", true},    {DesignField::B, "0", false}, // no width
        {DesignField::B, "20", true},    {DesignField::Cover, "0", false},
        {DesignField::Cover, "6", true}, {DesignField::Cover, "20", false}, // d' = D/2: the covering box
        {DesignField::Cover, "4", true},
    };
    for (const Case& c : cases) {
        form.setText(c.field, c.text);
        EXPECT_EQ(!form.view().cleared, c.designs) << c.text;
        if (!c.designs) {
            EXPECT_EQ(form.view().LblAst, "0") << c.text;
            EXPECT_FALSE(form.view().sketchVisible) << c.text;
        }
    }
    // d' 12 on D 40 (above 2 d') needs compression steel that would not lie in the
    // compression zone (k = 0.319 < d'/d = 0.43): refused, and the reason is shown.
    form.setText(DesignField::M, "4000");
    form.setText(DesignField::Cover, "12");
    EXPECT_TRUE(form.view().cleared);
    EXPECT_NE(form.view().refusal.find("too shallow"), std::string::npos);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "Max. covering must be lesst than D/2.\nPlease specify a new one.");
    EXPECT_EQ(dialogs.boxes()[0].title, "Warnning");
}

TEST_F(Form, RefusesNegativeForcesButLetsZeroBeTyped)
{
    EXPECT_EQ(form.setText(DesignField::M, "-5"), "");
    EXPECT_EQ(form.setText(DesignField::M, "0"), "0");
    EXPECT_EQ(form.setText(DesignField::M, "0.5"), "0.5");
    EXPECT_EQ(form.setText(DesignField::V, "-1"), "");
    DesignForm single(DesignWindow::SingleSection, state, dialogs);
    single.load();
    EXPECT_EQ(single.text(DesignField::B), "");
    EXPECT_EQ(single.setText(DesignField::T, "-3"), "0");
}

TEST_F(Form, StirrupOptionsDecideTheNote)
{
    form.setText(DesignField::V, "5000");
    EXPECT_EQ(form.view().result.StirrupNote, "RB6 @ 13");
    form.setMinSpacing(true);
    EXPECT_EQ(form.view().result.StirrupNote, "RB6 @ 18");
    form.setStirrup(2);
    form.setGivenSpacing(true);
    EXPECT_FALSE(form.minSpacing());
    form.setText(DesignField::GivenSpacing, "20");
    EXPECT_EQ(form.view().result.StirrupNote, "RB9 @ 20");
    form.setGivenSpacing(false);
    EXPECT_EQ(form.text(DesignField::GivenSpacing), "");
    form.setDoubleStirrups(true);
    EXPECT_EQ(form.view().result.StirrupNote.substr(0, 8), "2-RB9 @ ");
    // "Clea&r" empties the six boxes and so the design.
    form.clear();
    EXPECT_TRUE(form.view().cleared);
    EXPECT_EQ(form.text(DesignField::B), "");
}

TEST_F(Form, MinimumSteelIsOfferedOnlyWhileItGoverns)
{
    form.setText(DesignField::M, "500");
    EXPECT_TRUE(form.view().minAstEnabled);
    form.setUseMinAst(true);
    EXPECT_EQ(form.view().LblAst, "1.04"); // the label keeps the computed value
    EXPECT_FLOAT_EQ(form.view().result.Ast, form.view().result.Amin);
    EXPECT_EQ(form.printBody()[3], std::string(10, ' ') + "Steel required (sq.cm) :  Ast = 1.39        Asc = 0.00");
    form.setText(DesignField::M, "5000");
    EXPECT_FALSE(form.view().minAstEnabled);
    EXPECT_FALSE(form.useMinAst()); // withdrawn: unchecked
}

} // namespace
} // namespace vkr::test
