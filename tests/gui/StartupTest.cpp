#include "app/Commands.h"
#include "shell/windows/FrmLogo.h"
#include "support/QtApp.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <sstream>

using namespace vkr;
using namespace vkr::test;

TEST(FrmLogoWindow, ShowsItsTextsAndHandsOverOnNext)
{
    qtApp();
    shell::FrmLogo logo;
    logo.show();
    EXPECT_EQ(logo.windowTitle(), "Welcome to Structural Engineering Software ...");
    QStringList texts;
    for (auto* l : logo.findChildren<QLabel*>()) texts << l->text();
    for (const char* t : {"VELKARIS FOR WINDOWS", "Q5-Module Release 1.0", "(April 2005)",
                          "Analysis and Design of Beam Grid Structural System"})
        EXPECT_TRUE(texts.contains(t)) << t;

    auto* next = logo.findChild<QPushButton*>("CmdNext");
    auto* exitButton = logo.findChild<QPushButton*>("CmdExit");
    ASSERT_TRUE(next && exitButton);
    EXPECT_EQ(next->text(), "&Next >");
    EXPECT_EQ(exitButton->text(), "&Exit");

    QSignalSpy nextSpy(&logo, &shell::FrmLogo::nextRequested);
    next->click();
    EXPECT_EQ(nextSpy.count(), 1);
    EXPECT_FALSE(logo.isVisible());

    logo.show();
    QSignalSpy exitSpy(&logo, &shell::FrmLogo::exitRequested);
    exitButton->click();
    EXPECT_EQ(exitSpy.count(), 1);
}

TEST(InfoCommand, PrintsTheExampleAndFailsClearlyOnGarbage)
{
    TempDir dir;
    const auto master = copyExample(dir);
    std::ostringstream out, err;
    EXPECT_EQ(app::runInfo({master.string()}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("Master Filename: FLOOR"), std::string::npos);
    EXPECT_NE(out.str().find("Load Cases     : 2"), std::string::npos);

    writeFile(dir.path() / "BAD.dirc", "\"x\"\r\n");
    std::ostringstream out2, err2;
    EXPECT_EQ(app::runInfo({(dir.path() / "BAD.dirc").string()}, out2, err2), 1);
    EXPECT_NE(err2.str().find("BAD.dirc"), std::string::npos) << err2.str();
    EXPECT_EQ(app::runInfo({}, out2, err2), 2);

    // The load cases are listed with their titles; a load-case file that names a file
    // outside the project stops the command, naming the load-case file.
    EXPECT_NE(out.str().find("Dead load"), std::string::npos) << out.str();
    std::string lc = readFile(dir.path() / "FLOOR.lc01");
    lc.replace(lc.find("FLOOR.fc01"), 10, "../x.fc01");
    writeFile(dir.path() / "FLOOR.lc01", lc);
    std::ostringstream out3, err3;
    EXPECT_EQ(app::runInfo({master.string()}, out3, err3), 1);
    EXPECT_NE(err3.str().find("FLOOR.lc01"), std::string::npos) << err3.str();
    EXPECT_EQ(out3.str(), "");
}
