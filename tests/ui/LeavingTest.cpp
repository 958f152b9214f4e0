#include "ui/qt/Leaving.h"
#include "support/QtApp.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace vkr::test {
namespace {

// A window that leaves as the program's windows do: its close box through the protocol.
class LeavingWindow : public QWidget {
public:
    bool keepAnswer = true;
    int keeps = 0, backs = 0;
    ui::qt::Leaving leaving{this, [this] { ++backs; },
                            [this] {
                                ++keeps;
                                return keepAnswer;
                            }};

protected:
    void closeEvent(QCloseEvent* event) override { leaving.close(event); }
};

TEST(Leaving, TheCloseBoxKeepsOrStaysAndAWindowLeavesOnce)
{
    qtApp();
    LeavingWindow w;
    w.show();

    // A save that fails keeps the window open, by the box as by the button.
    w.keepAnswer = false;
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(w.leaving.leave());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.keeps, 2);
    EXPECT_EQ(w.backs, 0);

    // Once it keeps, it goes back once, however many ways ask after.
    w.keepAnswer = true;
    EXPECT_TRUE(w.leaving.leave());
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(w.leaving.leave());
    w.leaving.back();
    EXPECT_EQ(w.keeps, 3);
    EXPECT_EQ(w.backs, 1);
    EXPECT_TRUE(w.leaving.leaving());
}

TEST(Leaving, AnotherWindowTakesItsPlaceOnceTheClickHasFinished)
{
    qtApp();
    LeavingWindow w;
    w.show();
    int opened = 0;
    EXPECT_TRUE(w.leaving.leaveFor([&] { ++opened; }));
    // Hidden at once, kept once; the next window opens only from the event loop, since
    // opening it discards this one while its button's click is still running.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.keeps, 1);
    EXPECT_EQ(opened, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);
    // The close box that the hiding may bring goes nowhere else.
    EXPECT_TRUE(w.close());
    EXPECT_EQ(w.backs, 0);
}

TEST(Leaving, AWayOutOtherThanBack)
{
    qtApp();
    LeavingWindow w;
    int replaced = 0;
    w.leaving.back([&] { ++replaced; });
    w.leaving.back();
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(w.backs, 0);
    EXPECT_EQ(w.keeps, 0);
}

} // namespace
} // namespace vkr::test
