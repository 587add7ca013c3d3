/*
 * Puts a text note on a plot: a box of editable text joined by a line to an anchor, laid over the
 * data area so that positions in the tool are axis pixels. The constructor picks the text editor,
 * styles and places the parts, subscribes to their events and, when no point was given, stays
 * hidden while the plot's aggregator looks for the nearest data. After that the property setters
 * keep member fields and push them into the box, line and anchor, so a stored choice can be
 * applied again after a hide, suspend or restore. Outline colours come either from the user or
 * from the data, and both are remembered. The destructor undoes the subscriptions, so whatever is
 * subscribed must also be removed there.
 */
#include "CrossPlatform/graphtools/VNTextAnnotation.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/SmartToolGeometry.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEditGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QtDebug>

#include <algorithm>
#include <cmath>

const char* const VNTextAnnotation::ElementName = "TextAnnotation";

namespace {

// Stricter than the test in SuspendTool and SlotRestoreTool, which leave the unit type out: two
// tokens for the same data set in different units match there but not here.
bool SameAnnotationData(const ZDataToken& a, const ZDataToken& b)
{
    return a.GetEUID() == b.GetEUID() && a.GetDataSetID() == b.GetDataSetID()
        && a.GetUnitType() == b.GetUnitType();
}

// Both states get the same alpha, so gaining or losing the focus does not change how opaque the
// part looks.
void SetAnnotationAlphas(ZSmartToolBase* part, int alpha)
{
    part->mFocusedAlpha = alpha;
    part->mNotFocusedAlpha = alpha;
}

// The editor's alignment choice, a property of its own.
const char* const RichTextAlignment = "TextAlignment";

// Having no workspace counts as not loading, so a tool made without one still shows its buttons at
// once.
bool AnnotationIsLoading()
{
    const IWorkspace* workspace = GetCurrentWorkspace();
    return workspace && workspace->IsLoadingExperiment();
}

} // namespace

// The order of the steps matters: the text item is settled before anything connects to it, the
// parts are styled and placed before their events are subscribed, and the search for data starts
// last, when the anchor has its final place.
VNTextAnnotation::VNTextAnnotation(
    QGraphicsWidget* parent, ZPlotArea* plotArea, ZGraphVisualLayerer* layerer, int slot, bool pointGiven)
    : ZTextAnnotationTool(parent, plotArea, layerer, nullptr)
    , mAttachOnCreation(!pointGiven)
{
    // The tool lives in the data area and covers it: its coordinates are the axes' pixels.
    CoverDataArea();
    // The margin counts twice in the minimum height below: a preferred text height of 20 gives a
    // box of at least 20 + 2 * 6 = 32.
    SetTextMargin(6);
    // Has to come before the connects below. They attach to the item GetTextItem returns at that
    // moment, and a later swap would leave them on the replaced one.
    UseRichTextEditor();
    ZAttachableAnnotation* annotation = GetAnnotation();
    ZSmartToolBox* box = annotation->GetBox();
    ZSmartToolBox* anchor = annotation->GetAnchor();
    if (ZTextEditGraphicsItem* text = GetTextItem()) {
        // The text item builds its own context menu; this hook lets the tool add its properties to
        // it.
        connect(text, &ZTextEditGraphicsItem::AboutToShowContextMenu, this,
            &VNTextAnnotation::AboutToShowContextMenu);
        // The inner item takes the keyboard focus, not the box, so its focus changes must be
        // followed separately for the annotation to count as focused while the user types.
        if (ZTextItemWidget* inner = text->mTextItem)
            connect(inner, &ZTextItemWidget::focused, this, &VNTextAnnotation::OnTextBoxFocusChanged);
        // The box grows with the text.
        text->SetWrapMode(QTextOption::NoWrap);
        text->SetAdjustSizeOnKey(true);
        box->setMinimumHeight(text->preferredHeight() + 2 * GetTextMargin());
    }
    SlotBoxSizeChanged();
    box->setMinimumWidth(20);
    connect(
        this, &VNTextAnnotation::SignalPropertiesTriggered, this, &VNTextAnnotation::SlotPropertiesTriggered);
    connect(this, &VNTextAnnotation::NotifyAnnotationRequestDelete, this, &ZGraphTool::SlotDeleteToolPressed);
    // Queued, so the list is inserted only once control is back in the event loop and the code
    // that emitted the signal has finished.
    connect(this, &VNTextAnnotation::SignalToInsertBulletList, this,
        &VNTextAnnotation::SlotToolInsertBulletedList, Qt::QueuedConnection);

    SetAnnotationAlphas(box, 255);
    SetBackgroundColor(mBackgroundColor);
    if (!mUseColorFromData)
        ApplyOutlineColors(mUserBorderColor, mUserBorderColor);
    box->mDrawBorder = mDrawBorder;
    SetShowLineAndAnchor(mShowLineAndAnchor);
    annotation->SetBoxFollowsAnchor(false);
    // The anchor's fill is fully transparent, which leaves the data under it visible inside the
    // border drawn below.
    SetAnnotationAlphas(anchor, 0);
    anchor->mActiveBorderColor = Qt::darkGray;
    anchor->mInactiveBorderColor = Qt::darkGray;
    anchor->mDrawBorder = true;
    anchor->mSize = QSizeF(15, 15);
    anchor->resize(15, 15);
    ApplyOutlineColors(Qt::darkGray, Qt::darkGray);
    annotation->GetLine()->mFocusedWidth = 3;
    annotation->mHideBoxIfAnchorOffScreen = true;
    annotation->setObjectName(ZResourceManager::GetString(11386));
    annotation->mShowBox = true;
    box->SetShow(true);

    // Placed in the tool's own coordinates, those of the data area it covers.
    const QRectF area(QPointF(0, 0), size());
    anchor->setPos(PlaceToolBox(slot + 1, area, anchor->size(), 200));
    // Qt's y axis points down, so the box starts up and to the left of the anchor: an anchor at
    // (300, 250) puts the box at (200, 150).
    box->setPos(anchor->pos() - QPointF(100, 100));
    annotation->MoveBy(0, QPointF());
    mAnchorValue = annotation->GetAnchorValue();

    SubscribeParts();
    mRestoreTimer.SetInterval(RestoreDelayMs);
    mRestoreTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &VNTextAnnotation::OnRestoreTimer));
    if (mAttachOnCreation) {
        // Calls the base directly. The override in this class would also clear the buttons and
        // change the visibility of the parts, which is not wanted in the middle of construction.
        ZGraphTool::SetShow(false);
        annotation->Deactivate();
        if (ZRenderSetAggregator* aggregator = plotArea ? plotArea->GetRenderSetAggregator() : nullptr) {
            // The search point is the middle of the anchor in scene coordinates, and this tool is
            // the receiver of the result. The destructor has to call ForgetReceiver because the
            // search may outlive the tool.
            aggregator->BeginFindNearestAt(anchor->mapToScene(anchor->rect().center()), this, nullptr);
        } else {
            // With no aggregator there is nothing to wait for, so the tool gives up attaching and
            // shows itself where it was placed. Without this branch it would stay hidden.
            mAttachOnCreation = false;
            ZGraphTool::SetShow(true);
            annotation->Activate();
            SetShowLineAndAnchor(mShowLineAndAnchor);
        }
    }
    // An experiment being loaded may create many annotations in a row; buttons are meant for one
    // the user has just added.
    if (!AnnotationIsLoading())
        ShowFloatingButtons();
}

