#pragma once
#include <QGroupBox>

class QLabel;
class QPushButton;
namespace vkr::ui::qt {
class PictureBox;
}

namespace vkr::shell {

// The about panel: product text or design-module text, closed by "X".
class FraAbout : public QGroupBox {
    Q_OBJECT
public:
    explicit FraAbout(QWidget* parent);
    void showText(bool design);

    QLabel* LblAbout{};
    QLabel* LblVersion{};
    ui::qt::PictureBox* PicAbout{};
    QPushButton* CmdCloseAbout{};
};

} // namespace vkr::shell
