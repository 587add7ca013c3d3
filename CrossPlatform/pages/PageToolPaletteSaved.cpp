/*
 * Describes the palette's properties to the property system, switches its pinned state with an
 * undo step, and writes and reads its layout as XML. Save writes one child element per button,
 * named after the button, and Load finds it again by that name. Load sets up the button checks
 * while the state machine is idle, then lets the machine open the tools from those checks. Pinning
 * is split in two: SetPinnedToolPalette applies a value, SlotToolPalettePinned also records it.
 */
#include "CrossPlatform/pages/PageToolPalette.h"

#include "CrossPlatform/outputs/SignalGeneratorTool.h"
#include "CrossPlatform/pages/CurveFitEditorTool.h"
#include "CrossPlatform/properties/MetaObjectCommand.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QAbstractButton>
#include <QDomDocument>
#include <QDomElement>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QScreen>
#include <QStateMachine>

// Category and facing are set first for all names, so a branch only overrides what differs:
// VerticalToolPalette ends with facing 0, the other two keep 5. An unknown name still yields XML,
// without display texts.
QString PageToolPalette::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetCategory(ZResourceManager::GetString(11018));
    data.SetFacing(5);
    if (propertyName == QLatin1String("VerticalToolPalette")) {
        data.SetDisplayName(ZResourceManager::GetString(10920));
        data.SetToolTip(ZResourceManager::GetString(10921));
        data.SetWhatsThis(ZResourceManager::GetString(10922));
        data.SetFacing(0);
    } else if (propertyName == QLatin1String("MultiToolSelect")) {
        data.SetDisplayName(ZResourceManager::GetString(10923));
        data.SetToolTip(ZResourceManager::GetString(10924));
        data.SetWhatsThis(ZResourceManager::GetString(10925));
    } else if (propertyName == QLatin1String("PinnedToolPalette")) {
        data.SetDisplayName(ZResourceManager::GetString(10745));
        data.SetToolTip(ZResourceManager::GetString(10746));
        data.SetWhatsThis(ZResourceManager::GetString(10747));
    }
    return data.ToXml();
}

// Applies the value without an undo step, which is why Load can use it. It emits the signal even
// if the value is unchanged; TogglePinnedIfDifferent does the comparing.
void PageToolPalette::SetPinnedToolPalette(bool pinned)
{
    mPinned = pinned;
    if (mPinButton)
        mPinButton->setChecked(pinned);
    emit SignalToolPalettePinned(pinned);
    updateGeometry();
}

void PageToolPalette::SlotToolPalettePinned()
{
    const bool pinned = !mPinned;
    const int property = metaObject()->indexOfProperty("PinnedToolPalette");
    auto* command = new MetaObjectCommand;
    command->setText(ZResourceManager::GetString(10745));
    // Takes the new value, then the old one, so it must run before SetPinnedToolPalette overwrites
    // mPinned. Pinning a loose palette records true and false.
    command->AddChange(this, property, pinned, mPinned);
    SetPinnedToolPalette(pinned);
    // Without a stack nothing else holds the command, so it is deleted here; the pin change stands
    // but cannot be undone.
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->Push(command);
    else
        delete command;
}

void PageToolPalette::TogglePinnedIfDifferent(bool pinned)
{
    if (pinned != mPinned)
        SlotToolPalettePinned();
}

