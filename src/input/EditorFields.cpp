#include "input/EditorFields.h"

#include "common/Numbers.h"

namespace vkr::input {

Field itemBox(std::string box, std::string label, std::string caption, const store::AppState& s)
{
    Field f = valueBox(std::move(box), std::move(label), std::move(caption), s);
    f.role = Field::Role::Item;
    return f;
}

Field valueBox(std::string box, std::string label, std::string caption, const store::AppState& s, std::string unit,
               std::string unitLabel)
{
    Field f;
    f.box = std::move(box);
    f.label = std::move(label);
    f.caption = std::move(caption);
    f.unit = std::move(unit);
    f.unitLabel = std::move(unitLabel);
    f.toolTip = s.Shell.EntryToolTip;
    f.slashCopy = true;
    return f;
}

Field codeBox(std::string box, std::string label, std::string caption, std::vector<std::string> choices)
{
    Field f;
    f.box = std::move(box);
    f.label = std::move(label);
    f.caption = std::move(caption);
    f.choices = std::move(choices);
    return f;
}

Field incrementBox(std::string box, std::string label, std::string caption, const store::AppState& s,
                   std::string dotRefused)
{
    Field f = valueBox(std::move(box), std::move(label), std::move(caption), s);
    f.role = Field::Role::Increment;
    f.dotRefused = std::move(dotRefused);
    return f;
}

Field elementListBox(std::string caption, int maxLength)
{
    Field f;
    f.role = Field::Role::ElementList;
    f.box = "TxtElemList";
    f.caption = std::move(caption);
    f.toolTip = ElementListToolTip;
    f.maxLength = maxLength;
    return f;
}

void nodeItemCheck(EditorDescription& d)
{
    d.invalidItem = "Invalid node no. or Out of range.";
    d.maximumText = "==> Maximum nodes = ";
}

std::string valueColumn(double v, std::string_view picture, int width)
{
    return common::rightAlignOrOverflow(common::pictureFormat(v, picture), width);
}

std::string integerColumn(std::int64_t v, int width) { return common::rightAlign(common::blankLed(v), width); }

} // namespace vkr::input
