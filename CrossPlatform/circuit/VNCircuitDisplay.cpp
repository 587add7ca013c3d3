/*
 * Builds the circuit widget from a tool palette and a diagram viewport, and holds the settings of
 * the display as a whole: component style, animation style, palette visibility and play state.
 * GetComponentStyle settles which component style applies; a stored 0 means that none has been
 * chosen. Changes are kept in this object first and then passed to the palette or the diagram,
 * which asks back for the animation style. Save writes the four settings beside the diagram's
 * data, and Load hands the diagram its component style before reading its items. Deleting items
 * and toggling playback go through the undo stack.
 */
#include "CrossPlatform/circuit/VNCircuitDisplay.h"

#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/DisplayGraphicsItem.h"
#include "CrossPlatform/circuit/GraphicsComponent.h"
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "CrossPlatform/circuit/UndoComponentItemGroupDelete.h"
#include "CrossPlatform/circuit/UndoSetCircuitAnimationState.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "CrossPlatform/circuit/VNCircuitDiagramViewport.h"
#include "CrossPlatform/circuit/VNCircuitToolPalette.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QGraphicsLayout>
#include <QGraphicsLinearLayout>
#include <QGraphicsSceneDragDropEvent>
#include <QKeyEvent>

namespace {

// Save writes this name and the attribute names below into the document and Load looks them up, so
// changing one would leave values in existing documents unread.
const QString DisplayElementName = QStringLiteral("VNCircuitDisplay");
const QString DisplayAnimationStyleName = QStringLiteral("CircuitAnimationStyle");
const QString DisplayComponentStyleName = QStringLiteral("CircuitComponentStyle");
const QString DisplayShowPaletteName = QStringLiteral("CircuitShowPalette");
const QString DisplayPlayAnimationName = QStringLiteral("CircuitPlayAnimation");
// A key in the application's settings, separate from the document attribute with the same text.
const QString ComponentStyleSetting = QStringLiteral("CircuitComponentStyle");
// The animation styles the list offers: moving dots and direction marks.
constexpr int AnimationStyleCount = 2;

} // namespace

// The display is made without a parent item, so it is up to the caller to place it and take charge
// of it.
QObject* VNCircuitDisplay::Create()
{
    return new VNCircuitDisplay(nullptr);
}

int VNCircuitDisplay::StyleForCountry(QLocale::Country country)
{
    return country == QLocale::UnitedStates ? 1 : 2;
}

VNCircuitDisplay::VNCircuitDisplay(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    if (!SimulatorRegistry::Exists())
        SimulatorRegistry::Create();
    // The diagram creates components through the library from the first moment.
    CircuitComponentLibrary::Instance().RegisterComponents();
    // Settled once here, so that the palette and the diagram start with the same style.
    const int style = GetComponentStyle();
    auto* layout = new QGraphicsLinearLayout(Qt::Horizontal);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(2);
    mPalette = new VNCircuitToolPalette(style, this);
    mPalette->SetDisplay(this);
    mViewport = new VNCircuitDiagramViewport(this, this);
    // The diagram comes from the viewport, so the viewport has to exist before mDiagram can be
    // used.
    mDiagram = mViewport->GetDiagram();
    mDiagram->SetComponentStyle(style);
    connect(this, &VNCircuitDisplay::NotifyZoomInCircuitDiagram, mViewport,
        &VNCircuitDiagramViewport::SlotZoomIn);
    connect(this, &VNCircuitDisplay::NotifyZoomOutCircuitDiagram, mViewport,
        &VNCircuitDiagramViewport::SlotZoomOut);
    connect(
        this, &VNCircuitDisplay::NotifyToggleFlowAnimation, this, &VNCircuitDisplay::SlotToggleFlowAnimation);
    // Queued, so the slot runs after control returns to the event loop and reports the play state
    // as it is then, not as it was when the signal was sent.
    connect(this, &VNCircuitDisplay::NeedToSwitchGrouping, this, &VNCircuitDisplay::SlotNeedToSwitchGrouping,
        Qt::QueuedConnection);
    layout->addItem(mPalette);
    layout->addItem(mViewport);
    // Only the viewport has a stretch factor, so it takes up the spare width.
    layout->setStretchFactor(mViewport, 1);
    setLayout(layout);
    setObjectName(DisplayElementName);
    setFocusPolicy(Qt::ClickFocus);
    FillStyleLists();
}

