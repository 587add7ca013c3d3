#include "_OrvikGUILib/CrossPlatform/renderers/VNStatisticsSingleValueRenderer.h"

#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZReadoutArranger.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <memory>

VNStatisticsSingleValueRenderer::VNStatisticsSingleValueRenderer(QGraphicsItem* parent,
    ZTwoDimensionDataRender* renderer, ZLinearAxis* axis, ZPlotArea* plotArea, const QString& label,
    const ZDataValue& value, int valueSelection, int placementKind, const QColor& colour, double boxOpacity,
    const QFont& font, int statistic)
    : ZSingleValueRenderer(parent, renderer, axis, plotArea, label, value, valueSelection, placementKind,
        colour, boxOpacity, font)
    , mStatistic(statistic)
{
    SetDrawsLabelText(false);
    // A statistic shows the digits its value needs: a mean of 0.1234 is no "0.12".
    mLeastSignificantDigits = StatisticDigits;
    mButtonContainer = new ZFloatingButtonContainer(this);
    // Made while a graph opens, before the renderer knows its plot, the box stands in the renderer's own
    // parent, the plot's data area, as it does otherwise.
    QGraphicsObject* area = plotArea ? static_cast<QGraphicsObject*>(plotArea->GetDataArea())
                                     : (parent ? parent->toGraphicsObject() : nullptr);
    mStatsTextBox = new ZSmartToolBox(area, true, nullptr);
    ZReadoutArranger::MarkAsReadout(*mStatsTextBox, this);
    // The box slides along the value axis only.
    mStatsTextBox->mAllowAxisMovementX = false;
    mStatsTextBox->mAllowAxisMovementY = true;
    mStatsTextBox->mFocusedFillColor = Qt::white;
    mStatsTextBox->mNotFocusedFillColor = Qt::white;
    mStatsTextBox->mFocusedAlpha = 255;
    mStatsTextBox->mNotFocusedAlpha = 255;
    mStatsTextBox->setZValue(100);
    mStatsTextBox->MouseReleased.AddHandler(
        ZTwoArgDelegate(this, &VNStatisticsSingleValueRenderer::OnBoxMouseRelease));
    mStatsTextBox->Moved.AddHandler(ZTwoArgDelegate(this, &VNStatisticsSingleValueRenderer::OnBoxMoved));
    connect(mStatsTextBox, &QObject::destroyed, this,
        QOverload<QObject*>::of(&VNStatisticsSingleValueRenderer::SlotOnStatsTextBoxDestroyed));
    mButtonContainer->mAnchorWidget = mStatsTextBox;
    UpdateText();
    UpdateGeometry();
}

VNStatisticsSingleValueRenderer::~VNStatisticsSingleValueRenderer()
{
    // The container's buttons are children of the plot area: they go first.
    delete mButtonContainer;
    mButtonContainer = nullptr;
    if (mStatsTextBox) {
        ZReadoutArranger::Unmark(*mStatsTextBox);
        disconnect(mStatsTextBox, nullptr, this, nullptr);
        mStatsTextBox->MouseReleased.RemoveHandler(
            ZTwoArgDelegate(this, &VNStatisticsSingleValueRenderer::OnBoxMouseRelease));
        mStatsTextBox->Moved.RemoveHandler(
            ZTwoArgDelegate(this, &VNStatisticsSingleValueRenderer::OnBoxMoved));
        delete mStatsTextBox;
        mStatsTextBox = nullptr;
    }
}

QColor VNStatisticsSingleValueRenderer::BoxColour() const
{
    QColor colour = GetRenderColor();
    colour.setAlpha(std::max(0, std::min(255, int(mOpacity * mBaseAlpha))));
    return colour;
}

void VNStatisticsSingleValueRenderer::UpdateGeometry()
{
    // Also called by the base's constructor, before the box exists.
    if (mStatsTextBox) {
        UpdateBoxText();
        ShareBoxMeasure();
    }
    ZSingleValueRenderer::UpdateGeometry();
    if (mStatsTextBox)
        PlaceTextBox();
}