// Swaps the text item only if the registered object is both a text item and embeddable content. In
// any other case the current item stays, so callers must not assume that GetRichText returns
// something.
void VNTextAnnotation::UseRichTextEditor()
{
    // The page's rich-text editor lives in the shell above the displays, which registers it by class
    // name at start-up; a program without the shell keeps the kit's plain text item.
    QObject* made = NamedCreatorRegistry::Instance().Create(DisplayClassNames::TextEditClass);
    auto* editor = dynamic_cast<ZTextEditGraphicsItem*>(made);
    if (!editor || !dynamic_cast<IEmbeddableContent*>(made)) {
        qWarning().noquote() << Q_FUNC_INFO << "no rich-text editor is registered; the text stays plain";
        // The object may exist but be of the wrong kind, and nobody else owns it yet. Deleting a
        // null pointer does nothing, so the case where nothing was made needs no test.
        delete made;
        return;
    }
    ReplaceTextItem(editor);
}

// A cross-cast that doubles as the test for the rich editor: it gives null for the plain text item
// and also when there is no text item at all.
IEmbeddableContent* VNTextAnnotation::GetRichText() const
{
    return dynamic_cast<IEmbeddableContent*>(GetTextItem());
}

VNTextAnnotation::~VNTextAnnotation()
{
    // Cut first, so that a focus change caused by the teardown below cannot call back into a tool
    // that is half destroyed.
    if (QGraphicsScene* scene = this->scene())
        disconnect(scene, &QGraphicsScene::focusItemChanged, this, &VNTextAnnotation::OnFocusItemChanged);
    ClearFloatingButtons();
    mRestoreTimer.Stop();
    mRestoreTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &VNTextAnnotation::OnRestoreTimer));
    if (ZPlotArea* plotArea = GetPlotArea()) {
        if (ZRenderSetAggregator* aggregator = plotArea->GetRenderSetAggregator()) {
            // A search begun in the constructor may still hold this tool as its receiver and must
            // drop it before the memory goes.
            aggregator->ForgetReceiver(this);
            // Ownership goes back to the plot area only if this tool holds it; another tool that
            // has taken it since keeps it.
            if (aggregator->GetOwner() == this)
                aggregator->SetOwner(plotArea);
        }
    }
    // The menu was created without a parent, and QMenu::addMenu does not take ownership of a
    // submenu, so the tool has to delete it itself.
    delete mPropertyMenu;
    UnsubscribeBundle();
    UnsubscribeParts();
    delete mPreview.data();
}

