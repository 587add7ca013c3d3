/*
 * Offers four interface types as radio buttons and leaves the chosen type in mTargetInterfaceType.
 * The constructor checks the first option, SelectInterface may move the check, and only accept
 * turns the checked button into a type. A preselection alone therefore leaves the result
 * untouched.
 */
#include "CrossPlatform/sensorsetup/ChooseImportInterfaceDialog.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QLabel>
#include <QRadioButton>

namespace {

constexpr int ImportTitleText = 12717;
constexpr int ImportPromptText = 12718;
// Codes understood by SelectInterface, not interface types: 2 stands for type 10 and 3 for type 9.
constexpr int PreselectHL300 = 2;
constexpr int PreselectHL450 = 3;

} // namespace

ChooseImportInterfaceDialog::ChooseImportInterfaceDialog(QWidget* parent, bool showHL300)
    : QDialog(parent)
{
    setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(ZResourceManager::GetString(ImportTitleText));
    mChooseInterfacePrompt->setText(ZResourceManager::GetString(ImportPromptText));
    const ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    mUsbRQ940Radio->setText(catalog.GetInterfaceName(RQ940Type));
    mUsbRQ620Radio->setText(catalog.GetInterfaceName(RQ620Type));
    mHL300Radio->setText(catalog.GetInterfaceName(HL300Type));
    mHL450Radio->setText(catalog.GetInterfaceName(HL450Type));
    if (!showHL300)
        mHL300Radio->hide();
    mTargetInterfaceType = RQ940Type;
    mUsbRQ940Radio->setChecked(true);
}

ChooseImportInterfaceDialog::~ChooseImportInterfaceDialog() = default;

void ChooseImportInterfaceDialog::SelectInterface(int code)
{
    if (code == PreselectHL300)
        mHL300Radio->setChecked(true);
    else if (code == PreselectHL450)
        mHL450Radio->setChecked(true);
    else
        mUsbRQ940Radio->setChecked(true);
}

// Reads the buttons before the base class closes the dialog, so the type is set when the caller's
// exec returns. With no button checked the earlier value stays.
void ChooseImportInterfaceDialog::accept()
{
    if (mUsbRQ940Radio->isChecked())
        mTargetInterfaceType = RQ940Type;
    else if (mUsbRQ620Radio->isChecked())
        mTargetInterfaceType = RQ620Type;
    else if (mHL300Radio->isChecked())
        mTargetInterfaceType = HL300Type;
    else if (mHL450Radio->isChecked())
        mTargetInterfaceType = HL450Type;
    QDialog::accept();
}
