/*
 * Gives a palette its title bar and its closed state, and saves and restores what is shown.
 * SetupTitleBar looks up the label and buttons by object name, so the form must exist by then; a
 * part not found stays null and the other methods pass over it. Closing and item changes run
 * either directly or as an undo command, while Load sets the state directly.
 */
#include "CrossPlatform/pages/ConfigurableToolBar.h"
#include "CrossPlatform/pages/CloseConfigurableToolBar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QAction>
#include <QDomElement>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

ConfigurableToolBar::ConfigurableToolBar(QWidget* parent)
    : ConfigurableFrame(parent)
{
}

ConfigurableToolBar::~ConfigurableToolBar() = default;

void ConfigurableToolBar::AddPlainTitleFrame()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("TitleFrameLabel"));
    layout->addWidget(label);
    // These object names are what SetupTitleBar searches for.
    for (const QString& name : { QStringLiteral("VisibilityButton"), QStringLiteral("CloseButton") }) {
        auto* button = new ZToolButton(this);
        button->setObjectName(name);
        layout->addWidget(button, 0, Qt::AlignTop | Qt::AlignRight);
    }
}

void ConfigurableToolBar::SetupTitleBar()
{
    const QIcon closeIcon = ZImageIcon::Load(QStringLiteral("general_CloseToolBar.ico"));
    mTitleLabel = findChild<QLabel*>(QStringLiteral("TitleFrameLabel"));
    mCloseButton = findChild<QToolButton*>(QStringLiteral("CloseButton"));
    if (mCloseButton) {
        mCloseButton->setArrowType(Qt::NoArrow);
        mCloseButton->setIcon(closeIcon);
        mCloseButton->setIconSize(QSize(10, 10));
        mCloseButton->setAutoRaise(true);
        mCloseButton->setToolTip(ZResourceManager::GetString(10072));
        if (IsRunMode())
            mCloseButton->hide();
    }
    // Must be set before CreateVisibilityMenu, which attaches the menu to this button.
    mVisibilityButton = findChild<QToolButton*>(QStringLiteral("VisibilityButton"));
    CreateVisibilityMenu();
}

void ConfigurableToolBar::SetClosed(bool closed, bool undoable)
{
    mClosed = closed;
    if (undoable) {
        // The command sets the flag, emits the signal and changes the visibility itself; going on
        // below would notify the listeners twice.
        ZUndoStack::Instance()->Push(new CloseConfigurableToolBar(this, closed));
        return;
    }
    emit SignalClosedStatusChanged(closed);
    setVisible(!closed);
}

void ConfigurableToolBar::SetButtonsEnabled(bool enabled)
{
    for (QToolButton* button : { mCloseButton, mVisibilityButton }) {
        if (button)
            button->setEnabled(enabled);
    }
}

void ConfigurableToolBar::SetLocked(bool locked)
{
    // Run mode keeps them hidden whatever the lock.
    const bool shown = !locked && !IsRunMode();
    for (QToolButton* button : { mCloseButton, mVisibilityButton }) {
        if (button)
            button->setVisible(shown);
    }
}

void ConfigurableToolBar::Save(QDomElement& element)
{
    if (mVisibilityButton)
        XmlWriteBoolAttribute(
            element, QStringLiteral("VisibilityConfigurable"), !mVisibilityButton->isHidden());
    if (mCloseButton)
        XmlWriteBoolAttribute(element, QStringLiteral("Closable"), !mCloseButton->isHidden());
    // isHidden is the palette's own state, so a palette on a page that is itself hidden is still
    // saved as visible.
    XmlWriteBoolAttribute(element, QStringLiteral("Visible"), !isHidden());
}

// Each value starts as true before it is read. The buttons are only ever hidden here, so a true
// value does not bring back a button that run mode has hidden.
void ConfigurableToolBar::Load(QDomElement& element)
{
    bool configurable = true;
    XmlReadBoolAttribute(element, QStringLiteral("VisibilityConfigurable"), configurable);
    if (mVisibilityButton && !configurable)
        mVisibilityButton->hide();
    bool closable = true;
    XmlReadBoolAttribute(element, QStringLiteral("Closable"), closable);
    if (mCloseButton && !closable)
        mCloseButton->hide();
    bool visible = true;
    XmlReadBoolAttribute(element, QStringLiteral("Visible"), visible);
    setVisible(visible);
    // Keeps the closed flag in step with the visibility without emitting the signal.
    mClosed = !visible;
}

// The undoable way leaves the search and the result to ApplyVisibility, with actions included. The
// direct way sets each entry at once; unnamed ones are skipped unless exclusive.
bool ConfigurableToolBar::SetVisibleItems(const QStringList& names, bool exclusive, bool undoable)
{
    if (undoable)
        return ApplyVisibility(names, exclusive, true, true);
    bool changed = false;
    for (int i = 0; i < GetConfigurableObjectCount(); ++i) {
        QObject* object = GetConfigurableObject(i);
        const bool named = names.contains(object->objectName());
        if (!named && !exclusive)
            continue;
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            // Hidden and named, or shown and unnamed, means a change. An earlier change is kept,
            // and the entry is set in either case.
            changed = changed || widget->isHidden() == named;
            widget->setVisible(named);
        } else if (auto* action = qobject_cast<QAction*>(object)) {
            changed = changed || action->isVisible() != named;
            action->setVisible(named);
        }
    }
    return changed;
}