// Every handler added here needs its counterpart in UnsubscribeParts, or an event could reach a
// destroyed tool. Calling this twice without unsubscribing would add the handlers again.
void VNTextAnnotation::SubscribeParts()
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    ZSmartToolBox* box = annotation->GetBox();
    ZSmartToolBox* anchor = annotation->GetAnchor();
    for (ZSmartToolBox* part : { anchor, box }) {
        part->ContextMenuRequested.AddHandler(ZTwoArgDelegate(this, &VNTextAnnotation::OnPartContextMenu));
        part->FocusChanged.AddHandler(ZOneArgDelegate(this, &VNTextAnnotation::OnPartFocusChanged));
        part->MouseReleased.AddHandler(ZTwoArgDelegate(this, &VNTextAnnotation::OnPartMouseReleased));
    }
    box->PressedAt.AddHandler(ZOneArgDelegate(this, &VNTextAnnotation::OnToolPressedAt));
    // After the base's handler, which fits the tool to the data area as seen from the plot area.
    annotation->AxisMeasurementChangedEvent.AddHandler(
        ZOneArgDelegate(this, &VNTextAnnotation::OnAxisMeasurementChanged));
    box->Resized.AddHandler(ZTwoArgDelegate(this, &VNTextAnnotation::OnBoxResized));
    // The tool moves the annotation itself, after its own look at the move.
    anchor->DraggedBy.RemoveHandler(ZTwoArgDelegate(annotation, &ZAttachableAnnotation::OnAnchorMoved));
    anchor->DraggedBy.AddHandler(ZTwoArgDelegate(this, &VNTextAnnotation::OnAnchorDragged));
    anchor->MousePressed.AddHandler(ZOneArgDelegate(this, &VNTextAnnotation::OnAnchorPressed));
    if (ZExperimentControl* control = ZExperimentControl::Instance()) {
        control->StateChanged.AddHandler(
            ZTwoArgDelegate(this, &VNTextAnnotation::OnExperimentControlChanged));
        // Remembers that the handler was really added, since the control may be absent now and
        // present later, or the other way round.
        mSubscribedToControl = true;
    }
}

// Copes with a missing annotation, box or anchor, because it runs during destruction. Each removal
// builds the same pair of object and method that SubscribeParts added.
void VNTextAnnotation::UnsubscribeParts()
{
    // Done before the early return below, so that the experiment control is released even when the
    // annotation is already gone.
    if (mSubscribedToControl) {
        if (ZExperimentControl* control = ZExperimentControl::Instance())
            control->StateChanged.RemoveHandler(
                ZTwoArgDelegate(this, &VNTextAnnotation::OnExperimentControlChanged));
        mSubscribedToControl = false;
    }
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!annotation)
        return;
    ZSmartToolBox* box = annotation->GetBox();
    ZSmartToolBox* anchor = annotation->GetAnchor();
    for (ZSmartToolBox* part : { anchor, box }) {
        if (!part)
            continue;
        part->ContextMenuRequested.RemoveHandler(ZTwoArgDelegate(this, &VNTextAnnotation::OnPartContextMenu));
        part->FocusChanged.RemoveHandler(ZOneArgDelegate(this, &VNTextAnnotation::OnPartFocusChanged));
        part->MouseReleased.RemoveHandler(ZTwoArgDelegate(this, &VNTextAnnotation::OnPartMouseReleased));
    }
    annotation->AxisMeasurementChangedEvent.RemoveHandler(
        ZOneArgDelegate(this, &VNTextAnnotation::OnAxisMeasurementChanged));
    if (box) {
        box->PressedAt.RemoveHandler(ZOneArgDelegate(this, &VNTextAnnotation::OnToolPressedAt));
        box->Resized.RemoveHandler(ZTwoArgDelegate(this, &VNTextAnnotation::OnBoxResized));
    }
    if (anchor) {
        anchor->DraggedBy.RemoveHandler(ZTwoArgDelegate(this, &VNTextAnnotation::OnAnchorDragged));
        anchor->MousePressed.RemoveHandler(ZOneArgDelegate(this, &VNTextAnnotation::OnAnchorPressed));
    }
}

// Text properties

bool VNTextAnnotation::GetSizeFontToFit() const
{
    ZTextEditGraphicsItem* text = GetTextItem();
    return text && text->IsScaleToFit();
}

void VNTextAnnotation::SetSizeFontToFit(bool fit)
{
    ZTextEditGraphicsItem* text = GetTextItem();
    if (!text)
        return;
    text->SetScaleToFit(fit);
    emit UpdateProperty(this, "FontProps", false);
    text->update();
    update();
}

// Asks the rich editor first and falls back to the paragraph alignment. The index runs 0 left, 1
// centre, 2 right, and SetTextAlignment and the icon list in GetMetaData depend on the same order.
ZButtonGroupType VNTextAnnotation::GetTextAlignment() const
{
    ZTextEditGraphicsItem* text = GetTextItem();
    if (text && GetRichText()) {
        const QVariant choice = text->property(RichTextAlignment);
        // QObject::property gives an invalid QVariant for an unknown name. That cannot be
        // converted, so such an editor falls through to the paragraph alignment.
        if (choice.canConvert<ZButtonGroupType>())
            return choice.value<ZButtonGroupType>();
    }
    const QStringList names { ZResourceManager::GetString(10768), ZResourceManager::GetString(10770),
        ZResourceManager::GetString(10766) };
    const Qt::Alignment alignment = text ? text->ParagraphAlignment() : Qt::AlignLeft;
    // Alignment is a set of flags that may carry a vertical part too, so single bits are tested
    // instead of comparing for equality: AlignRight | AlignVCenter gives 2. Left, justified and
    // unset all give 0.
    const int index = (alignment & Qt::AlignHCenter) ? 1 : (alignment & Qt::AlignRight) ? 2 : 0;
    return ZButtonGroupType(index, names);
}

