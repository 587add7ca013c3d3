#pragma once

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace Ui {
// The widgets of the choose-interface dialog, built in code under their object names: the sensor
// line with its twelve model rows behind the tool button, and the two older analog interfaces.
class Dialog
{
public:
    static constexpr int ModelRows = 12;

    QVBoxLayout* verticalLayout = nullptr;
    QGroupBox* mOrvikInterfacesGroupBox = nullptr;
    QGridLayout* gridLayout = nullptr;
    QRadioButton* mTolvaneRadioButton = nullptr;
    QCheckBox* mAutoDetectCheckbox = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QToolButton* toolButton = nullptr;
    QFrame* mHardwareSelectionFrame = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QRadioButton* mHL300RadioButton = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QRadioButton* mHL450RadioButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    // The model rows top to bottom: BrenxLink, Brenx Tavla, Fennet, RQ940, Strano, Strano HVX, Gorlam,
    // BrenxLink Air, Skerrit2, Skerrit3, polarimeter, RQ620.
    QCheckBox* mModelBoxes[ModelRows] = {};
    QLineEdit* mModelFields[ModelRows] = {};

    void setupUi(QDialog* dialog);
};
} // namespace Ui