VNCircuitDisplay::~VNCircuitDisplay() = default;

// Reaches the meters that are in the diagram at the time of the call; other components are not
// told.
void VNCircuitDisplay::SetPageId(const QUuid& pageId)
{
    mPageId = pageId;
    if (!mDiagram)
        return;
    for (GraphicsComponent* item : mDiagram->GetAllItems()) {
        if (auto* meter = dynamic_cast<DisplayGraphicsItem*>(item))
            meter->SetPageId(pageId);
    }
}

// Asks in order of precedence: the style chosen for this display, the one fixed while loading, the
// application setting, and last the system's country. The result is meant to be 1 or 2, while 0 in
// either member means undecided.
int VNCircuitDisplay::GetComponentStyle()
{
    if (mComponentStyle != 0)
        return mComponentStyle;
    if (mLoadingStyle != 0)
        return mLoadingStyle;
    const ZSettings settings;
    if (settings.contains(ComponentStyleSetting))
        return settings.ReadInt(ComponentStyleSetting, 0) != 0 ? 2 : 1;
    return StyleForCountry(QLocale::system().country());
}

double VNCircuitDisplay::GetZoomFactor()
{
    return mViewport ? mViewport->GetZoomFactor() : 1.0;
}

void VNCircuitDisplay::FillStyleLists()
{
    // The names are added once. Load calls this method again, and without the check the entries
    // would double.
    if (mAnimationStyleList.GetNames().isEmpty()) {
        mAnimationStyleList.Append(ZResourceManager::GetString(13408), true);
        mAnimationStyleList.Append(ZResourceManager::GetString(13409), true);
    }
    mAnimationStyleList.SetIndex(mAnimationStyle);
    if (mComponentStyleList.GetNames().isEmpty()) {
        mComponentStyleList.Append(ZResourceManager::GetString(13405), true);
        mComponentStyleList.Append(ZResourceManager::GetString(13406), true);
    }
    // List index and style differ by one: style 1 is index 0 and style 2 is index 1.
    // SetComponentStyleList converts the other way.
    mComponentStyleList.SetIndex(GetComponentStyle() == 2 ? 1 : 0);
}

void VNCircuitDisplay::ApplyComponentStyle(int style)
{
    mPalette->SetComponentStyle(style);
    mDiagram->SetComponentStyle(style);
}

void VNCircuitDisplay::SetComponentStyleList(const ZListType& value)
{
    mComponentStyleList = value;
    // From here on the member is not 0, so this choice outranks the application setting and the
    // country.
    mComponentStyle = value.GetIndex() != 0 ? 2 : 1;
    ApplyComponentStyle(mComponentStyle);
}

void VNCircuitDisplay::SetAnimationStyleList(const ZListType& value)
{
    mAnimationStyleList = value;
    // Must be stored before Simulate, since the diagram gets the animation style from this
    // display.
    mAnimationStyle = value.GetIndex();
    mDiagram->Simulate();
}

void VNCircuitDisplay::SetPaletteShown(bool shown)
{
    if (shown == mShowPalette)
        return;
    mShowPalette = shown;
    // The viewport grows or shrinks on its left; the circuit keeps its place in the page.
    const QPointF before = mDiagram->mapToScene(QPointF());
    mPalette->setVisible(shown);
    // Without this the layout would be redone later, and the position measured below would still
    // be the old one.
    if (QGraphicsLayout* own = layout())
        own->activate();
    const QPointF after = mDiagram->mapToScene(QPointF());
    QGraphicsWidget* content = mViewport->GetContent();
    // Moves the diagram back by the distance the layout shifted it. If its origin went from scene
    // x 300 to 200, it is moved by 100 to the right. Both points are mapped into the content
    // first, because the move is made in the content's coordinates.
    mViewport->MoveDiagramBy(content->mapFromScene(before) - content->mapFromScene(after));
}