void VNTextAnnotation::SetTextAlignment(const ZButtonGroupType& alignment)
{
    ZTextEditGraphicsItem* text = GetTextItem();
    if (!text)
        return;
    // The editor's own choice, with its undo step.
    if (GetRichText() && text->setProperty(RichTextAlignment, QVariant::fromValue(alignment))) {
        update();
        return;
    }
    const int index = alignment.GetIndex();
    // An index other than 1 or 2 is treated as left, which mirrors the fallback in
    // GetTextAlignment.
    text->SetParagraphAlignment(index == 1 ? Qt::AlignHCenter : index == 2 ? Qt::AlignRight : Qt::AlignLeft);
    update();
}

void VNTextAnnotation::SetFontColor(const QColor& colour)
{
    ZTextEditGraphicsItem* text = GetTextItem();
    if (!text || !colour.isValid())
        return;
    text->SetTextColor(colour);
    update();
}

QFont VNTextAnnotation::GetFontProps() const
{
    ZTextEditGraphicsItem* text = GetTextItem();
    QTextDocument* document = text && text->mTextItem ? text->mTextItem->GetDocument() : nullptr;
    if (!document)
        return QFont();
    // This is a local copy, so replacing or moving it below leaves the user's own cursor and
    // selection as they were.
    QTextCursor cursor = text->TextCursor();
    if (!cursor.hasSelection()) {
        // The first character's font stands for a text without a selection.
        cursor = QTextCursor(document);
        // QTextCursor::charFormat describes the character before the cursor, hence the step past
        // the first one. In an empty document the move fails and the cursor stays at the start.
        cursor.movePosition(QTextCursor::NextCharacter);
    }
    QFont font = document->defaultFont();
    return font.resolve(cursor.charFormat().font());
}

// Applies the font to the selection, or to the whole text when nothing is selected. The selection
// made for the whole text exists only in the local cursor and never shows on screen.
void VNTextAnnotation::SetFontProps(const QFont& font)
{
    ZTextEditGraphicsItem* text = GetTextItem();
    QTextDocument* document = text && text->mTextItem ? text->mTextItem->GetDocument() : nullptr;
    if (!document)
        return;
    QTextCursor cursor = text->TextCursor();
    if (!cursor.hasSelection()) {
        cursor = QTextCursor(document);
        cursor.select(QTextCursor::Document);
    }
    QTextCharFormat format;
    format.setFont(font);
    // One step of the text's own undo, whatever the selection spans.
    cursor.beginEditBlock();
    // Merging writes only the properties set in the format, here those of the font, so text colour
    // and other formatting survive. Setting the format outright would wipe them.
    cursor.mergeCharFormat(format);
    cursor.endEditBlock();
    // A new font changes the measured size of the text, so the box has to be fitted again.
    SlotBoxSizeChanged();
    update();
}

QString VNTextAnnotation::GetHtml() const
{
    ZTextEditGraphicsItem* text = GetTextItem();
    return text && text->mTextItem ? text->mTextItem->ToHtml() : QString();
}

void VNTextAnnotation::SetHtml(const QString& html)
{
    if (ZTextEditGraphicsItem* text = GetTextItem())
        text->SetHtml(html);
}

// Outline and box

void VNTextAnnotation::ApplyOutlineColors(const QColor& first, const QColor& second)
{
    // Whatever colour is applied while the outline follows the data is kept as the data colour, so
    // SetUseColorFromData can bring it back after a spell with the user's colour.
    if (mUseColorFromData)
        mDataColorMemory = first;
    mOutlineColor = first;
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!annotation)
        return;
    annotation->SetLineColors(first, second);
    for (ZSmartToolBox* part : { annotation->GetBox(), annotation->GetAnchor() }) {
        part->mActiveBorderColor = first;
        part->mInactiveBorderColor = second;
        part->update();
    }
}

// The colour is stored even while the outline follows the data. It then shows only once
// SetUseColorFromData(false) is called.
void VNTextAnnotation::SetBorderColor(const QColor& colour)
{
    if (!colour.isValid())
        return;
    mUserBorderColor = colour;
    if (!mUseColorFromData)
        ApplyOutlineColors(colour, colour);
}

void VNTextAnnotation::SetUseColorFromData(bool on)
{
    // The flag must change before the colours are applied. Were it still set when switching off,
    // ApplyOutlineColors would overwrite the remembered data colour with the user's.
    mUseColorFromData = on;
    if (on)
        ApplyOutlineColors(mDataColorMemory, mDataColorMemory);
    else
        ApplyOutlineColors(mUserBorderColor, mUserBorderColor);
    // GetMetaData enables the border colour only when the data colour is not in use, so that
    // property has to be refreshed along with this one.
    emit UpdateProperty(this, "BorderColorTextAnno", true);
}

