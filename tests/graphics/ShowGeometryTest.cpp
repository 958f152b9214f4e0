#include "graphics/ShowGeometry.h"
#include "graphics/Palette.h"

#include "GraphicsFixture.h"

#include <gtest/gtest.h>

using namespace vkr;
using namespace vkr::graphics;
using namespace vkr::test;

namespace {

// A 4 x 2 frame: nodes at the corners, a hinge at the start of element 1.
struct Frame : GridFixture {
    Frame()
    {
        nodes({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
        elements({{1, 2, 1, 1, 0}, {2, 3, 2, 0, 0}, {3, 4, 1, 0, 0}});
        boundary({{1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    }
};

std::vector<Op> colored(const ui::RecordingCanvas& c, Kind k, ui::Rgb color)
{
    std::vector<Op> out;
    for (const auto& op : c.opsOf(k))
        if (op.color == color) out.push_back(op);
    return out;
}

} // namespace

TEST(ShowGeometry, PlanPreviewFitsTheMainWindowPicture)
{
    Frame f;
    // A 5000 x 3000 picture with 1000 of margin per direction: usable 4000 x 2000,
    // s = min(4000 / 4, 2000 / 2) = 1000; node 1 at (500, 2500), node 3 at (4500, 500).
    ui::RecordingCanvas c(5000, 3000);
    ShowGeometry(f.s, c, PreviewOptions{true, true, false, false}, true);
    ASSERT_FALSE(c.ops().empty());
    EXPECT_EQ(c.ops()[0].kind, Kind::Clear);
    const auto lines = colored(c, Kind::Line, palette::Cyan);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_DOUBLE_EQ(lines[0].x1, 500);
    EXPECT_DOUBLE_EQ(lines[0].y1, 2500);
    EXPECT_DOUBLE_EQ(lines[1].x2, 4500);
    EXPECT_DOUBLE_EQ(lines[1].y2, 500);
    EXPECT_EQ(colored(c, Kind::Rect, palette::Blue).size(), 4u);
    EXPECT_EQ(c.opsOf(Kind::FilledRect).size(), 2u);
    EXPECT_EQ(c.opsOf(Kind::Circle).size(), 1u);
    EXPECT_TRUE(findText(c, " 4", palette::Black));

    // Checking a box draws over the picture: no clear. Hinges show without symbols.
    ui::RecordingCanvas over(5000, 3000);
    ShowGeometry(f.s, over, PreviewOptions{false, false, true, true}, false);
    EXPECT_TRUE(over.opsOf(Kind::Clear).empty());
    EXPECT_EQ(over.opsOf(Kind::Circle).size(), 1u);
    EXPECT_TRUE(over.opsOf(Kind::Rect).empty());
    EXPECT_TRUE(findText(over, " 3", palette::Red));       // element number
    EXPECT_TRUE(findText(over, " 2", palette::LightBlue)); // material set
}

TEST(ShowGeometry, FailuresLeaveAnIncompletePreview)
{
    Frame f;
    writeFile(f.path(".elem"), "bad"); // damaged: no elements
    fs::remove(f.path(".boun"));       // named but missing: no restraints
    ui::RecordingCanvas c(5000, 3000);
    EXPECT_NO_THROW(ShowGeometry(f.s, c, PreviewOptions{true, false, false, false}, true));
    EXPECT_TRUE(colored(c, Kind::Line, palette::Cyan).empty());
    EXPECT_EQ(colored(c, Kind::Rect, palette::Blue).size(), 4u);
    EXPECT_TRUE(c.opsOf(Kind::FilledRect).empty());

    // A coordinate file cut short: the nodes it holds are placed, the rest at the origin.
    writeDoubles(f.path(".coor"), {0, 0, 4, 0, 4});
    ui::RecordingCanvas cut(5000, 3000);
    ShowGeometry(f.s, cut, PreviewOptions{true, false, false, false}, true);
    EXPECT_EQ(colored(cut, Kind::Rect, palette::Blue).size(), 4u);

    // Nothing named at all: an empty picture.
    GridFixture empty;
    empty.s.Control.NodeCount = 3;
    ui::RecordingCanvas none(5000, 3000);
    ShowGeometry(empty.s, none, PreviewOptions{true, true, true, true}, true);
    EXPECT_EQ(none.ops().size(), 7u); // the clear, three squares and three numbers at the origin
}
