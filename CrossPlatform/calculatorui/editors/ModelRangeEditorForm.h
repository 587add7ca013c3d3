/*
 * Holds plain pointers that are null until setupUi fills them; the dialog passed in then owns the
 * widgets, and nothing is deleted here. ModelRangeDialog inherits the class and tests some of
 * these pointers for null to cope with calls before set-up.
 */
#pragma once

class QButtonGroup;
class QDialog;
class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace Ui {
// The widgets of the model-range dialog, built in code under their object names.
class ModelRangeEditor
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QPushButton* AllRealNumbers = nullptr;
    QHBoxLayout* rangeLayout = nullptr;
    QLabel* startLabel = nullptr;
    QLineEdit* startValue = nullptr;
    QLabel* endLabel = nullptr;
    QLineEdit* endValue = nullptr;
    QHBoxLayout* stepCountLayout = nullptr;
    QRadioButton* radio_count = nullptr;
    QLineEdit* stepCount = nullptr;
    QHBoxLayout* stepSizeLayout = nullptr;
    QRadioButton* radio_size = nullptr;
    QLineEdit* stepSize = nullptr;
    QHBoxLayout* continuousLayout = nullptr;
    QLabel* hintLabel = nullptr;
    QLabel* formatLabel = nullptr;
    QHBoxLayout* buttonLayout = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    // Meant for one call per dialog, since a second would create a second set of widgets.
    void setupUi(QDialog* dialog);
    // Needs setupUi first, as it uses the pointers unchecked.
    void retranslateUi(QDialog* dialog);
};
} // namespace Ui
