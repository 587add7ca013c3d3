/*
 * Lays out a warning icon beside a wrapped message, above an OK button, in a dialog that can be
 * reused. The constructor fixes the layout; SetTitleAndText later swaps only the window title and
 * the label's text, so one instance can carry a series of warnings. The label holds the class's
 * only copy of the message, which GetText reads back.
 */
#include "CrossPlatform/app/VelmarinModelessWarningDialog.h"

#include "CrossPlatform/app/ApplicationTextIds.h"
#include "CrossPlatform/app/InformationDialogFlags.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "framework/core/language/ZResourceManager.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const QString WarningIconName = QStringLiteral("general_warning.ico");
constexpr int WarningIconSize = 64;
}

VelmarinModelessWarningDialog::VelmarinModelessWarningDialog(
    const QString& title, const QString& message, QWidget* parent)
    : QDialog(parent)
{
    SetInformationDialogFlags(*this);
    setWindowTitle(title);
    // This holds for show only: exec would block the caller whatever is set here.
    setModal(false);

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);

    auto* messageRow = new QHBoxLayout;
    messageRow->setSpacing(2);
    messageRow->setContentsMargins(8, 8, 8, 8);
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(ZImageIcon::Load(WarningIconName)
                             .pixmap(WarningIconSize, WarningIconSize, QIcon::Normal, QIcon::Off));
    iconLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A pixmap smaller than the 64 asked for sits in the middle of the label's share of the row.
    iconLabel->setAlignment(Qt::AlignCenter);
    messageRow->addWidget(iconLabel);
    // Hardware warnings name devices: shown as they are, never as markup.
    mMessageLabel = new QLabel(message, this);
    // The format stays with the label, so texts set later are plain too: "<b>" in a device name
    // shows as those three characters.
    mMessageLabel->setTextFormat(Qt::PlainText);
    mMessageLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mMessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Without wrapping, a long message would widen the dialog instead of adding lines.
    mMessageLabel->setWordWrap(true);
    messageRow->addWidget(mMessageLabel);
    mainLayout->addLayout(messageRow);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(2);
    buttonRow->setContentsMargins(8, 8, 8, 8);
    // The stretching spacer takes the spare width and pushes the OK button to the end of the row.
    buttonRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* okButton = new QPushButton(ZResourceManager::GetString(DialogOkText), this);
    okButton->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    okButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    buttonRow->addWidget(okButton);
    mainLayout->addLayout(buttonRow);
}

VelmarinModelessWarningDialog::~VelmarinModelessWarningDialog() = default;

void VelmarinModelessWarningDialog::SetTitleAndText(const QString& title, const QString& message)
{
    // Only the contents change: a hidden dialog stays hidden until the caller shows it.
    setWindowTitle(title);
    mMessageLabel->setText(message);
}

QString VelmarinModelessWarningDialog::GetText() const
{
    return mMessageLabel->text();
}
