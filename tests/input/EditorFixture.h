#pragma once
// A project in a temporary directory and an entry-row presenter driven by its boxes'
// names, as the window drives it.
#include "input/EntryEditor.h"
#include "store/AppState.h"
#include "store/Session.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vkr::input {

class EditorFixture : public ::testing::Test {
public:
    struct NoEditor final : ui::TextEditor {
        bool open(const std::string&) override { return false; }
    };

    // The presenter of `id` over the work stores as they stand, with no box shown yet.
    EntryEditor& start(ui::WindowId id)
    {
        editor = std::make_unique<EntryEditor>(*editorFor(id, state), session);
        editor->load();
        dialogs.clear();
        return *editor;
    }
    int field(const std::string& box) const
    {
        const auto& f = editor->description().fields;
        for (std::size_t i = 0; i < f.size(); ++i)
            if (f[i].box == box) return static_cast<int>(i);
        ADD_FAILURE() << "no field " << box;
        return 0;
    }
    Reply type(const std::string& box, const std::string& text) { return editor->edit(field(box), text); }
    std::string entry(const std::string& box) const
    {
        return editor->view().entry[static_cast<std::size_t>(field(box))];
    }
    std::string previous(const std::string& box) const
    {
        return editor->view().previous[static_cast<std::size_t>(field(box))];
    }
    // One entry typed and accepted.
    void enter(const std::vector<std::pair<std::string, std::string>>& boxes)
    {
        for (const auto& [box, text] : boxes) {
            type(box, text);
            if (field(box) == editor->itemField()) editor->leave(field(box));
        }
        EXPECT_FALSE(editor->ok().close);
    }

    test::TempDir dir;
    store::AppState state;
    ui::ScriptedDialogs dialogs;
    ui::NullEventPump pump;
    NoEditor textEditor;
    ui::RecordingPrintDevice printer;
    store::Session session{state, dialogs, pump, textEditor, printer};
    std::unique_ptr<EntryEditor> editor;
};

} // namespace vkr::input