void VNTextAnnotation::SetBackgroundColor(const QColor& colour)
{
    if (!colour.isValid())
        return;
    // Transparency is kept in the alpha of the stored colour and survives a change of colour.
    // Picking red while transparent stores red with alpha 0, and SetTransparent(false) then shows
    // solid red.
    const int alpha = mBackgroundColor.alpha();
    mBackgroundColor = colour;
    mBackgroundColor.setAlpha(alpha);
    if (ZAttachableAnnotation* annotation = GetAnnotation()) {
        ZSmartToolBox* box = annotation->GetBox();
        box->mFocusedFillColor = mBackgroundColor;
        box->mNotFocusedFillColor = mBackgroundColor;
        box->update();
    }
    update();
}

// Changes only the alpha and keeps the red, green and blue parts, so the background returns in its
// old colour. Switching off always gives full opacity, 255, not some earlier alpha in between.
void VNTextAnnotation::SetTransparent(bool on)
{
    mBackgroundColor.setAlpha(on ? 0 : 255);
    if (ZAttachableAnnotation* annotation = GetAnnotation()) {
        ZSmartToolBox* box = annotation->GetBox();
        SetAnnotationAlphas(box, on ? 0 : 255);
        box->mFocusedFillColor = mBackgroundColor;
        box->mNotFocusedFillColor = mBackgroundColor;
        box->update();
    }
    emit UpdateProperty(this, "BackgroundColor", false);
}

void VNTextAnnotation::SetDrawBorder(bool on)
{
    mDrawBorder = on;
    if (ZAttachableAnnotation* annotation = GetAnnotation()) {
        annotation->GetBox()->mDrawBorder = on;
        annotation->GetBox()->UpdateBorderLines();
        annotation->GetBox()->update();
    }
    update();
}

void VNTextAnnotation::CoverDataArea()
{
    ZPlotArea* plotArea = GetPlotArea();
    QGraphicsWidget* area = plotArea ? plotArea->GetDataArea() : nullptr;
    // The origin of the data area is the tool's (0, 0) only when that area is the direct parent.
    // Under any other parent this geometry would put the tool in the wrong place, so it is left
    // alone.
    if (area && parentItem() == area)
        setGeometry(QRectF(QPointF(0, 0), area->size()));
}

void VNTextAnnotation::OnAxisMeasurementChanged(int*)
{
    CoverDataArea();
}

void VNTextAnnotation::OnBoxResized(QGraphicsWidget&, const QRectF&)
{
    // The outline follows the box as the text grows and shrinks it.
    if (ZAttachableAnnotation* annotation = GetAnnotation())
        annotation->GetBox()->UpdateBorderLines();
}

// Stores the user's wish apart from what is visible now. Other methods pass mShowLineAndAnchor
// back in after changing mHidden or mShown, which works the visibility out again without losing
// the wish.
void VNTextAnnotation::SetShowLineAndAnchor(bool on)
{
    mShowLineAndAnchor = on;
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!annotation)
        return;
    annotation->mShowLine = on;
    annotation->mShowAnchor = on;
    // All three must agree: with the wish on but the tool suspended, the line and anchor stay
    // hidden until SlotRestoreTool clears mHidden.
    const bool shown = on && !mHidden && mShown;
    annotation->GetLine()->SetShow(shown);
    annotation->GetAnchor()->SetShow(shown);
    if (shown)
        annotation->GetLine()->UpdateGeometry();
    annotation->GetLine()->update();
    annotation->GetAnchor()->update();
}

// A value out of range is moved to the nearer limit with a warning and is not rejected, so the
// stored distance always lies within the two limits.
void VNTextAnnotation::SetSnapDistance(int distance)
{
    const int clamped = qBound(MinimumSnapDistance, distance, MaximumSnapDistance);
    if (clamped != distance)
        qWarning().noquote() << Q_FUNC_INFO << "snap distance" << distance << "clamped to" << clamped;
    mSnapDistance = clamped;
}

void VNTextAnnotation::SetAssociatedWithData(bool on)
{
    mAssociated = on;
    if (!on) {
        // Without data there is no data colour to follow, so the memory falls back to dark grey.
        // An outline in the user's own colour is not touched.
        mDataColorMemory = Qt::darkGray;
        if (mUseColorFromData)
            ApplyOutlineColors(Qt::darkGray, Qt::darkGray);
    }
    if (ZAttachableAnnotation* annotation = GetAnnotation())
        annotation->GetAnchor()->mFancySelectionBox = on;
}

// The graph-tool operations

bool VNTextAnnotation::OwnsItem(QGraphicsItem* item)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (annotation && annotation->OwnsItem(item))
        return true;
    ZTextEditGraphicsItem* text = GetTextItem();
    // isAncestorOf is false for the item itself, so the text item needs its own comparison beside
    // the one for its children.
    return text && item && (item == text || item == text->mTextItem || text->isAncestorOf(item));
}

void VNTextAnnotation::CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    objects.append(qMakePair(static_cast<QObject*>(this), true));
}

// Acts only on the tool's own data set, whatever the unit type. The axes are detached before the
// base suspends the tool, and mHidden then keeps CreateFloatingButtons and the line and anchor
// from showing anything.
void VNTextAnnotation::SuspendTool(const ZDataToken& token)
{
    const ZDataToken& own = GetDataToken();
    if (token.GetEUID() != own.GetEUID() || token.GetDataSetID() != own.GetDataSetID())
        return;
    ClearFloatingButtons();
    if (ZAttachableAnnotation* annotation = GetAnnotation())
        annotation->DetachAxes();
    ZAnnotationToolBase::SuspendTool(token);
    mHidden = true;
}

