/*
 * Builds a one-row bar of title, stretch, pin and close button, and keeps the pin and the dock's
 * floating state in step both ways. A click on the pin goes to SlotJournalPinned, which floats or
 * docks the journal's dock; the dock's topLevelChanged comes back through SlotTopLevelChanged and
 * sets the pin. The close button only raises JournalHidden. SetJournal must be called before the
 * pin can move a dock, since the click looks the dock up through the journal.
 */
#include "CrossPlatform/journal/VNJournalTitleBar.h"

#include "CrossPlatform/journal/VNJournal.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

namespace {

constexpr int JournalTitleTextId = 19000;

} // namespace

VNJournalTitleBar::VNJournalTitleBar(QDockWidget* dock, QWidget* parent)
    : QFrame(parent)
    , mDock(dock)
{
    setObjectName(QStringLiteral("VNJournalTitleBar"));
    // The light title needs the dark ground of the journal's column under any theme.
    setStyleSheet(QStringLiteral("QFrame#VNJournalTitleBar { background-color: rgb(77,77,77); }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    mTitle = new QLabel(ZResourceManager::GetString(JournalTitleTextId), this);
    mTitle->setObjectName(QStringLiteral("JournalTitleLabel"));
    mTitle->setStyleSheet(QStringLiteral("color: rgb(250,250,250);"));
    layout->addWidget(mTitle);
    layout->addStretch();

    mPinButton = AddButton("JournalPinButton", "general_Pin.ico");
    mPinButton->setCheckable(true);
    mPinButton->setChecked(true);
    // Connected to clicked, which setChecked does not raise, so a pin set by SetPinned or
    // SlotTopLevelChanged does not move the dock again.
    connect(mPinButton, &QToolButton::clicked, this, &VNJournalTitleBar::SlotJournalPinned);
    mCloseButton = AddButton("JournalCloseButton", "general_CloseToolBar.ico");
    connect(mCloseButton, &QToolButton::clicked, this, &VNJournalTitleBar::JournalHidden);
    if (mDock)
        connect(mDock, &QDockWidget::topLevelChanged, this, &VNJournalTitleBar::SlotTopLevelChanged);
}

QToolButton* VNJournalTitleBar::AddButton(const char* objectName, const char* imageFile)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(QIcon(ZResourceManager::GetImagePath(QString::fromLatin1(imageFile))));
    // layout() is the row made in the constructor, so the buttons stand after the stretch in the
    // order they are added.
    layout()->addWidget(button);
    return button;
}

void VNJournalTitleBar::SetPinned(bool pinned)
{
    mPinButton->setChecked(pinned);
}

void VNJournalTitleBar::SlotTopLevelChanged(bool topLevel)
{
    // The pin follows the dock, however it came to float or dock.
    const bool docked = mDock ? !mDock->isFloating() : !topLevel;
    if (mPinButton->isChecked() != docked)
        mPinButton->setChecked(docked);
}

void VNJournalTitleBar::SlotJournalPinned(bool pinned)
{
    QDockWidget* dock = mJournal ? mJournal->GetDockWidget() : nullptr;
    if (dock)
        dock->setFloating(!pinned);
}