void VNStatisticsSingleValueRenderer::UpdateBoxText()
{
    const QGraphicsItem* parent = parentItem();
    const double room = parent ? parent->boundingRect().width() : 0.0;
    // Laying out the text is the costly step while statistics stream in: only for a new text.
    if (mDisplayText == mBoxText && mLabelFont == mBoxFont && room == mBoxRoom
        && !mStatsTextBox->GetTextElements().isEmpty())
        return;
    mBoxText = mDisplayText;
    mBoxFont = mLabelFont;
    mBoxRoom = room;
    // A box wider than its plot (a narrow graph, a statistic named with its run) puts its figure on a
    // line below its name, so that the plot's edge cuts off neither. The one line is measured as the
    // box's line lays it out, which then finds it laid out already.
    const int split = mDisplayText.indexOf(QStringLiteral(": "));
    const double margins = 4.0 * mStatsTextBox->mNotFocusedBorderWidth + 12.0;
    if (split > 0 && room > 0.0 && ZTextElement::LineWidth(mDisplayText, mLabelFont) + margins > room)
        mStatsTextBox->SetTextLines(
            { mDisplayText.left(split + 1), mDisplayText.mid(split + 2) }, mLabelFont);
    else
        mStatsTextBox->SetText(mDisplayText, mLabelFont);
}

void VNStatisticsSingleValueRenderer::ShareBoxMeasure()
{
    // The box's line holds the same text in the same font, measured already: the marker's own
    // measure (its size alone counts) is taken from it rather than laid out a second time.
    if (mMeasured && mMeasuredText == mDisplayText && mMeasuredFont == mLabelFont)
        return;
    const QVector<ZTextElement*>& elements = mStatsTextBox->GetTextElements();
    if (elements.size() != 1)
        return;
    const ZTextElement* line = elements.first();
    if (line->GetText() != mDisplayText || line->font() != mLabelFont
        || line->GetTextOption().wrapMode() != QTextOption::NoWrap)
        return;
    const QSizeF size = line->effectiveSizeHint(Qt::PreferredSize);
    const double margin = line->GetMargin();
    mMeasuredRect = QRectF(0.0, 0.0, size.width() - 2.0 * margin, size.height() - 2.0 * margin);
    mMeasuredText = mDisplayText;
    mMeasuredFont = mLabelFont;
    mMeasured = true;
}

void VNStatisticsSingleValueRenderer::PlaceTextBox()
{
    UpdateBoxText();
    const QColor colour = BoxColour();
    if (colour != mStatsTextBox->mActiveBorderColor || colour != mStatsTextBox->mInactiveBorderColor) {
        mStatsTextBox->mActiveBorderColor = colour;
        mStatsTextBox->mInactiveBorderColor = colour;
        mStatsTextBox->update();
    }

    const QGraphicsItem* parent = parentItem();
    if (!mAxis || !parent)
        return;
    QPointF wish = mWish;
    const QRectF parentRect = parent->boundingRect();
    double left = parentRect.left();
    if (mAxis->IsMirrored()) {
        const double frame = mStatsTextBox->mDrawBorder ? 2.0 * mStatsTextBox->mNotFocusedBorderWidth : 0.0;
        left = parentRect.width() - (mStatsTextBox->size().width() + frame);
    }
    // From the value's whole pixel, as the line is drawn: a value that stays on its pixel leaves the
    // box where it was, and nothing of it is painted again.
    const double c = ToWholePixels(mStatsTextBox->parentItem(), QPointF(0.0, GetAnchorPixel())).y();
    const double h = mStatsTextBox->size().height();
    switch (mKind) {
    // Other boxes in the way are the arrangement's: it keeps every read-out apart.
    case HardThreshold:
    case SoftThreshold:
        wish = QPointF(left, c - mStatsTextBox->rect().height() / 2.0 - h);
        break;
    // A limit's box stands beyond its line, or inside it where beyond would leave the plot (a minimum at
    // the plot's bottom edge is read above its line, not below the plot), a pixel off the line there so
    // that the box does not hide it.
    case UpperLimit:
        wish = QPointF(left, c - h < parentRect.top() ? c + 1 : c - h);
        break;
    case LowerLimit:
        wish = QPointF(left, c + h > parentRect.bottom() ? c - h - 1 : c);
        break;
    case Count:
        wish = QPointF(left, int(parentRect.height() * 0.1) - h);
        break;
    default:
        break;
    }
    mWish = wish;
    // Statistics come many times a second and mostly leave the box's value on its pixel: a box that
    // wishes the same place at the same size in the same plot asks for no arrangement.
    QGraphicsItem* boxParent = mStatsTextBox->parentItem();
    const QRectF parentArea = boxParent ? boxParent->boundingRect() : QRectF();
    if (mPlaced && wish == mPlacedFor && mStatsTextBox->size() == mPlacedSize && parentArea == mPlacedIn)
        return;
    mPlaced = true;
    mPlacedFor = wish;
    mPlacedSize = mStatsTextBox->size();
    mPlacedIn = parentArea;
    if (ZReadoutArranger* arranger = ZReadoutArranger::Of(mStatsTextBox)) {
        arranger->Request();
        return;
    }
    if (mStatsTextBox->scale() != 1.0)
        mStatsTextBox->setScale(1.0);
    mStatsTextBox->setPos(wish);
}

