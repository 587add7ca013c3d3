#pragma once

class QDialog;
class QDialogButtonBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace Ui {
// The widgets of the choose-import-interface dialog, built in code under their object names.
class chooseTargetInterfaceDialog
{
public:
    QVBoxLayout* mDialogLayout = nullptr;
    QLabel* mChooseInterfacePrompt = nullptr;
    QVBoxLayout* mControlsLayout = nullptr;
    QRadioButton* mUsbRQ940Radio = nullptr;
    QRadioButton* mUsbRQ620Radio = nullptr;
    QRadioButton* mHL300Radio = nullptr;
    QRadioButton* mHL450Radio = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
} // namespace Ui