// Only notes the token and starts the timer; the work happens in SlotRestoreTool. A second call
// before the timer fires replaces the token, so the latest one counts.
void VNTextAnnotation::RestoreTool(const ZDataToken& token)
{
    qDebug().noquote() << Q_FUNC_INFO;
    mPendingRestore = token;
    mRestoreTimer.Start();
}

void VNTextAnnotation::OnRestoreTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    SlotRestoreTool();
}

void VNTextAnnotation::SlotRestoreTool()
{
    const ZDataToken& own = GetDataToken();
    // The tool's own token may have changed while the timer ran, so the match is tested here and
    // not when the request came in.
    if (mPendingRestore.GetEUID() != own.GetEUID() || mPendingRestore.GetDataSetID() != own.GetDataSetID())
        return;
    if (ZAttachableAnnotation* annotation = GetAnnotation())
        annotation->ReattachAxes();
    ZAnnotationToolBase::RestoreTool(mPendingRestore);
    // Must be cleared before SetShowLineAndAnchor, which reads it and would otherwise keep the
    // line and anchor hidden.
    mHidden = false;
    SetShowLineAndAnchor(mShowLineAndAnchor);
    if (mAssociated)
        RefreshFromData();
    // An empty token marks the request as done.
    mPendingRestore = ZDataToken();
}

void VNTextAnnotation::SetDataActive(const ZDataToken& token, bool available, bool)
{
    if (!mTrackedBundle || !SameAnnotationData(token, GetDataToken()))
        return;
    if (available) {
        RebindTrackedBundle();
        // The bundle is tested again because rebinding may have changed the pointer checked at the
        // top. With no bundle or no info the colours stay as they are.
        if (ZData::IDataInfo* info = mTrackedBundle ? mTrackedBundle->GetInputDataInfo(1) : nullptr)
            SetPartColors(QColor::fromRgb(info->GetColor()), QColor::fromRgb(info->GetColor()));
    } else {
        SetPartColors(Qt::darkGray, Qt::darkGray);
    }
}

void VNTextAnnotation::Activate(int)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!annotation)
        return;
    // Each control point takes the focus in turn; the last keeps it.
    for (QGraphicsWidget* point : annotation->GetBox()->GetControlPoints())
        point->setFocus(Qt::MouseFocusReason);
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RestackItems(this);
    ClearFloatingButtons();
}

void VNTextAnnotation::OnToolPressedAt(QPointF&)
{
    Activate(0);
}

void VNTextAnnotation::SetShow(bool active)
{
    // Returning early when nothing changes keeps the floating buttons in place, as they are
    // cleared on every real change.
    if (active == mShown)
        return;
    ClearFloatingButtons();
    ZGraphTool::SetShow(active);
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!annotation)
        return;
    annotation->SetPartsVisible(active);
    if (active) {
        annotation->Activate();
        // Comes last because SetPartsVisible acts on the parts as a whole; this hides the line and
        // anchor again if the user has turned them off.
        SetShowLineAndAnchor(mShowLineAndAnchor);
    } else {
        annotation->Deactivate();
    }
}

// Keys, buttons, menus and focus

void VNTextAnnotation::keyReleaseEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        ClearFloatingButtons();
        RequestRemoval();
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        PushStep(true);
        break;
    case Qt::Key_Up:
    case Qt::Key_Right:
        PushStep(false);
        break;
    default:
        // Keys the tool does not use are ignored so that Qt can offer them to the parent item. The
        // return skips the accept below.
        event->ignore();
        return;
    }
    event->accept();
}

void VNTextAnnotation::ShowFloatingButtons()
{
    // The unique connection makes repeated calls harmless: without it, each showing of the buttons
    // would add one more call of the handler per focus change.
    if (QGraphicsScene* scene = this->scene())
        connect(scene, &QGraphicsScene::focusItemChanged, this, &VNTextAnnotation::OnFocusItemChanged,
            Qt::UniqueConnection);
    if (ZFloatingButtonContainer* container = GetFloatingButtons()) {
        container->Clear();
        container->ShowButtons();
    }
}

