#include "shell/windows/WindowFactory.h"
#include "common/Error.h"
#include "support/QtApp.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>

using vkr::shell::WindowFactory;
using vkr::ui::Navigator;
using vkr::ui::WindowId;

namespace {

// A chain of plain windows, each named after its id and the how-manieth of its kind it is.
struct Chain {
    QApplication& app = vkr::test::qtApp();
    QWidget main;
    WindowFactory factory{main};
    std::map<WindowId, int> built;

    Chain()
    {
        main.setObjectName("main");
        for (auto [id, name] : {std::pair{WindowId::MainData, "data"},
                                {WindowId::Coordinates, "coor"},
                                {WindowId::ResultDisplacements, "disp"},
                                {WindowId::Graphics, "plot"}})
            factory.add(id, [this, id = id, name = name] {
                auto* w = new QWidget;
                w->setObjectName(QString("%1%2").arg(name).arg(++built[id]));
                return w;
            });
        main.show();
    }
    // The one window shown, by name.
    QString shown() const
    {
        QApplication::processEvents();
        QString names;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) names += (names.isEmpty() ? "" : ",") + w->objectName();
        return names;
    }
};

} // namespace

TEST(WindowFactory, WindowsReturnToTheWindowThatOpenedThem)
{
    Chain c;
    c.factory.open(WindowId::MainData);
    EXPECT_EQ(c.shown(), "data1");
    c.factory.open(WindowId::Coordinates);
    EXPECT_EQ(c.shown(), "coor1");
    c.factory.back();
    EXPECT_EQ(c.shown(), "data1"); // as it was left, not built again
    c.factory.open(WindowId::Graphics);
    c.factory.back();
    c.factory.back();
    EXPECT_EQ(c.shown(), "main");
    EXPECT_EQ(c.factory.depth(), 0u);
    c.factory.back(); // nothing above the main window: it stays
    EXPECT_EQ(c.shown(), "main");
}

TEST(WindowFactory, AfreshRebuildsTheCallerAndReplaceKeepsItsReturn)
{
    Chain c;
    c.factory.open(WindowId::ResultDisplacements);
    c.factory.open(WindowId::Graphics, Navigator::Return::Afresh);
    EXPECT_EQ(c.shown(), "plot1");
    c.factory.back();
    EXPECT_EQ(c.shown(), "disp2");
    c.factory.replace(WindowId::Graphics);
    EXPECT_EQ(c.shown(), "plot2");
    EXPECT_EQ(c.factory.depth(), 1u);
    c.factory.back();
    EXPECT_EQ(c.shown(), "main");
    EXPECT_FALSE(c.factory.has(WindowId::DesignGeneral));
    EXPECT_THROW(c.factory.open(WindowId::DesignGeneral), vkr::Error);
    EXPECT_EQ(c.shown(), "main");
}
