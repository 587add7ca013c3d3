/*
 * Keeps a text item and the annotation box around it in step, in both directions. Text changes
 * arrive as document sizes and set the box size through the margin, while a control-point resize
 * sets both sizes and ends automatic sizing until the text is emptied. Focus signals from the
 * control points and the inner text item meet in FocusChangedSlot, which gives the parts one
 * shared state. Moves and releases come through delegates that hold this object, so the
 * constructor's Subscribe is paired with the destructor's Unsubscribe.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZTextAnnotationTool.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEditGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>
#include <QTextDocument>
#include <QTextOption>

namespace {

// Scaled by the appearance's control size factor in the constructor: a factor of 1.5 gives an
// anchor of 18 by 18, and without an appearance the side stays 12.
constexpr double AnchorHandleSide = 12;
// A control-point resize leaves this much around the text, whatever the margin.
constexpr double ResizeInset = 10;

// Clears only the alignment. The document hands out its default option by value, so the copy is
// changed and set again, which keeps its other settings, such as the wrap mode.
void ClearAlignment(ZTextEditGraphicsItem* item)
{
    if (!item->mTextItem)
        return;
    QTextDocument* document = item->mTextItem->GetDocument();
    QTextOption option = document->defaultTextOption();
    option.setAlignment(Qt::Alignment());
    document->setDefaultTextOption(option);
}

} // namespace

// An annotation without a box leaves the tool with no text item and no handlers; the methods below
// check for that. The layerer is set in either case.
ZTextAnnotationTool::ZTextAnnotationTool(QGraphicsObject* parent, ZPlotArea* plotArea,
    ZGraphVisualLayerer* layering, ZSmartToolBaseObjectOwner* objectOwner)
    : ZAnnotationToolBase(
        parent, plotArea, QSizeF(100, 100), QPointF(100, 200), QPointF(200, 100), objectOwner)
{
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    const double side = AnchorHandleSide * (appearance ? appearance->GetControlSizeFactor() : 1);

    ZAttachableAnnotation* annotation = GetAnnotation();
    ZSmartToolBox* box = annotation ? annotation->GetBox() : nullptr;
    if (box) {
        ZSmartToolBox* anchor = annotation->GetAnchor();
        // The margin and the resizable flag still have their defaults here, so the first layout
        // uses a margin of 10 and the control points start as not resizable.
        AdoptTextItem(new ZTextEditGraphicsItem(box));
        box->setMinimumWidth(20);

        box->mAllowResizing = false;
        anchor->mSize = QSizeF(side, side);
        anchor->resize(side, side);
        anchor->UpdateBorderLines();
        box->update();
        anchor->update();
        annotation->MoveBy(0, QPointF());

        box->installEventFilter(this);
        anchor->installEventFilter(this);
        connect(box, &ZSmartToolBox::SignalShowEvent, this, &ZTextAnnotationTool::SlotBoxShowEvent);
        ConnectBoxSignals();
        // Subscribe uses the annotation, its box and its anchor unchecked, so it belongs inside
        // this branch.
        Subscribe();
    }
    SetLayerer(layering);
    if (layering)
        layering->AddItem(this);
}

// The handlers must go before the object does, since each delegate carries a pointer to it and the
// annotation's events could otherwise call into a destroyed tool.
ZTextAnnotationTool::~ZTextAnnotationTool()
{
    SetLayerer(nullptr);
    Unsubscribe();
}

// Every handler added here needs its counterpart in Unsubscribe, with the same event and the same
// method.
void ZTextAnnotationTool::Subscribe()
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    annotation->GetAnchor()->Moved.AddHandler(ZTwoArgDelegate(this, &ZTextAnnotationTool::OnAnchorMoved));
    annotation->GetBox()->Moved.AddHandler(ZTwoArgDelegate(this, &ZTextAnnotationTool::OnTextBoxMoved));
    annotation->GetBox()->MouseReleased.AddHandler(
        ZTwoArgDelegate(this, &ZTextAnnotationTool::OnPartReleased));
    annotation->GetAnchor()->MouseReleased.AddHandler(
        ZTwoArgDelegate(this, &ZTextAnnotationTool::OnPartReleased));
    annotation->AxisMeasurementChangedEvent.AddHandler(
        ZOneArgDelegate(this, &ZTextAnnotationTool::OnAnnotationAxisChanged));
    annotation->AxisUnitChangedEvent.AddHandler(
        ZOneArgDelegate(this, &ZTextAnnotationTool::OnSecondAxisChange));
}

// Delegates are built afresh from the same object and method to name the handler to remove. The
// annotation and its parts are checked one by one, so this also works for a tool whose constructor
// found no box and never subscribed.
void ZTextAnnotationTool::Unsubscribe()
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!annotation)
        return;
    if (ZSmartToolBox* anchor = annotation->GetAnchor()) {
        anchor->Moved.RemoveHandler(ZTwoArgDelegate(this, &ZTextAnnotationTool::OnAnchorMoved));
        anchor->MouseReleased.RemoveHandler(ZTwoArgDelegate(this, &ZTextAnnotationTool::OnPartReleased));
    }
    if (ZSmartToolBox* box = annotation->GetBox()) {
        box->Moved.RemoveHandler(ZTwoArgDelegate(this, &ZTextAnnotationTool::OnTextBoxMoved));
        box->MouseReleased.RemoveHandler(ZTwoArgDelegate(this, &ZTextAnnotationTool::OnPartReleased));
    }
    annotation->AxisMeasurementChangedEvent.RemoveHandler(
        ZOneArgDelegate(this, &ZTextAnnotationTool::OnAnnotationAxisChanged));
    annotation->AxisUnitChangedEvent.RemoveHandler(
        ZOneArgDelegate(this, &ZTextAnnotationTool::OnSecondAxisChange));
}

// Installed on the box, the anchor and the inner text item. QObject's version returns false, so
// nothing is swallowed here and the events go on to their targets; naming QObject also passes over
// any filter in the bases between. A subclass can override this to see those events.
bool ZTextAnnotationTool::eventFilter(QObject* watched, QEvent* event)
{
    return QObject::eventFilter(watched, event);
}

// With a margin of 10, a box of 200 by 100 gives the text item the rectangle at (10, 10) sized 180
// by 80. SetTextMargin only stores its value, so a new margin reaches the text item when this next
// runs.
void ZTextAnnotationTool::SlotBoxSizeChanged()
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!mTextItem || !annotation || !annotation->GetBox())
        return;
    const QSizeF box = annotation->GetBox()->size();
    mTextItem->setGeometry(
        QRectF(QPointF(0, 0), box).adjusted(mTextMargin, mTextMargin, -mTextMargin, -mTextMargin));
}

void ZTextAnnotationTool::SetPartColors(const QColor& first, const QColor& second)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!annotation)
        return;
    // The casts give the three parts one common pointer type, which the braced list needs for the
    // loop to compile.
    for (ZSmartToolBase* part : { static_cast<ZSmartToolBase*>(annotation->GetLine()),
             static_cast<ZSmartToolBase*>(annotation->GetBox()),
             static_cast<ZSmartToolBase*>(annotation->GetAnchor()) }) {
        if (!part)
            continue;
        part->mFocusedFillColor = first;
        part->mNotFocusedFillColor = second;
    }
    if (annotation->GetLine())
        annotation->GetLine()->update();
}

// Can be called again, as the unique connections keep a slot from running twice for one signal.
// SetResizable only stores the flag, so this has to run after it for the control points to learn
// of the change.
void ZTextAnnotationTool::ConnectBoxSignals()
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    ZSmartToolBox* box = annotation ? annotation->GetBox() : nullptr;
    if (!box)
        return;
    for (ZBoxControlPointWidget* point : box->GetControlPoints()) {
        point->SetResizable(mResizable);
        connect(point, &ZBoxControlPointWidget::FocusInSignal, this, &ZTextAnnotationTool::FocusChangedSlot,
            Qt::UniqueConnection);
        connect(point, &ZBoxControlPointWidget::FocusOutSignal, this, &ZTextAnnotationTool::FocusChangedSlot,
            Qt::UniqueConnection);
        if (mResizable)
            connect(point, &ZBoxControlPointWidget::ResizedSignal, this,
                &ZTextAnnotationTool::SlotControlPointsResized, Qt::UniqueConnection);
    }
}

void ZTextAnnotationTool::SlotTextChanged()
{
    if (!mTextItem || !mTextItem->mTextItem)
        return;
    QTextDocument* document = mTextItem->mTextItem->GetDocument();
    // Emptying the text returns the item to the state AdoptTextItem gave it: automatic sizing on
    // both axes and no alignment. This is what ends the fixed size set by
    // SlotControlPointsResized.
    if (document->isEmpty()) {
        mTextItem->mAutoHeight = true;
        mTextItem->mAutoWidth = true;
        ClearAlignment(mTextItem);
    }
    ZAttachableAnnotation* annotation = GetAnnotation();
    // The document is adjusted only in a box wider than 100; at exactly 100 it is left alone.
    if (annotation && annotation->GetBox() && annotation->GetBox()->size().width() > 100)
        document->adjustSize();
}

void ZTextAnnotationTool::SlotBoxShowEvent(bool show)
{
    if (mTextItem)
        mTextItem->setVisible(show);
}

// The reverse of SlotBoxSizeChanged: the margin is added twice on each axis, so a document of 80
// by 20 with a margin of 10 asks for a box of 100 by 40.
void ZTextAnnotationTool::SlotDocumentSizeChanged(const QSizeF& size)
{
    if (ZAttachableAnnotation* annotation = GetAnnotation())
        annotation->SetBoxSize(size + QSizeF(2 * mTextMargin, 2 * mTextMargin));
}

void ZTextAnnotationTool::SlotControlPointsResized(const QRectF& newRect)
{
    if (mTextItem) {
        // The size the user chose holds until the text is emptied.
        mTextItem->mAutoHeight = false;
        mTextItem->mAutoWidth = false;
        // The inset is taken off once per axis: a new rectangle of 200 by 100 makes the text item
        // 190 by 90, while the box gets the full 200 by 100.
        mTextItem->resize(newRect.width() - ResizeInset, newRect.height() - ResizeInset);
    }
    if (ZAttachableAnnotation* annotation = GetAnnotation())
        annotation->SetBoxSize(newRect.size());
}

bool ZTextAnnotationTool::AnyPartHasFocus() const
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!annotation)
        return false;
    ZSmartToolBox* box = annotation->GetBox();
    ZSmartToolBox* anchor = annotation->GetAnchor();
    if ((box && box->hasFocus()) || (anchor && anchor->hasFocus()))
        return true;
    // Typing puts the focus on the inner text item, not on the box, so it has to be asked
    // separately, as do the control points below.
    if (mTextItem && mTextItem->mTextItem && mTextItem->mTextItem->hasFocus())
        return true;
    return box && box->ControlPointHasFocus();
}

// Recomputes the state from all parts instead of trusting the signal, because focus passing from
// one part to another raises signals although the tool as a whole keeps it.
void ZTextAnnotationTool::FocusChangedSlot()
{
    if (mSuspended)
        return;
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!annotation)
        return;
    const bool focused = AnyPartHasFocus();
    // The first run passes the state to the parts even if the annotation already holds the same
    // value; later runs do so only on a change.
    if (!mFocusStateKnown || annotation->mFocused != focused) {
        for (ZSmartToolBase* part : { static_cast<ZSmartToolBase*>(annotation->GetBox()),
                 static_cast<ZSmartToolBase*>(annotation->GetAnchor()),
                 static_cast<ZSmartToolBase*>(annotation->GetLine()) }) {
            if (part)
                part->SetFocused(focused);
        }
        // The qualified call runs the base version directly, without virtual dispatch, and so sets
        // the annotation's own state after its parts were set above.
        annotation->ZSmartToolBase::SetFocused(focused);
        mFocusStateKnown = true;
        update();
    }
    // Reporting and restacking happen on every call, also when the focus state did not change.
    ReportFocus(focused);
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RestackItems(this);
}

void ZTextAnnotationTool::OnAnchorMoved(QGraphicsWidget&, const QPointF&)
{
    mAnchorMoved = true;
}

void ZTextAnnotationTool::OnTextBoxMoved(QGraphicsWidget&, const QPointF&)
{
    update();
}

void ZTextAnnotationTool::OnPartReleased(bool&, ZMouseReleaseEventArgs&)
{
    // The buttons stay hidden only when the anchor moved while a subclass had the drag flag set.
    // An anchor move without that flag, or a plain click, shows them.
    if (!(mAnchorMoved && mDragFlag))
        GetFloatingButtons()->ShowButtons();
    // Cleared on every release, of the box as well as the anchor, so that one drag does not affect
    // how the next click is judged.
    mAnchorMoved = false;
}

void ZTextAnnotationTool::OnAnnotationAxisChanged(int*)
{
    FitToPlotArea();
}

ZTextEditGraphicsItem* ZTextAnnotationTool::GetTextItem() const
{
    return mTextItem;
}

// Owns the item from the call on, whatever the result, so the caller must not use it after false.
bool ZTextAnnotationTool::ReplaceTextItem(ZTextEditGraphicsItem* item)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!item || !item->mTextItem || !annotation || !annotation->GetBox()) {
        qWarning().noquote() << Q_FUNC_INFO << "no text item or no box; the text item stays";
        delete item;
        return false;
    }
    // Deleting the old item also drops its signal connections, so it can no longer resize the box,
    // and the guarded pointer becomes null until AdoptTextItem sets it.
    delete mTextItem.data();
    item->setParentItem(annotation->GetBox());
    AdoptTextItem(item);
    return true;
}

// Needs an item with an inner text item and an annotation; the constructor and ReplaceTextItem see
// to the annotation and its box beforehand.
void ZTextAnnotationTool::AdoptTextItem(ZTextEditGraphicsItem* item)
{
    // Set first, because SlotBoxSizeChanged at the end does nothing while this pointer is null.
    mTextItem = item;
    connect(item, &ZTextEditGraphicsItem::DocumentSizeChanged, this,
        &ZTextAnnotationTool::SlotDocumentSizeChanged);
    connect(item, &ZTextEditGraphicsItem::TextChanged, this, &ZTextAnnotationTool::SlotTextChanged);
    ZTextItemWidget* inner = item->mTextItem;
    inner->installEventFilter(this);
    connect(inner, &ZTextItemWidget::focused, this, &ZTextAnnotationTool::FocusChangedSlot);

    item->setFlag(QGraphicsItem::ItemIsFocusable);
    item->setFlag(QGraphicsItem::ItemClipsToShape);
    item->mAutoHeight = true;
    item->mAutoWidth = true;
    ClearAlignment(item);
    inner->mDrawFrame = true;

    // Keeps the box from shrinking below the text's preferred height plus both margins: 24 with a
    // margin of 10 gives 44.
    if (ZSmartToolBox* box = GetAnnotation()->GetBox())
        box->setMinimumHeight(item->preferredHeight() + 2 * mTextMargin);
    SlotBoxSizeChanged();
}