// Places the buttons around the box in plot area coordinates, because they are children of the
// plot area and not of the box. Nothing is made while the tool is suspended.
void VNTextAnnotation::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    ZPlotArea* plotArea = GetPlotArea();
    if (!container || !annotation || !plotArea || mHidden)
        return;
    ZSmartToolBox* box = annotation->GetBox();
    const QRectF b = box->mapRectToItem(plotArea, box->rect());
    const auto add = [&](const char* image, const QPointF& position, const QString& tip) {
        ZToolFloatingButtonItem* button = container->AddButton(
            ZResourceManager::GetImagePath(QString::fromLatin1(image)), plotArea, position, true);
        button->setZValue(100);
        button->setToolTip(tip);
        return button;
    };
    ZToolFloatingButtonItem* remove = add("deleteTool.svg", b.topRight() + QPointF(3, -3),
        ZResourceManager::GetString(13467).arg(ZResourceManager::GetString(11385)));
    connect(remove, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &ZGraphTool::SlotDeleteToolPressed);
    mStepLeftButton
        = add("alignToLeft.svg", b.topLeft() + QPointF(5, -44), ZResourceManager::GetString(13468));
    connect(mStepLeftButton.data(), &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &VNTextAnnotation::SlotMoveLeftPressed);
    mStepRightButton
        = add("alignToRight.svg", b.topRight() + QPointF(-39, -44), ZResourceManager::GetString(13469));
    connect(mStepRightButton.data(), &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &VNTextAnnotation::SlotMoveRightPressed);
    for (ZToolFloatingButtonItem* button : { mStepLeftButton.data(), mStepRightButton.data() })
        connect(button, &ZToolFloatingButtonItem::AboutToBeDeleted, this,
            &VNTextAnnotation::onFloatingButtonAboutToBeDeleted);
    // A narrow box: the step buttons move apart rather than overlap.
    const double gap = mStepRightButton->mapRectToItem(plotArea, mStepRightButton->boundingRect()).left()
        - mStepLeftButton->mapRectToItem(plotArea, mStepLeftButton->boundingRect()).right();
    if (gap <= 0) {
        // Each button moves half the overlap, and the total is at least 10. A gap of -30 moves
        // each by 15 and they just touch; a gap of -4 moves each by 5 and leaves 6 between them.
        const double half = std::max(10.0, std::fabs(gap)) / 2;
        mStepLeftButton->moveBy(-half, 0);
        mStepRightButton->moveBy(half, 0);
    }
    UpdateStepButtons();
}

ZToolFloatingButtonItem* VNTextAnnotation::GetStepLeftButton() const
{
    return mStepLeftButton.data();
}

ZToolFloatingButtonItem* VNTextAnnotation::GetStepRightButton() const
{
    return mStepRightButton.data();
}

// Drops the stored pointer as soon as a step button announces its end, so that GetStepLeftButton
// and GetStepRightButton return null and not a dying item. sender() is null when this is called
// directly and not by a signal.
void VNTextAnnotation::onFloatingButtonAboutToBeDeleted()
{
    QObject* button = sender();
    if (!button)
        return;
    if (button == mStepLeftButton.data() || button == mStepRightButton.data()) {
        disconnect(button, nullptr, this, SLOT(onFloatingButtonAboutToBeDeleted()));
        if (button == mStepLeftButton.data())
            mStepLeftButton = nullptr;
        else
            mStepRightButton = nullptr;
    }
}

// The buttons stay while the focus is on a floating button, the box or the anchor. Clearing them
// when a button takes the focus would destroy it before its click is handled. A null item, meaning
// that nothing has the focus, clears them.
void VNTextAnnotation::OnFocusItemChanged(QGraphicsItem* newItem, QGraphicsItem*, Qt::FocusReason)
{
    if (dynamic_cast<ZToolFloatingButtonItem*>(newItem))
        return;
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (newItem && annotation && (newItem == annotation->GetBox() || newItem == annotation->GetAnchor()))
        return;
    ClearFloatingButtons();
}

void VNTextAnnotation::OnPartFocusChanged(QGraphicsWidget*)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!annotation)
        return;
    ZTextEditGraphicsItem* text = GetTextItem();
    // Box, anchor and text count as one: moving the focus from the box into its text keeps the
    // whole annotation focused.
    const bool focused = annotation->GetBox()->hasFocus() || annotation->GetAnchor()->hasFocus()
        || (text && text->mTextItem && text->mTextItem->hasFocus());
    annotation->SetPartsFocused(focused);
    ReportFocus(focused);
}

void VNTextAnnotation::OnTextBoxFocusChanged(bool)
{
    // The argument is not used, since the focus is read afresh from the parts.
    OnPartFocusChanged(nullptr);
}

void VNTextAnnotation::AboutToShowContextMenu(QMenu* contextMenu)
{
    if (!contextMenu)
        return;
    // Built at the first request and then reused for every later one; the destructor deletes it.
    if (!mPropertyMenu) {
        mPropertyMenu = new ZPropertyContextMenu(nullptr);
        mPropertyMenu->setTitle(ZResourceManager::GetString(11385));
        mPropertyMenu->SetObjects({ ObjectEntry { this, true } });
    }
    contextMenu->addSeparator();
    contextMenu->addMenu(mPropertyMenu);
}

void VNTextAnnotation::OnPartContextMenu(QGraphicsSceneContextMenuEvent* event, ZSmartToolBox*)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace) {
        if (event)
            event->ignore();
        return;
    }
    // GetMetaData reads this flag: while the menu call runs, the text properties report facing 0
    // instead of 1. It is set back straight after, so a menu opened from the text lists them
    // again.
    mTextFacing = false;
    workspace->ShowPropertyContextMenu({ this });
    mTextFacing = true;
    if (event)
        event->accept();
}