void VNCircuitDisplay::SetPlayAnimation(bool play)
{
    mPlayAnimation = play;
    // The diagram stores the opposite sense, paused rather than playing.
    mDiagram->SetAnimationPaused(!play);
    emit NeedToSwitchGrouping();
}

void VNCircuitDisplay::SlotToggleFlowAnimation()
{
    // The command is given the state to reach, not a request to toggle. mPlayAnimation is not
    // changed here directly.
    ZUndoStack::PushOrRun(new UndoSetCircuitAnimationState(this, !mPlayAnimation));
}

void VNCircuitDisplay::SlotNeedToSwitchGrouping()
{
    emit SwitchGrouping(mPlayAnimation ? 1 : 0);
}

// Describes one property as XML. ComponentStyle is handled apart because it has a category and a
// help text but no icon; a name that matches nothing returns the description with its defaults.
QString VNCircuitDisplay::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetToolBarSeparatorBefore(false);
    struct Row
    {
        const char* mName;
        int mText;
        const char* mIcon;
        int mGroup;
    };
    static const Row rows[] = {
        { "AnimationStyle", 13407, "AnimationFlowDirection.svg", -1 },
        { "ShowCircuitToolPalette", 13410, "ShowHideCircuitPalette.svg", -1 },
        { "ZoomInCircuitDiagram", 42008, "ZoomInCircuit.svg", -1 },
        { "ZoomOutCircuitDiagram", 42009, "ZoomOutCircuit.svg", -1 },
        { "PlayFlowAnimation", 13412, "control_PlayOn.ico", 0 },
        { "StopFlowAnimation", 13411, "control_Stop.ico", 1 },
    };
    if (propertyName == QLatin1String("ComponentStyle")) {
        data.SetDisplayName(ZResourceManager::GetString(13403));
        data.SetToolTip(ZResourceManager::GetString(13403));
        data.SetWhatsThis(ZResourceManager::GetString(13404));
        data.SetCategory(ZResourceManager::GetString(13402));
        data.SetVisible(true);
        data.SetEnabled(true);
        data.SetFacing(1);
        return data.ToXml();
    }
    for (const Row& row : rows) {
        if (propertyName != QLatin1String(row.mName))
            continue;
        data.SetDisplayName(ZResourceManager::GetString(row.mText));
        data.SetToolTip(ZResourceManager::GetString(row.mText));
        data.SetVisible(true);
        data.SetEnabled(true);
        data.SetFacing(2);
        data.SetIcon(QString::fromLatin1(row.mIcon));
        // A group of -1 means none, while 0 is a real group, hence the comparison with >= 0.
        // SwitchGrouping sends 1 during playback, the number in the StopFlowAnimation row, and 0
        // otherwise.
        if (row.mGroup >= 0)
            data.SetPropertyGroupID(row.mGroup);
        break;
    }
    return data.ToXml();
}

void VNCircuitDisplay::Save(QDomElement& element)
{
    QDomDocument document = element.ownerDocument();
    QDomElement own = document.createElement(DisplayElementName);
    if (own.isNull()) {
        qWarning().noquote() << "VNCircuitDisplay::Save: no element could be made; nothing written";
        return;
    }
    mDiagram->Save(own);
    // The attributes can still be written after this, because a QDomElement is a handle to the
    // shared node, not a copy of it.
    element.appendChild(own);
    XmlWriteIntAttribute(own, DisplayAnimationStyleName, mAnimationStyle);
    // Written as stored, so an undecided 0 stays undecided after loading instead of being fixed to
    // the style in use at the time of saving.
    XmlWriteIntAttribute(own, DisplayComponentStyleName, mComponentStyle);
    XmlWriteBoolAttribute(own, DisplayShowPaletteName, mShowPalette);
    XmlWriteBoolAttribute(own, DisplayPlayAnimationName, mPlayAnimation);
}

