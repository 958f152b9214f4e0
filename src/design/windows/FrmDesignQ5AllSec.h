#pragma once
#include "design/AllSectionsDesign.h"
#include "store/Session.h"
#include "ui/qt/Leaving.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vkr::ui::qt {
class ListBox;
}

namespace vkr::design {

class DesignPanel;

// FrmDesignQ5AllSec: the design table of every listed station of the analysed grid; a
// chosen line is drawn. AllSectionsDesign decides.
class FrmDesignQ5AllSec : public QWidget {
    Q_OBJECT
public:
    explicit FrmDesignQ5AllSec(store::Session& session, QWidget* parent = nullptr);

    bool Form_Load();
    const AllSectionsDesign& design() const { return m_design; }

    DesignPanel* panel{};
    QGroupBox *FraQ5Design{}, *FraData{};
    QLineEdit* TxtDpi{};
    QCheckBox* ChkUseMinAst{};
    QPlainTextEdit* TxtHead{};
    ui::qt::ListBox* LstData{};
    QComboBox *CboLC{}, *CboList{}, *CboMat{};
    QLabel* LblDate{};
    QPushButton *CmdPrtDesignQ5Table{}, *CmdPrintDesignQ5{}, *CmdDesignQ5SingleSec{}, *CmdHelp{}, *CmdCloseDesign{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showTable();
    void showLine();

    store::Session& m_session;
    AllSectionsDesign m_design;
    bool m_filling = false;
    int m_shownBuild = -1;
    // Leaving stores the criteria, then goes back (or on to the other design window).
    ui::qt::Leaving m_leave{this, [this] { m_session.back(); },
                            [this] {
                                m_design.leave();
                                return true;
                            }};
};

} // namespace vkr::design
