/*
 * Builds the choose-interface dialog's widget tree and stores the pointers in the public members
 * of Ui::Dialog, which stay null until setupUi has run. The twelve model rows come from one loop
 * over a table of object names, so a row index means the same in the table, in mModelBoxes and in
 * mModelFields. Widgets hang from the dialog through Qt parents and are deleted with it. No
 * visible text is set here, and the final connections rely on the widgets and their names already
 * being in place.
 */
#include "CrossPlatform/sensorsetup/ChooseInterfaceDialogForm.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QRadioButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Object names for one model row: its line layout, its check box and its count field. They are
// plain Latin-1 literals, turned into QString when the row is built.
struct FormModelRow
{
    const char* mLayout;
    const char* mBox;
    const char* mField;
};

// The position in this table decides the row, not the number in the layout name: index 6 is
// horizontalLayout_11 while index 8 is horizontalLayout_10. Reordering entries would shift the
// names against the indexes used for mModelBoxes and mModelFields.
const FormModelRow FormModelRows[Ui::Dialog::ModelRows] = {
    { "horizontalLayout_4", "mBrenxLinkLabel", "mBrenxField" },
    { "horizontalLayout_5", "mTavlaLabel", "mTavlaField" },
    { "horizontalLayout_6", "mFennetLabel", "mFennetField" },
    { "horizontalLayout_7", "mUSBRQ940Label", "mUSBRQ940Field" },
    { "horizontalLayout_8", "mStranoLabel", "mStranoField" },
    { "horizontalLayout_9", "mStranoHVXLabel", "mStranoHVXField" },
    { "horizontalLayout_11", "mGorlamLabel", "mGorlamField" },
    { "horizontalLayout_12", "mBrenxLinkAirLabel", "mBrenxLinkAirField" },
    { "horizontalLayout_10", "mSkerrit2Label", "mSkerrit2Field" },
    { "horizontalLayout_13", "mSkerrit3Label", "mSkerrit3Field" },
    { "horizontalLayout_14", "mPolarimeterLabel", "mPolarimeterField" },
    { "horizontalLayout_15", "mUSBRQ620Label", "mUSBRQ620Field" },
};

} // namespace

namespace Ui {

// Meant to run once, on a dialog that has no layout yet, and before any member pointer is used.
void Dialog::setupUi(QDialog* dialog)
{
    // A name the caller has already given the dialog is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Dialog"));
    dialog->resize(261, 580);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    mOrvikInterfacesGroupBox = new QGroupBox(dialog);
    mOrvikInterfacesGroupBox->setObjectName(QStringLiteral("mOrvikInterfacesGroupBox"));
    // With a Maximum vertical policy the group box doesn't grow past its size hint; the expanding
    // spacer added below it takes the spare height, also when the model frame is hidden.
    mOrvikInterfacesGroupBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    mOrvikInterfacesGroupBox->setMaximumSize(16777215, 16777215);
    gridLayout = new QGridLayout(mOrvikInterfacesGroupBox);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    mTolvaneRadioButton = new QRadioButton(mOrvikInterfacesGroupBox);
    mTolvaneRadioButton->setObjectName(QStringLiteral("mTolvaneRadioButton"));
    // The three radio buttons share the group box as parent, so Qt makes them mutually exclusive
    // by default even though two of them sit in nested layouts.
    mTolvaneRadioButton->setChecked(true);
    gridLayout->addWidget(mTolvaneRadioButton, 0, 0);
    mAutoDetectCheckbox = new QCheckBox(mOrvikInterfacesGroupBox);
    mAutoDetectCheckbox->setObjectName(QStringLiteral("mAutoDetectCheckbox"));
    gridLayout->addWidget(mAutoDetectCheckbox, 1, 0);

    // Created without a parent; addLayout below hands it to the grid, while its tool button
    // already belongs to the group box.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    toolButton = new QToolButton(mOrvikInterfacesGroupBox);
    toolButton->setObjectName(QStringLiteral("toolButton"));
    toolButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    toolButton->setMaximumHeight(18);
    toolButton->setIconSize(QSize(8, 8));
    toolButton->setCheckable(true);
    toolButton->setChecked(false);
    toolButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolButton->setAutoRaise(true);
    toolButton->setArrowType(Qt::NoArrow);
    horizontalLayout->addWidget(toolButton);
    horizontalLayout->addItem(new QSpacerItem(13, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout, 2, 0);

    mHardwareSelectionFrame = new QFrame(mOrvikInterfacesGroupBox);
    mHardwareSelectionFrame->setObjectName(QStringLiteral("mHardwareSelectionFrame"));
    mHardwareSelectionFrame->setEnabled(true);
    mHardwareSelectionFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    mHardwareSelectionFrame->setMinimumSize(100, 230);
    mHardwareSelectionFrame->setMaximumSize(16777215, 16777215);
    verticalLayout_2 = new QVBoxLayout(mHardwareSelectionFrame);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // Each row is a check box, an expanding spacer and a narrow field, so the spacer pushes the
    // fields to the right edge, where they line up.
    for (int row = 0; row < ModelRows; ++row) {
        auto* line = new QHBoxLayout();
        line->setObjectName(QLatin1String(FormModelRows[row].mLayout));
        mModelBoxes[row] = new QCheckBox(mHardwareSelectionFrame);
        mModelBoxes[row]->setObjectName(QLatin1String(FormModelRows[row].mBox));
        line->addWidget(mModelBoxes[row]);
        // Row 2 gets a 20 by 13 spacer and the others 40 by 20. The width is only a hint because
        // the spacer expands, but the height is a minimum for the line.
        const bool fennet = row == 2;
        line->addItem(new QSpacerItem(
            fennet ? 20 : 40, fennet ? 13 : 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        mModelFields[row] = new QLineEdit(mHardwareSelectionFrame);
        mModelFields[row]->setObjectName(QLatin1String(FormModelRows[row].mField));
        mModelFields[row]->setMaximumWidth(25);
        if (row == 0)
            mModelFields[row]->setMaximumHeight(20);
        line->addWidget(mModelFields[row]);
        verticalLayout_2->addLayout(line);
    }
    gridLayout->addWidget(mHardwareSelectionFrame, 3, 0);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    mHL300RadioButton = new QRadioButton(mOrvikInterfacesGroupBox);
    mHL300RadioButton->setObjectName(QStringLiteral("mHL300RadioButton"));
    horizontalLayout_2->addWidget(mHL300RadioButton);
    horizontalLayout_2->addItem(new QSpacerItem(78, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Grid row 4 stays empty: the model frame is in row 3 and the two older interfaces follow in
    // rows 5 and 6.
    gridLayout->addLayout(horizontalLayout_2, 5, 0);
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    mHL450RadioButton = new QRadioButton(mOrvikInterfacesGroupBox);
    mHL450RadioButton->setObjectName(QStringLiteral("mHL450RadioButton"));
    horizontalLayout_3->addWidget(mHL450RadioButton);
    horizontalLayout_3->addItem(new QSpacerItem(68, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout_3, 6, 0);

    verticalLayout->addWidget(mOrvikInterfacesGroupBox);
    verticalLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    verticalLayout->addWidget(buttonBox);

    // toggled fires only on a change, so this connection doesn't set the frame's visibility at the
    // start.
    QObject::connect(toolButton, &QToolButton::toggled, mHardwareSelectionFrame, &QFrame::setVisible);
    // Looks up child objects by name for slots of the form on_name_signal, so it has to come after
    // the children are created and named.
    QMetaObject::connectSlotsByName(dialog);
}

} // namespace Ui