void VNCircuitDisplay::Load(QDomElement& given)
{
    // The page hands over the element it gave Save, which holds the display's own element.
    QDomElement element = given.firstChildElement(DisplayElementName);
    if (element.isNull())
        element = given;
    int componentStyle = 0;
    if (XmlReadIntAttribute(element, DisplayComponentStyleName, componentStyle)) {
        if (componentStyle >= 0 && componentStyle <= 2)
            mComponentStyle = componentStyle;
        else
            qWarning().noquote() << "VNCircuitDisplay::Load: component style" << componentStyle
                                 << "is none of 0, 1, 2; kept" << mComponentStyle;
    }
    const int style = GetComponentStyle();
    ApplyComponentStyle(style);
    // Holds the style steady while the diagram reads its items. GetComponentStyle then answers
    // without opening the settings, even when the document's own style is 0; resetting it to 0
    // afterwards ends that.
    mLoadingStyle = style;
    mDiagram->Load(element);
    mLoadingStyle = 0;
    int animationStyle = 0;
    if (XmlReadIntAttribute(element, DisplayAnimationStyleName, animationStyle)) {
        // The value is used as a list index, so one outside the list is reported and the current
        // style kept.
        if (animationStyle >= 0 && animationStyle < AnimationStyleCount)
            mAnimationStyle = animationStyle;
        else
            qWarning().noquote() << "VNCircuitDisplay::Load: animation style" << animationStyle
                                 << "is unknown; kept" << mAnimationStyle;
    }
    bool showPalette = mShowPalette;
    if (XmlReadBoolAttribute(element, DisplayShowPaletteName, showPalette))
        SetPaletteShown(showPalette);
    bool play = mPlayAnimation;
    // Acts only on a real change, and sends SwitchGrouping at once rather than through the queued
    // slot.
    if (XmlReadBoolAttribute(element, DisplayPlayAnimationName, play) && play != mPlayAnimation) {
        mPlayAnimation = play;
        mDiagram->SetAnimationPaused(!play);
        emit UpdateProperties(true);
        emit SwitchGrouping(play ? 1 : 0);
    }
    // Runs after the attributes are read, so the simulation sees the loaded animation style. The
    // lists come next, because the members were set without going through their setters.
    mDiagram->Simulate();
    FillStyleLists();
}

// The dropped data is not looked at and the answer is false; the call just announces the current
// play state again.
bool VNCircuitDisplay::ApplyDroppedData(const QMimeData*)
{
    emit SwitchGrouping(mPlayAnimation ? 1 : 0);
    return false;
}

void VNCircuitDisplay::GetPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    objects.append({ this, true });
}

void VNCircuitDisplay::HoverLeft()
{
    for (GraphicsComponent* item : mDiagram->GetAllItems())
        item->HideFloatingButtons();
}

void VNCircuitDisplay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Delete && event->key() != Qt::Key_Backspace) {
        // An ignored key event is passed on, so other keys, and Delete with nothing selected, can
        // still be handled by a parent.
        event->ignore();
        return;
    }
    const QList<GraphicsComponent*> selected = mDiagram->GetSelectedItems();
    if (selected.isEmpty()) {
        event->ignore();
        return;
    }
    // The whole selection goes into one command, so one undo step covers it.
    ZUndoStack::PushOrRun(new UndoComponentItemGroupDelete(selected, mDiagram));
    event->accept();
}

void VNCircuitDisplay::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    // Refusing the drag here means the display itself receives no drop; the scene can offer the
    // drag to another item under the cursor.
    event->ignore();
}

void VNCircuitDisplay::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    qDebug() << "resize event scale: " << scale();
}