void PageToolPalette::Save(QDomElement& element)
{
    ConfigurableToolBar::Save(element);
    XmlWriteBoolAttribute(element, QStringLiteral("MultiSelect"), mMultiToolSelect);
    XmlWriteBoolAttribute(element, QStringLiteral("Vertical"), mVertical);
    // Stored as the opposite of mPinned; Load negates it again, so both places must change
    // together.
    XmlWriteBoolAttribute(element, QStringLiteral("Raised"), !mPinned);
    XmlWriteIntAttribute(element, QStringLiteral("Size"), mToolAreaWidth);
    XmlWriteIntAttribute(element, QStringLiteral("Index"), mCurrentTool);
    QDomDocument document = element.ownerDocument();
    for (int position = 0; position < mButtons.size(); ++position) {
        QAbstractButton* button = mButtons.at(position);
        // The object name is the key that Load searches by. Renaming a button's object makes its
        // state in existing files unreachable.
        QDomElement child = document.createElement(button->objectName());
        // isHidden tells the button's own setting. isVisible would be false for each button while
        // the palette itself is hidden.
        XmlWriteBoolAttribute(child, QStringLiteral("Visible"), !button->isHidden());
        XmlWriteBoolAttribute(child, QStringLiteral("Open"), button->isChecked());
        XmlWriteBoolAttribute(
            child, QStringLiteral("VisibilityChangedByUser"), IsVisibilityChangedByUser(position));
        // The signal generator has its own branch for when its position yields no ISavable. The
        // extra null test matters because an empty position and an unset generator would compare
        // equal.
        if (ISavable* tool = SavableToolAt(position))
            tool->Save(child);
        else if (GetToolAt(position) == mSignalGenerator && mSignalGenerator)
            mSignalGenerator->Save(child);
        element.appendChild(child);
    }
}

void PageToolPalette::Load(QDomElement& element)
{
    // The loaded checks reach a machine that has not started, whose first state applies them.
    ReplaceStateMachine(false);
    ConfigurableToolBar::Load(element);
    const int column = mButtonColumnSize.width();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 16384;
    int size = mToolAreaWidth;
    // With a column of 40 and a screen of 1920, the width is held between 40 and 1880. The inner
    // qMax keeps the upper bound from falling below the lower one on a very narrow screen.
    if (XmlReadIntAttribute(element, QStringLiteral("Size"), size))
        mToolAreaWidth = qBound(column, size, qMax(column, screenWidth - column));
    int index = mCurrentTool;
    // -1 means no current tool. With five buttons the valid positions are 0 to 4, so a stored 5
    // becomes -1.
    if (XmlReadIntAttribute(element, QStringLiteral("Index"), index))
        mCurrentTool = index >= -1 && index < mButtons.size() ? index : -1;

    const IWorkspace* workspace = GetCurrentWorkspace();
    ProgressSteps progress(mButtons.size());
    BeginProgressSteps(progress);
    for (int position = 0; position < mButtons.size(); ++position) {
        QAbstractButton* button = mButtons.at(position);
        QDomElement child = element.firstChildElement(button->objectName());
        // A button that the file does not mention keeps its present visibility and check.
        if (!child.isNull()) {
            bool visible = true;
            XmlReadBoolAttribute(child, QStringLiteral("Visible"), visible);
            button->setVisible(visible);
            bool changedByUser = false;
            XmlReadBoolAttribute(child, QStringLiteral("VisibilityChangedByUser"), changedByUser);
            SetVisibilityChangedByUser(position, changedByUser);
            bool open = true;
            XmlReadBoolAttribute(child, QStringLiteral("Open"), open);
            // The curve-fit editor opens on a fit's box, and the file keeps no fit for it: opened from
            // the file it would stand empty over the page.
            button->setChecked(open && GetToolAt(position) != mCurveFitEditor);
            if (ISavable* tool = SavableToolAt(position))
                tool->Load(child);
            else if (GetToolAt(position) == mSignalGenerator && mSignalGenerator)
                mSignalGenerator->Load(child);
        }
        AdvanceProgressStep(progress);
    }
    EndProgressSteps(progress);

    bool multi = mMultiToolSelect;
    // SetMultiToolSelect builds the machine anew and starts it if the palette is visible and no
    // experiment is loading. The else branch starts the machine from the top of this method under
    // the same conditions.
    if (XmlReadBoolAttribute(element, QStringLiteral("MultiSelect"), multi))
        SetMultiToolSelect(multi);
    else if (isVisible() && !(workspace && workspace->IsLoadingExperiment()))
        StartStateMachine();
    bool raised = !mPinned;
    if (XmlReadBoolAttribute(element, QStringLiteral("Raised"), raised))
        SetPinnedToolPalette(!raised);
}