bool VNStatisticsSingleValueRenderer::DescribeReadout(
    const ZDataArea& area, bool printing, ZReadoutLayout::Box& box) const
{
    const QGraphicsItem* parent = mStatsTextBox ? mStatsTextBox->parentItem() : nullptr;
    if (!parent || !mStatsTextBox->isVisible() || !mPlaced)
        return false;
    box.mKind = ZReadoutLayout::Statistic;
    const ZDataToken token = mRenderer ? mRenderer->GetDataToken() : ZDataToken();
    box.mKey = QStringLiteral("%1 %2 %3")
                   .arg(token.GetEUID().toString(), token.GetDataSetID().toString())
                   .arg(mStatistic);
    // A statistic stands at its value's line, over the data.
    box.mAvoidsPoints = false;
    box.mSize = mStatsTextBox->size();
    box.mWish = area.mapFromItem(parent, mWish);
    if (printing) {
        box.mWish = area.mapFromItem(mStatsTextBox, QPointF());
        box.mSize *= mStatsTextBox->scale();
    }
    return true;
}

void VNStatisticsSingleValueRenderer::PlaceReadout(const ZDataArea& area, const ZReadoutLayout::Place& place)
{
    QGraphicsItem* parent = mStatsTextBox ? mStatsTextBox->parentItem() : nullptr;
    if (!parent)
        return;
    // Scaled about its own origin, as the places are worked out; set only when it changes, so that a box
    // that stays as it is is not painted again.
    if (mStatsTextBox->transformOriginPoint() != QPointF())
        mStatsTextBox->setTransformOriginPoint(QPointF());
    if (mStatsTextBox->scale() != place.mScale)
        mStatsTextBox->setScale(place.mScale);
    mStatsTextBox->setPos(parent->mapFromItem(&area, place.mTopLeft));
}

void VNStatisticsSingleValueRenderer::hideEvent(QHideEvent* event)
{
    ZSingleValueRenderer::hideEvent(event);
    if (!mStatsTextBox)
        return;
    mStatsTextBox->hide();
    // The others may take the room it leaves.
    ZReadoutArranger::RequestFor(mStatsTextBox);
}

void VNStatisticsSingleValueRenderer::showEvent(QShowEvent* event)
{
    ZSingleValueRenderer::showEvent(event);
    if (!mStatsTextBox)
        return;
    mStatsTextBox->show();
    ZReadoutArranger::RequestFor(mStatsTextBox);
}

void VNStatisticsSingleValueRenderer::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    if (!container || !mStatsTextBox || !mOwner)
        return;
    const QRectF box = mStatsTextBox->geometry();
    const QGraphicsItem* boxParent = mStatsTextBox->parentItem();
    const QPointF topLeft = boxParent ? boxParent->mapToItem(mOwner, box.topLeft()) : box.topLeft();
    const auto add = [&](const char* image, const QPointF& position, int tip,
                         void (VNStatisticsSingleValueRenderer::*slot)()) {
        ZToolFloatingButtonItem* button = container->AddButton(
            ZResourceManager::GetImagePath(QString::fromLatin1(image)), mOwner, position, true);
        button->setZValue(100);
        button->setToolTip(ZResourceManager::GetString(tip));
        connect(button, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this, slot);
    };
    add("deleteTool.svg", QPointF(topLeft.x() + box.width(), topLeft.y()), RemoveStatisticText,
        &VNStatisticsSingleValueRenderer::SlotRemoveStatisticTriggered);
    add("showTabularStatistics.svg", QPointF(topLeft.x() - 44, topLeft.y()), ShowTableText,
        &VNStatisticsSingleValueRenderer::SlotToggleVisualStatistics);
}

void VNStatisticsSingleValueRenderer::OnBoxMouseRelease(bool&, ZMouseReleaseEventArgs&)
{
    qDebug() << "ZSingleValueRenderer::OnBoxMouseRelease";
    if (mButtonContainer && mStatsTextBox)
        mButtonContainer->ShowButtons();
}

void VNStatisticsSingleValueRenderer::OnBoxMoved(QGraphicsWidget&, const QPointF&)
{
    if (mButtonContainer)
        mButtonContainer->Clear();
}

