#pragma once
#include "design/AnalysedBeams.h"
#include "design/DesignForm.h"
#include "store/Session.h"

#include "ui/qt/Leaving.h"

#include <QWidget>

#include <array>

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

// FrmDesignGen (forces typed in) and FrmDesignQ5SingleSec (forces of a chosen station of
// the analysed grid): the shared design panel, the section and force boxes, the steel
// and stirrup results and, for analysed beams, the force list. The DesignForm decides.
class FrmDesignForm : public QWidget {
    Q_OBJECT
public:
    FrmDesignForm(store::Session& session, DesignWindow window, QWidget* parent = nullptr);

    // The load step: criteria, fields, and for analysed beams the force list (false after
    // the box when the project has no load case; the window stays, empty).
    bool Form_Load();
    const DesignForm& form() const { return m_form; }
    const StationBrowser& browser() const { return m_browser; }

    DesignPanel* panel{};
    QGroupBox* FraQ5Design{};
    QLineEdit *TxtB{}, *TxtD{}, *TxtDpi{}, *TxtM{}, *TxtV{}, *TxtT{}, *TxtGivenStirSpacing{};
    QLabel *LblAst{}, *LblAsc{}, *LblMinAst{}, *LblStatusSection{}, *LblDate{};
    std::array<QLabel*, 3> LblSv{};
    QCheckBox *ChkUseMinAst{}, *ChkMinStirSpacing{}, *ChkGivenStirSpacing{}, *ChkDoubleStirrup{};
    QPushButton *CmdPrint{}, *CmdClear{}, *CmdCloseDesign{};
    // Analysed beams only.
    QGroupBox* FraData{};
    QPlainTextEdit* TxtHead{};
    ui::qt::ListBox* LstData{};
    QComboBox *CboLC{}, *CboList{}, *CboMat{};
    QPushButton *CmdHelp{}, *CmdDesignQ5ALLsec{};

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showView();
    void showList();
    void textEdited(DesignField field, QLineEdit* box);

    store::Session& m_session;
    DesignWindow m_window;
    DesignForm m_form;
    StationBrowser m_browser;
    bool m_filling = false;
    // Leaving stores the criteria, then goes back (or on to the other design window).
    ui::qt::Leaving m_leave{this, [this] { m_session.back(); },
                            [this] {
                                m_form.leave();
                                return true;
                            }};
};

} // namespace vkr::design
