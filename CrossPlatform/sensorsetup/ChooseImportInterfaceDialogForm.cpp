/*
 * Builds the dialog's widgets in code: a prompt, four indented radio buttons and an Ok button,
 * stacked from top to bottom. setupUi must run before any of the member pointers is used; it ends
 * by filling in the texts and joining the button box to the dialog.
 */
#include "CrossPlatform/sensorsetup/ChooseImportInterfaceDialogForm.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMetaObject>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Ui {

void chooseTargetInterfaceDialog::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("chooseTargetInterfaceDialog"));
    dialog->resize(430, 181);
    mDialogLayout = new QVBoxLayout(dialog);
    mDialogLayout->setObjectName(QStringLiteral("mDialogLayout"));
    mChooseInterfacePrompt = new QLabel(dialog);
    mChooseInterfacePrompt->setObjectName(QStringLiteral("mChooseInterfacePrompt"));
    QSizePolicy prompt(QSizePolicy::Preferred, QSizePolicy::Preferred);
    prompt.setHorizontalStretch(0);
    prompt.setVerticalStretch(0);
    prompt.setHeightForWidth(mChooseInterfacePrompt->sizePolicy().hasHeightForWidth());
    mChooseInterfacePrompt->setSizePolicy(prompt);
    mChooseInterfacePrompt->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    mChooseInterfacePrompt->setWordWrap(true);
    mDialogLayout->addWidget(mChooseInterfacePrompt);

    mControlsLayout = new QVBoxLayout();
    mControlsLayout->setObjectName(QStringLiteral("mControlsLayout"));
    // Only the left margin is set, to indent the options below the prompt; -1 leaves a side at its
    // default.
    mControlsLayout->setContentsMargins(40, -1, -1, -1);
    // The table holds the addresses of the member pointers, so the loop stores each new button in
    // its member. All four share one parent, which makes Qt keep them mutually exclusive.
    const struct
    {
        QRadioButton** mRadio;
        const char* mName;
    } radios[] = { { &mUsbRQ940Radio, "mUsbRQ940Radio" }, { &mUsbRQ620Radio, "mUsbRQ620Radio" },
        { &mHL300Radio, "mHL300Radio" }, { &mHL450Radio, "mHL450Radio" } };
    for (const auto& radio : radios) {
        *radio.mRadio = new QRadioButton(dialog);
        (*radio.mRadio)->setObjectName(QLatin1String(radio.mName));
        mControlsLayout->addWidget(*radio.mRadio);
    }
    mDialogLayout->addLayout(mControlsLayout);

    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    // With Ok alone, the user leaves without accepting by closing the window or pressing Escape.
    buttonBox->setStandardButtons(QDialogButtonBox::Ok);
    mDialogLayout->addWidget(buttonBox);

    retranslateUi(dialog);
    // QDialog::accept is virtual, so this connection reaches the override of the derived dialog,
    // which reads the radio buttons.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QMetaObject::connectSlotsByName(dialog);
}

// Placeholders only: the dialog puts the texts of the current language in at once.
void chooseTargetInterfaceDialog::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QStringLiteral("Choose Interface"));
    mChooseInterfacePrompt->setText(QStringLiteral("Choose the interface"));
    mUsbRQ940Radio->setText(QStringLiteral("RQ940"));
    mUsbRQ620Radio->setText(QStringLiteral("RQ620"));
    mHL300Radio->setText(QStringLiteral("HL300"));
    mHL450Radio->setText(QStringLiteral("HL450"));
}

} // namespace Ui