void VNStatisticsSingleValueRenderer::SlotMenuAboutToHide()
{
    if (mButtonContainer)
        mButtonContainer->Clear();
}

void VNStatisticsSingleValueRenderer::SlotOnStatsTextBoxDestroyed(QObject*)
{
    mStatsTextBox = nullptr;
    if (mButtonContainer)
        mButtonContainer->mAnchorWidget = nullptr;
}

void VNStatisticsSingleValueRenderer::SlotOnStatsTextBoxDestroyed()
{
    SlotOnStatsTextBoxDestroyed(nullptr);
}

void VNStatisticsSingleValueRenderer::SlotRemoveStatisticTriggered()
{
    if (!mRenderer)
        return;
    bool minimum = mRenderer->mShowMinimumStatistic;
    bool maximum = mRenderer->mShowMaximumStatistic;
    bool mean = mRenderer->mShowMeanStatistic;
    bool standardDeviation = mRenderer->mShowStandardDeviationStatistic;
    bool count = mRenderer->mShowCountStatistic;
    const bool tabular = mRenderer->GetShowTabularStatistics();
    switch (mStatistic) {
    case ZTwoDimensionDataRender::StatisticMinimum:
        minimum = false;
        break;
    case ZTwoDimensionDataRender::StatisticMaximum:
        maximum = false;
        break;
    case ZTwoDimensionDataRender::StatisticMean:
        mean = false;
        break;
    case ZTwoDimensionDataRender::StatisticStandardDeviation:
        standardDeviation = false;
        break;
    case ZTwoDimensionDataRender::StatisticCount:
        count = false;
        break;
    default:
        qWarning() << "VNStatisticsSingleValueRenderer: no statistic to remove for slot" << mStatistic;
        return;
    }
    // The owner's change of the selection deletes this box: nothing of it is touched afterwards.
    mRenderer->ApplyStatisticsSelection(minimum, maximum, mean, standardDeviation, count, tabular);
}

void VNStatisticsSingleValueRenderer::SlotStatisticsPressed()
{
    IPlotAreaOwner* display = mOwner ? mOwner->GetOwner() : nullptr;
    if (!display)
        return;
    ZCheckListWithStateType statistics;
    display->StatisticsListCopy(statistics);
    // A new menu per press, deleted when it closed, whatever happened to this box meanwhile.
    auto menu = std::make_unique<ZMenu>();
    menu->setObjectName(QStringLiteral("StatisticsMenu"));
    menu->SetKeepOpen(true);
    for (int i = 0; i < statistics.mNames.size(); ++i) {
        QAction* action = menu->addAction(statistics.mNames.at(i));
        action->setCheckable(true);
        action->setChecked(statistics.mChecks.value(i, false));
        action->setData(i);
    }
    connect(menu.get(), &QMenu::triggered, this,
        &VNStatisticsSingleValueRenderer::SlotStatisticsMenuItemTriggered);
    connect(menu.get(), &QMenu::aboutToHide, this, &VNStatisticsSingleValueRenderer::SlotMenuAboutToHide);
    const QPointer<VNStatisticsSingleValueRenderer> self(this);
    IUserAsker::Instance().ExecMenu(menu.get(), QCursor::pos());
    menu.reset();
    if (!self)
        return;
    qDebug() << "done";
}

void VNStatisticsSingleValueRenderer::SlotStatisticsMenuItemTriggered(QAction* action)
{
    IPlotAreaOwner* display = mOwner ? mOwner->GetOwner() : nullptr;
    if (!action || !display)
        return;
    const int index = action->data().toInt();
    ZCheckListWithStateType statistics;
    display->StatisticsListCopy(statistics);
    statistics.mChecks[index] = action->isChecked();
    // May delete this box.
    static_cast<IPlotAreaUndoableControls*>(mOwner)->SetStatistics(statistics);
}

void VNStatisticsSingleValueRenderer::SlotToggleVisualStatistics()
{
    IPlotAreaOwner* display = mOwner ? mOwner->GetOwner() : nullptr;
    if (!display)
        return;
    ZCheckListWithStateType statistics;
    display->StatisticsListCopy(statistics);
    if (statistics.mNames.isEmpty())
        return;
    statistics.mChecks[statistics.mNames.size() - 1] = !GetShowTabularStatistics();
    statistics.mState = true;
    static_cast<IPlotAreaUndoableControls*>(mOwner)->SetStatistics(statistics);
}