void VNTextAnnotation::SlotPropertiesTriggered()
{
    IWorkspace* workspace = GetCurrentWorkspace();
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!workspace || !annotation)
        return;
    // The smallest rectangle around both parts, in the coordinates of their parent. A box at (0,
    // 0) of 100 by 40 and an anchor at (150, 90) of 15 by 15 give (0, 0) with 165 by 105.
    const QRectF united = annotation->GetBox()->geometry().united(annotation->GetAnchor()->geometry());
    workspace->ShowItemPropertyDialog(
        annotation->GetLine(), { qMakePair(static_cast<QObject*>(this), 1) }, united, QUuid());
}

void VNTextAnnotation::SlotToolInsertBulletedList()
{
    ZTextEditGraphicsItem* text = GetTextItem();
    if (!text || !text->mTextItem)
        return;
    QTextCursor cursor = text->TextCursor();
    // The cursor is a copy, but it edits the shared document, so the list appears in the text
    // without handing the cursor back.
    cursor.createList(QTextListFormat::ListDisc);
    update();
}

void VNTextAnnotation::SlotDeleteTextAnnotation()
{
    RequestRemoval();
}

// Metadata

QString VNTextAnnotation::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetFacing(0);
    // Takes string ids, not texts. Several properties pass one id twice where the tool tip and the
    // longer help share their wording.
    const auto texts = [&](int name, int tip, int whatsThis) {
        data.SetDisplayName(ZResourceManager::GetString(name));
        data.SetToolTip(ZResourceManager::GetString(tip));
        data.SetWhatsThis(ZResourceManager::GetString(whatsThis));
    };
    const int textFacing = mTextFacing ? 1 : 0;
    const QString options = ZResourceManager::GetString(11385);
    if (propertyName == QLatin1String("Properties")) {
        texts(11390, 11391, 11392);
        data.SetMenuSeparatorBefore(true);
        data.SetIcon(QStringLiteral("general_Options.ico"));
        data.SetFacing(4);
    } else if (propertyName == QLatin1String("AnnotationRequestDelete")) {
        const QString name = ZResourceManager::GetString(13467).arg(options);
        data.SetDisplayName(name);
        data.SetToolTip(name);
        data.SetWhatsThis(ZResourceManager::GetString(11395));
        data.SetFacing(4);
    } else if (propertyName == QLatin1String("FontColorTextAnno")) {
        texts(10775, 10776, 10776);
        data.SetIcon(QStringLiteral("textcolor.png"));
        data.SetUserControlledUndoCommand(true);
        data.SetCategory(ZResourceManager::GetString(11013));
        data.SetFacing(textFacing);
    } else if (propertyName == QLatin1String("TextAlignmentTextAnno")) {
        texts(10787, 10788, 10789);
        data.SetCheckable(true);
        // The icons go by index and must stay in the order left, centre, right used by
        // GetTextAlignment.
        data.SetEnumIcons({ QStringLiteral("AlignTextLeft.ico"), QStringLiteral("AlignTextCenter.ico"),
            QStringLiteral("AlignTextRight.ico") });
        data.SetIcon(QStringLiteral("AlignTextLeft.ico"));
        data.SetEnumsAsButtonGroup(true);
        data.SetToolBarSeparatorAfter(true);
        data.SetToolBarSeparatorBefore(true);
        data.SetUserControlledUndoCommand(true);
        data.SetCategory(ZResourceManager::GetString(11013));
        data.SetFacing(textFacing);
    } else if (propertyName == QLatin1String("SizeFontToFitRectTextAnno")) {
        texts(10779, 10779, 10780);
        data.SetUserControlledUndoCommand(true);
        data.SetCategory(ZResourceManager::GetString(11013));
        data.SetFacing(textFacing);
    } else if (propertyName == QLatin1String("TextToolSnapToPixelDistance")) {
        texts(11299, 11300, 11300);
        data.SetCheckable(true);
        // Uses the same limits as the clamp in SetSnapDistance, so a value chosen within this
        // range is stored unchanged.
        data.SetIntRange(MinimumSnapDistance, MaximumSnapDistance, 1);
        data.SetCategory(options);
        data.SetFacing(1);
    } else if (propertyName == QLatin1String("UseColorFromDataTextAnno")) {
        texts(11387, 11388, 11388);
        data.SetCategory(options);
        data.SetFacing(1);
    } else if (propertyName == QLatin1String("BorderColorTextAnno")) {
        texts(10862, 10863, 10864);
        data.SetMenuSeperatorAfter(true);
        // The user's border colour has no visible effect while the data sets the outline, so its
        // editor is disabled for that time.
        data.SetEnabled(!mUseColorFromData);
        data.SetCategory(options);
        data.SetFacing(1);
    } else if (propertyName == QLatin1String("DrawBorderTextAnno")) {
        texts(10859, 10860, 10861);
        data.SetCheckable(true);
        data.SetCategory(options);
        data.SetFacing(5);
    } else if (propertyName == QLatin1String("TransparentBackgroundTextAnno")) {
        texts(10870, 10871, 10872);
        data.SetCategory(options);
        data.SetFacing(1);
    } else if (propertyName == QLatin1String("BackgroundColorTextAnno")) {
        texts(10804, 10805, 10806);
        data.SetCategory(options);
        data.SetFacing(1);
    } else if (propertyName == QLatin1String("ShowLineAndAnchorTextAnno")) {
        texts(11396, 11397, 11397);
        data.SetCategory(options);
        data.SetFacing(1);
    }
    return data.ToXml();
}
