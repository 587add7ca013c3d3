/*
 * Builds a dialog from one scrollable text browser and an OK button. The constructor makes the
 * browser, so a page can be set at any time afterwards, through LoadHtmlFile or by a derived class
 * that writes to the browser itself. Clicked links go out through OnAnchorClicked and leave the
 * page in place.
 */
#include "CrossPlatform/app/VelmarinHtmlViewerDialog.h"

#include "CrossPlatform/app/ApplicationTextIds.h"
#include "CrossPlatform/app/InformationDialogFlags.h"
#include "CrossPlatform/app/ReadTextFile.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

VelmarinHtmlViewerDialog::VelmarinHtmlViewerDialog(const QString& title, QWidget* parent)
    : QDialog(parent)
{
    SetInformationDialogFlags(*this);
    setObjectName(QStringLiteral("OpenSourceLicenseDialog"));
    setWindowTitle(title);

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);

    mScrollArea = new QScrollArea(this);
    mScrollArea->setObjectName(QStringLiteral("OpenSourceLicenseFrame"));
    // The browser follows the size of the scroll area; otherwise it would keep its own size when
    // the dialog is resized.
    mScrollArea->setWidgetResizable(true);
    mScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mScrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mScrollArea->setMinimumHeight(90);

    mBrowser = new QTextBrowser;
    mBrowser->setObjectName(QStringLiteral("OpenSourceLicenseLabel"));
    mBrowser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // With both off, a click only emits anchorClicked. A browser that opened links itself would
    // replace the page with the target.
    mBrowser->setOpenLinks(false);
    mBrowser->setOpenExternalLinks(false);
    connect(mBrowser, &QTextBrowser::anchorClicked, this, &VelmarinHtmlViewerDialog::OnAnchorClicked);
    // The browser is made without a parent; setWidget hands it to the scroll area, which deletes
    // it along with the dialog.
    mScrollArea->setWidget(mBrowser);
    mainLayout->addWidget(mScrollArea);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(2);
    buttonRow->setContentsMargins(2, 2, 2, 2);
    buttonRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* okButton = new QPushButton(ZResourceManager::GetString(DialogOkText), this);
    okButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    okButton->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    buttonRow->addWidget(okButton);
    mainLayout->addLayout(buttonRow);
}

VelmarinHtmlViewerDialog::~VelmarinHtmlViewerDialog() = default;

void VelmarinHtmlViewerDialog::LoadHtmlFile(const QString& path)
{
    // setText guesses the format: a text without recognisable tags is shown as plain text.
    mBrowser->setText(ReadTextFile(path));
}

void VelmarinHtmlViewerDialog::OnAnchorClicked(const QUrl& link)
{
    // A link the desktop cannot open is ignored.
    QDesktopServices::openUrl(link);
}
