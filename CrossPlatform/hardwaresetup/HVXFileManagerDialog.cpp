#include "CrossPlatform/hardwaresetup/HVXFileManagerDialog.h"

#include "hardware/manager/IInterface.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

HVXFileManagerDialog::HVXFileManagerDialog(QWidget* parent, Korvel::IInterface* iface)
    : QDialog(parent)
    , mInterface(iface)
{
    setObjectName(QStringLiteral("HVXFileManagerDialog"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (iface)
        setWindowTitle(iface->GetName());
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

HVXFileManagerDialog::~HVXFileManagerDialog() = default;
