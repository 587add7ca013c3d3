/*
 * Dresses an attachable annotation as a graph tool: the constructor sizes the tool to the data
 * area, builds the annotation inside it and sets the colours and sizes of its boxes. Font, focus
 * and layering calls are passed on to the annotation's parts. Suspending and restoring share
 * SetPartsSuspended, which acts only when the token matches this tool's identity.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

ZAnnotationToolBase::ZAnnotationToolBase(QGraphicsObject* parent, ZPlotArea* plotArea, const QSizeF& boxSize,
    const QPointF& anchorPos, const QPointF& boxPos, ZSmartToolBaseObjectOwner* objectOwner)
    : ZGraphTool(parent, plotArea, AnnotationLayer)
{
    // Comes before the annotation is created, because its constructor sizes the leader line to the
    // parent's rectangle.
    FitToPlotArea();
    mAnnotation = new ZAttachableAnnotation(this, plotArea, boxSize, anchorPos, boxPos, objectOwner);

    ZSmartToolBox* anchor = mAnnotation->GetAnchor();
    anchor->mSize = QSizeF(6, 6);
    anchor->resize(6, 6);
    anchor->UpdateBorderLines();
    anchor->update();
    // Reason 4 lacks bit 1, so no part is moved; the call re-attaches the leader line to the
    // anchor, which has just been resized.
    mAnnotation->MoveBy(4, QPointF(0, 0));
    anchor->mDrawBorder = true;
    anchor->mActiveBorderColor = Qt::black;
    anchor->mInactiveBorderColor = Qt::darkGray;
    anchor->mFocusedFillColor = Qt::black;
    anchor->mNotFocusedFillColor = Qt::darkGray;
    anchor->mFocusedAlpha = 150;
    anchor->mNotFocusedAlpha = 100;
    anchor->mDrawBorder = false;

    mAnnotation->mCenterBoxInUnitSpace = false;

    ZSmartToolBox* box = mAnnotation->GetBox();
    box->mFocusedAlpha = 254;
    box->mNotFocusedAlpha = 254;
    box->mFocusedFillColor = Qt::white;
    box->mNotFocusedFillColor = Qt::white;
    box->update();
    box->mActiveBorderColor = Qt::black;
    box->mInactiveBorderColor = Qt::darkGray;
    box->mDrawBorder = true;

    mAnnotation->mBoxFollowsAxes = true;
    mAnnotation->mHideBoxIfAnchorOffScreen = false;
}

ZAnnotationToolBase::~ZAnnotationToolBase()
{
    // Deleted here, ahead of the base destructors, so that the annotation can release its parts
    // while the tool they are parented to still exists.
    delete mAnnotation;
    mAnnotation = nullptr;
}

void ZAnnotationToolBase::FitToPlotArea()
{
    ZPlotArea* plotArea = GetPlotArea();
    // Without a data area the tool keeps the geometry it has.
    if (plotArea && plotArea->GetDataArea())
        setGeometry(plotArea->GetDataArea()->geometry());
}

void ZAnnotationToolBase::SetFont(const QFont& font)
{
    mAnnotation->GetBox()->setFont(font);
}

QFont ZAnnotationToolBase::GetFont() const
{
    return mAnnotation->GetBox()->font();
}

bool ZAnnotationToolBase::HasFocus() const
{
    return mAnnotation->HasFocus();
}

void ZAnnotationToolBase::SuspendTool(const ZDataToken& token)
{
    // The base class is told of every token, the parts only of the tool's own.
    ZGraphTool::SuspendTool(token);
    if (MatchesIdentity(token))
        SetPartsSuspended(true);
}

void ZAnnotationToolBase::RestoreTool(const ZDataToken& token)
{
    if (MatchesIdentity(token))
        SetPartsSuspended(false);
}

void ZAnnotationToolBase::SetPartsSuspended(bool suspended)
{
    const QList<QGraphicsWidget*> parts
        = { mAnnotation->GetBox(), mAnnotation->GetAnchor(), mAnnotation->GetLine() };
    // SetPartsVisible skips parts whose mShow flag is off. On suspending it therefore has to run
    // before the flags are cleared. On restoring after a suspension the flags are still off here,
    // so it skips all three parts and the setVisible loop further down shows them.
    mAnnotation->SetPartsVisible(!suspended);
    mAnnotation->mSuspended = suspended;
    mAnnotation->GetBox()->mSuspended = suspended;
    mAnnotation->GetAnchor()->mSuspended = suspended;
    mAnnotation->GetLine()->mSuspended = suspended;
    mAnnotation->SetShow(!suspended);
    mAnnotation->mShowBox = !suspended;
    mAnnotation->mShowAnchor = !suspended;
    mAnnotation->mShowLine = !suspended;
    for (QGraphicsWidget* part : parts)
        part->setVisible(!suspended);
    if (!suspended)
        mAnnotation->GetLine()->UpdateGeometry();
    for (QGraphicsWidget* part : parts)
        part->update();
}

ZGraphVisualLayeredItem ZAnnotationToolBase::GetLayeredItem()
{
    return ZGraphVisualLayeredItem(GetLayer(), mAnnotation->GetBox());
}

void ZAnnotationToolBase::OnLayeringUpdate(std::vector<ZGraphVisualLayeredItem>& items)
{
    QGraphicsItem* box = mAnnotation->GetBox();
    for (QGraphicsItem* part : { static_cast<QGraphicsItem*>(mAnnotation->GetAnchor()),
             static_cast<QGraphicsItem*>(mAnnotation->GetLine()) }) {
        // The text box is left out because GetLayeredItem already reports it; adding it here would
        // list it twice.
        if (part && part != box)
            items.emplace_back(GetLayer(), part);
    }
    items.emplace_back(GetLayer(), this);
}
