#pragma once
#include "input/EntryEditor.h"
#include "store/Session.h"
#include "ui/qt/Leaving.h"

#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace vkr::ui::qt {
class ListBox;
}

namespace vkr::input {

// One model editor window, built from its description: the caption and unit rows, the
// previous and the current entry, the frames of the editor's extra controls, the buttons
// and the listing frame. Every decision is its EntryEditor's; the window copies the
// editor's view into its widgets and carries out each reply. Close and the close box
// both save what changed and go back to the window that opened this one.
class FrmEntryEditor : public QWidget {
    Q_OBJECT
public:
    FrmEntryEditor(store::Session& session, EditorDescription description, QWidget* parent = nullptr);

    EntryEditor& editor() { return m_editor; }
    // The widget of a field (entry box or drop-down).
    QWidget* fieldWidget(int field) const { return m_fields.at(static_cast<std::size_t>(field)); }
    // The frame an editor's own controls go into ("" the window itself).
    QGroupBox* frame(const std::string& name) const;
    // The picture of the signs and directions of the editor's values, beside its frames.
    void setConventionPicture(std::function<void(QPainter&, const QRect&)> draw, QSize size = {170, 110});

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Editors with controls of their own (a sketch) show them here after each change.
    virtual void refreshExtras() {}
    void refresh();

private:
    void apply(const Reply& reply);
    int fieldOf(QObject* widget) const;

    store::Session& m_session;
    EntryEditor m_editor;
    std::vector<QWidget*> m_fields;
    std::vector<QLabel*> m_previous;
    std::map<std::string, QLabel*> m_labels;
    std::map<std::string, QWidget*> m_toggles;
    std::map<std::string, QGroupBox*> m_frames;
    QHBoxLayout* m_framesRow{};
    QGroupBox* m_fraData{};
    QPlainTextEdit* m_head{};
    ui::qt::ListBox* m_list{};
    bool m_refreshing = false;
    // Leaving saves what changed (the editor may refuse), then goes back to the opener.
    ui::qt::Leaving m_leave{this, [this] { m_session.back(); }, [this] { return m_editor.close(); }};
};

// The editors of this library, each built afresh and loaded.
QWidget* makeFrmCoor(store::Session& session);
QWidget* makeFrmElemConnec(store::Session& session);
QWidget* makeFrmHingeCode(store::Session& session);
QWidget* makeFrmBoun3dof(store::Session& session);
QWidget* makeFrmMaterialGrid(store::Session& session);
QWidget* makeFrmForce3dof(store::Session& session);
QWidget* makeFrmDisp3dof(store::Session& session);
QWidget* makeFrmPointLoad(store::Session& session);
QWidget* makeFrmUniformLoad(store::Session& session);
QWidget* makeFrmVolumeLoad(store::Session& session);

} // namespace vkr::input
