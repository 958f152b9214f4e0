// The material sets editor: the entry-row window with the sketch of the rectangle.
#include "input/windows/Conventions.h"
#include "input/windows/FrmEntryEditor.h"
#include "ui/qt/Widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vkr::input {

namespace {

class FrmMaterialGrid final : public FrmEntryEditor {
public:
    explicit FrmMaterialGrid(store::Session& session) : FrmEntryEditor(session, materialsEditor(session.state))
    {
        QGroupBox* dim = frame("FraGetDimension");
        auto* sketch = new QGridLayout;
        // A tall and a wide rectangle; the one matching the section's proportion shows.
        m_tall = ui::qt::named(new QLabel(dim), "PicRec1");
        m_tall->setFixedSize(36, 64);
        m_wide = ui::qt::named(new QLabel(dim), "PicRec2");
        m_wide->setFixedSize(64, 36);
        for (QLabel* pic : {m_tall, m_wide}) {
            pic->setFrameStyle(QFrame::Box | QFrame::Plain);
            pic->setLineWidth(2);
            sketch->addWidget(pic, 0, 1, Qt::AlignCenter);
        }
        // The dimension labels sit under and right beside the rectangle, which stands in the
        // middle of the frame.
        for (QLabel* l : dim->findChildren<QLabel*>())
            if (l->objectName() == "LblSketchB") sketch->addWidget(l, 1, 1, Qt::AlignHCenter);
            else if (l->objectName() == "LblSketchD") sketch->addWidget(l, 0, 2, Qt::AlignLeft | Qt::AlignVCenter);
        sketch->setColumnStretch(0, 1);
        sketch->setColumnStretch(3, 1);
        static_cast<QVBoxLayout*>(dim->layout())->addLayout(sketch);
        setConventionPicture(conventions::section, {280, 140});
        refresh();
        resize(860, 600);
    }

protected:
    void refreshExtras() override
    {
        if (!m_tall) return;
        const auto& flags = editor().view().flags;
        const auto tall = flags.find("PicRec1");
        const bool isTall = tall == flags.end() || tall->second;
        m_tall->setVisible(isTall);
        m_wide->setVisible(!isTall);
    }

private:
    QLabel* m_tall{};
    QLabel* m_wide{};
};

} // namespace

QWidget* makeFrmMaterialGrid(store::Session& session) { return new FrmMaterialGrid(session); }

} // namespace vkr::input
