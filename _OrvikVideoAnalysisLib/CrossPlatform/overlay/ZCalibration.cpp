/*
 * Keeps a bar between two draggable ends, an editable length and a units label in step, and
 * derives the length per pixel from them. Dragged ends, new lengths, new units and loaded values
 * all run through Update into FitCalibrationBar, which lays everything out from the handle
 * positions, refreshes mPixelLength and raises ObjectChanged unless mLoading or mQuiet is set.
 * What the user types or picks is not stored here but raised as CalibrationChangeRequest;
 * SetLength and SetUnits store values. The two texts may hang on the overlay's frame item and die
 * before the tool, so their pointers can become null.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportPictureCursor.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAppearanceProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayGeometry.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZPolygonPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZRectPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZSimpleTextPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTextPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QAction>
#include <QBrush>
#include <QDebug>
#include <QDomElement>
#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHash>
#include <QMenu>
#include <QPen>
#include <QVector2D>

#include <cmath>

namespace {
// Save writes these names and Load looks them up, so renaming one leaves that value in existing
// files unread.
const QString UnitsAttribute = QStringLiteral("Units");
const QString LengthAttribute = QStringLiteral("Length");

// value in `from` expressed in `to`; NaN when the units do not convert.
double ConvertUnits(double value, int from, int to)
{
    if (from == to)
        return value;
    ZUnitConversion conversion;
    conversion.SetSourceUnit(from);
    conversion.SetTargetUnit(to);
    if (conversion.ComputeFactors() != ZUnitConversion::Ready)
        return std::nan("");
    ZDataValue converted = ZDataValue::MakeSet(value);
    conversion.Convert(converted);
    return converted.GetValue();
}

// The localised name; the saved name where the catalog has none.
QString UnitName(int unit)
{
    const QString name = ZHWResourceInfo::Instance().GetUnitName(unit);
    return name.isEmpty() ? GetUnitCodeName(unit) : name;
}

QFont BoldLabelFont(IAppearanceProvider* appearance)
{
    QFont font;
    if (appearance)
        appearance->GetLabelFont(font);
    // Set after GetLabelFont, so that bold wins over whatever weight the provider put into the
    // font.
    font.setWeight(75);
    return font;
}
} // namespace

ZCalibration::ZCalibration(QGraphicsObject* overlay)
    : ZToolObject(overlay)
{
    mObjectType = OverlayObjectType::CalibrationTool;
    // Presses on the tool itself fall through; the handles and the units label are items that take
    // their own.
    setAcceptedMouseButtons(Qt::NoButton);
    mBar = new ZPolygonPrimitive(this);
    mBar->setAcceptHoverEvents(false);
    // Without a ZVideoOverlay or its frame rectangle the texts become children of the tool. Later
    // code therefore compares parentItem() with this before it maps coordinates or deletes a text.
    auto* videoOverlay = dynamic_cast<ZVideoOverlay*>(GetVideoOverlay());
    QGraphicsItem* textParent = videoOverlay && videoOverlay->GetFrameRectangle()
        ? static_cast<QGraphicsItem*>(videoOverlay->GetFrameRectangle())
        : static_cast<QGraphicsItem*>(this);
    mLengthText = new ZTextPrimitive(textParent, GetAppearance());
    mUnitsLabel = new ZSimpleTextPrimitive(textParent, GetAppearance());
    mUnitsLabel->mPassive = false;
    mUnitsLabel->setAcceptedMouseButtons(Qt::LeftButton);
    // Lists the texts for SetVisible, because items on the frame rectangle do not follow the
    // tool's own visibility.
    mLabelItems = { mLengthText, mUnitsLabel };
    mHandleA = new ZDragHandle(this);
    mHandleB = new ZDragHandle(this);
    mHandles = { mHandleA, mHandleB };
    bool loaded = false;
    const QCursor cursor
        = ZTableSupport::PictureCursor(QStringLiteral("cursor_VideoAnalysisMoveAnyDirection.png"), &loaded);
    for (ZDragHandle* handle : qAsConst(mHandles))
        handle->setCursor(loaded ? cursor : QCursor(Qt::SizeAllCursor));

    mUnitsLabel->MousePressed.AddHandler(ZTwoArgDelegate(this, &ZCalibration::OnUnitsLabelPressed));
    mUnitsLabel->MouseReleased.AddHandler(ZTwoArgDelegate(this, &ZCalibration::ShowUnitsMenu));
    mUnitsLabel->HoverEntered.AddHandler(ZTwoArgDelegate(this, &ZCalibration::OnHoverEntered));
    mUnitsLabel->HoverLeft.AddHandler(ZTwoArgDelegate(this, &ZCalibration::OnHoverLeft));
    mLengthText->HoverEntered.AddHandler(ZTwoArgDelegate(this, &ZCalibration::OnHoverEntered));
    mLengthText->HoverLeft.AddHandler(ZTwoArgDelegate(this, &ZCalibration::OnHoverLeft));
    mLengthText->EditingFinished.AddHandler(ZTwoArgDelegate(this, &ZCalibration::OnLengthEdited));
    mLengthText->TextEdited.AddHandler(ZOneArgDelegate(this, &ZCalibration::OnTextEdited));
    mLengthText->ItemDeleted.AddHandler(ZOneArgDelegate(this, &ZCalibration::OnTextItemDeleted));
    mUnitsLabel->ItemDeleted.AddHandler(ZOneArgDelegate(this, &ZCalibration::OnTextItemDeleted));
    if (videoOverlay)
        videoOverlay->ScaleChanged.AddHandler(ZOneArgDelegate(this, &ZCalibration::OnScaleChanged));
    ConnectHandles();
    SetHandleColor(mColor);
    UpdateAppearance();
}

// Handlers come off before the texts are deleted, so that ItemDeleted cannot call back into a tool
// that is being destroyed. Only texts on another parent are deleted here; those that are children
// of the tool go with it in the QGraphicsItem destructor. A text that died earlier is already null
// and is skipped.
ZCalibration::~ZCalibration()
{
    mLabelItems.clear();
    if (mUnitsLabel) {
        mUnitsLabel->ItemDeleted.RemoveHandler(ZOneArgDelegate(this, &ZCalibration::OnTextItemDeleted));
        mUnitsLabel->MousePressed.RemoveHandler(ZTwoArgDelegate(this, &ZCalibration::OnUnitsLabelPressed));
        mUnitsLabel->MouseReleased.RemoveHandler(ZTwoArgDelegate(this, &ZCalibration::ShowUnitsMenu));
        mUnitsLabel->HoverEntered.RemoveHandler(ZTwoArgDelegate(this, &ZCalibration::OnHoverEntered));
        mUnitsLabel->HoverLeft.RemoveHandler(ZTwoArgDelegate(this, &ZCalibration::OnHoverLeft));
        if (mUnitsLabel->parentItem() != this)
            delete mUnitsLabel;
    }
    if (mLengthText) {
        mLengthText->ItemDeleted.RemoveHandler(ZOneArgDelegate(this, &ZCalibration::OnTextItemDeleted));
        mLengthText->HoverEntered.RemoveHandler(ZTwoArgDelegate(this, &ZCalibration::OnHoverEntered));
        mLengthText->HoverLeft.RemoveHandler(ZTwoArgDelegate(this, &ZCalibration::OnHoverLeft));
        mLengthText->EditingFinished.RemoveHandler(ZTwoArgDelegate(this, &ZCalibration::OnLengthEdited));
        mLengthText->TextEdited.RemoveHandler(ZOneArgDelegate(this, &ZCalibration::OnTextEdited));
        if (mLengthText->parentItem() != this)
            delete mLengthText;
    }
}

// Qt deletes child items with their parent, so the frame rectangle can take the texts with it
// while the tool lives on. The item is only compared, not used, and the null left behind makes
// layout, colouring and length editing return early.
void ZCalibration::OnTextItemDeleted(QGraphicsItem* item)
{
    mLabelItems.removeOne(item);
    if (item == mLengthText)
        mLengthText = nullptr;
    if (item == mUnitsLabel)
        mUnitsLabel = nullptr;
}

// Gate for SetUnits and Load. The codes are not one unbroken range: 1285 is refused.
bool ZCalibration::IsLengthUnit(int unit)
{
    switch (unit) {
    case 1280:
    case 1281:
    case 1282:
    case 1283:
    case 1284:
    case 1286:
    case 1287:
    case 1288:
        return true;
    default:
        return false;
    }
}

// Reverses GetUnitCodeName with a table built on the first call. The match is exact, including
// case, and unit stays untouched when the name is unknown. The table also holds codes that are not
// lengths, so a caller that needs a length must still ask IsLengthUnit.
bool ZCalibration::ParseUnitName(const QString& name, int& unit)
{
    static const QHash<QString, int> codes = [] {
        QHash<QString, int> table;
        for (int code : { -1, 0, 7936, 7937, 7938, 7939, 256, 257, 258, 259, 260, 261, 2560, 2561, 2816, 2817,
                 3072, 3073, 1536, 1537, 1280, 1281, 1282, 1283, 1284, 1286, 1287, 1288, 2048, 2049, 2050,
                 2051, 2052, 2053, 2054, 2055, 2304, 2305, 2306, 2307, 2308, 2309, 2310, 2311, 2312, 2313 })
            table.insert(GetUnitCodeName(code), code);
        return table;
    }();
    const auto found = codes.constFind(name);
    if (found == codes.constEnd())
        return false;
    unit = found.value();
    return true;
}

// Keeps the physical length and re-expresses the number: 2 in metres becomes 200 in centimetres.
// Unit and number must both change before Update, which displays them side by side. UnitsChanged
// comes last, when the layout already shows the new unit.
void ZCalibration::SetUnits(int units)
{
    if (units == mUnits)
        return;
    if (!IsLengthUnit(units)) {
        qWarning() << "ZCalibration::SetUnits : unit" << units << "is no length unit; kept" << mUnits;
        return;
    }
    const int old = mUnits;
    mUnits = units;
    mLength = ConvertUnits(mLength, old, units);
    Update();
    UnitsChanged.Raise(old, units);
}

// Takes the number in the current units. Zero, negative, infinite and NaN values leave the old
// length in place, since the scale is computed from it.
void ZCalibration::SetLength(double length)
{
    if (!std::isfinite(length) || length <= 0.0) {
        qWarning() << "ZCalibration::SetLength : refused" << length
                   << "; a calibration length is finite and above 0";
        return;
    }
    mLength = length;
    Update();
    ObjectChanged.Raise(this, OverlayObjectChangeEventArgs());
}

// A length of 2 in the target unit over a bar of 400 pixels gives 0.005. FitCalibrationBar stores
// mPixelLength only for bars of at least one unit, so while the bar is too short this still
// divides by the last usable length.
double ZCalibration::GetMetresPerPixel()
{
    return ConvertUnits(mLength, mUnits, mTargetUnits) / mPixelLength;
}

void ZCalibration::CopyFrom(ZCalibration* other)
{
    if (!other || other == this)
        return;
    CopyColor(other);
    mUnits = other->mUnits;
    mHandleA->setPos(other->mHandleA->pos());
    mHandleB->setPos(other->mHandleB->pos());
    UpdateAppearance();
    Update();
}

// The first point goes to handle A and the second to B. With fewer points the remaining handle
// stays where it is, and further points are ignored.
void ZCalibration::SetBarEnds(const QVector<QPointF>& points)
{
    if (points.size() > 0)
        mHandleA->setPos(points.at(0));
    if (points.size() > 1)
        mHandleB->setPos(points.at(1));
    Update();
}

// During a drag the handle still reports its old place. If it stands at (10,10) and is about to go
// to (50,10), this returns (50,10), while the other handle gives its real position.
QPointF ZCalibration::PositionOf(ZDragHandle* handle) const
{
    return handle == mMovingHandle ? mMovingPosition : handle->pos();
}

// Update can raise ObjectChanged, and a handler may move a handle in turn; the flag stops such a
// nested move from starting another layout. The announced position is used only for the duration
// of Update, and clearing mMovingHandle makes PositionOf read the real positions again.
void ZCalibration::OnHandleMoving(QGraphicsItem* handle, QPointF& position)
{
    if (mInHandleReaction)
        return;
    mInHandleReaction = true;
    if (handle == mHandleA || handle == mHandleB) {
        // Announced before the handle moves: the bar follows the position it is about to take.
        mMovingHandle = static_cast<ZDragHandle*>(handle);
        mMovingPosition = position;
        Update();
        mMovingHandle = nullptr;
    }
    mInHandleReaction = false;
}

// Only the label follows while the user types. A full Update would write the stored length back
// over the half-typed text.
void ZCalibration::OnTextEdited(QGraphicsItem*)
{
    PlaceUnitsLabel();
}

// Puts the label against the right edge of the number, centred on its height. A number at (100,50)
// measuring 40 by 20 with a label 12 high gives (140,54). This works without mapping because both
// texts share one parent.
void ZCalibration::PlaceUnitsLabel()
{
    if (!mLengthText || !mUnitsLabel)
        return;
    const QRectF text = mLengthText->boundingRect();
    mUnitsLabel->setPos(mLengthText->pos().x() + text.width(),
        mLengthText->pos().y() + text.center().y() - mUnitsLabel->boundingRect().height() / 2.0);
}

// For layouts that change no calibration value, so listeners get no ObjectChanged. The flag is
// cleared rather than restored, so these calls must not be nested.
void ZCalibration::LayOutQuietly()
{
    mQuiet = true;
    Update();
    mQuiet = false;
}

// The argument is not needed, as FitCalibrationBar asks the appearance provider for the label
// scale itself.
void ZCalibration::OnScaleChanged(double)
{
    LayOutQuietly();
}

void ZCalibration::Update()
{
    FitCalibrationBar();
}

// Works in three steps: the bar's shape, the block of number and unit beside end A, then the
// measured pixel length. Returns at once when either text is gone, which also leaves mPixelLength
// as it was and raises nothing.
void ZCalibration::FitCalibrationBar()
{
    if (!mLengthText || !mUnitsLabel)
        return;
    IAppearanceProvider* appearance = GetAppearance();
    const double f = 5.0 * (appearance ? appearance->GetLabelScale() : 1.0);
    const QPointF a = PositionOf(mHandleA);
    const QPointF b = PositionOf(mHandleB);
    const QLineF bar(a, b);
    const double e = bar.length();
    // The outline is drawn as if A were the origin and B lay at (e,0), then moved and turned into
    // place. With f = 5 and e = 100 it spans x from -5 to 105 and y from -25 to 0, its two points
    // touching (0,0) and (100,0).
    mBar->setPolygon(QPolygonF(
        { QPointF(0, 0), QPointF(0, -2 * f), QPointF(f, -3 * f), QPointF(e - f, -3 * f), QPointF(e, -2 * f),
            QPointF(e, 0), QPointF(e + f, -2 * f), QPointF(e + f, -4 * f), QPointF(e, -5 * f),
            QPointF(0, -5 * f), QPointF(-f, -4 * f), QPointF(-f, -2 * f), QPointF(0, 0) }));
    mBar->setPos(a);
    // Both atan2 on y-down coordinates and setRotation count clockwise on screen, so no sign
    // change is needed: B straight below A gives 90.
    mBar->setRotation(std::atan2(b.y() - a.y(), b.x() - a.x()) * OverlayGeometry::RadiansToDegrees);

    const QFont font = BoldLabelFont(appearance);
    mUnitsLabel->setFont(font);
    mLengthText->setFont(font);
    ZNumberFormatter formatter;
    formatter.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    formatter.SetFixedDecimals(GetPrecision());
    mLengthText->setPlainText(formatter.FormatValue(mLength));
    mLengthText->adjustSize();
    mLengthText->setTransformOriginPoint(mLengthText->boundingRect().center());
    mUnitsLabel->setText(UnitName(mUnits));

    QGraphicsItem* textParent = mLengthText->parentItem();
    // Measured only now, because the fonts and texts set above change both bounds.
    const QRectF textBounds = mLengthText->boundingRect();
    const QRectF labelBounds = mUnitsLabel->boundingRect();
    QRectF block(0.0, 0.0, labelBounds.width() + textBounds.width(),
        std::max(labelBounds.height(), textBounds.height()));
    // The texts are measured in their parent's coordinates while the bar is in the tool's, so the
    // block is mapped before the two are combined.
    if (textParent && textParent != this)
        block = mapRectFromItem(textParent, block);
    QLineF across(a, b);
    // QLineF angles run counterclockwise, so taking off 90 turns the line clockwise: for a bar
    // running right it points down, away from the side the outline is drawn on. A bar of no length
    // has no direction to turn, so a unit line to the right replaces it.
    if (e > 0.0)
        across.setAngle(across.angle() - 90.0);
    else
        across = QLineF(a, a + QPointF(1.0, 0.0));
    // An empty text block has no border: the text then sits against the bar's end.
    double r = 0.0;
    if (!OverlayGeometry::RectCentreToBorderDistance(
            QRectF(-block.width() / 2.0, -block.height() / 2.0, block.width(), block.height()),
            across.angle(), r))
        r = 0.0;
    // A quarter of the handle radius is the gap between block and bar. A block 60 by 20 straight
    // below the end has its border 10 from its centre; a radius of 8 adds 2, making 12.
    r += (appearance ? appearance->GetHandleRadius() : 0.0) / 4.0;
    across.setLength(r);
    const auto toTextParent = [this, textParent](const QPointF& point) {
        return textParent && textParent != this ? mapToItem(textParent, point) : point;
    };
    const QPointF start = toTextParent(across.p1());
    const QPointF end = toTextParent(across.p2());
    QPointF g = end;
    if (!OverlayGeometry::PointBeforeStart(end, start, r, g))
        g = end;
    // g is the block's centre, whereas setPos takes the top-left corner. The block spans number
    // and unit together, so the pair is centred rather than the number alone.
    mLengthText->setPos(g - QPointF(block.width() / 2.0, block.height() / 2.0));
    PlaceUnitsLabel();

    const double length = double(QVector2D(a - b).length());
    // A bar shorter than one picture unit gives no usable scale: the one from before stays.
    const bool tooShort = !std::isfinite(length) || length < 1.0;
    // Recolours only when the bar crosses the limit. UpdateAppearance does not call back into the
    // layout, so this cannot recurse.
    if (tooShort != mTooShort) {
        mTooShort = tooShort;
        UpdateAppearance();
    }
    if (!tooShort)
        mPixelLength = length;
    // Raised last, so that a handler calling GetMetresPerPixel gets the scale of the new bar.
    if (!mLoading && !mQuiet)
        ObjectChanged.Raise(this, OverlayObjectChangeEventArgs());
}

// Only the bar takes the warning colour when it is too short; the texts keep the tool's colour.
// The bar is handled before the null check because it is still there when the texts are gone.
void ZCalibration::UpdateAppearance()
{
    const QColor color = GetEffectiveColor();
    QPen pen(mTooShort ? WarningColor() : color, GetPenWidth(), IsDimmed() ? Qt::DotLine : Qt::SolidLine,
        Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen keeps its width on screen at any zoom.
    pen.setCosmetic(true);
    mBar->setPen(pen);
    if (!mLengthText || !mUnitsLabel)
        return;
    mLengthText->setDefaultTextColor(color);
    mUnitsLabel->setBrush(QBrush(color));
}

// The default bar is vertical, near the left edge and half the frame high. In a frame of 1200 by
// 800 the first end is (100,600) and the second (100,200).
QPointF ZCalibration::DefaultEnd(bool first)
{
    IVideoOverlay* overlay = GetVideoOverlay();
    const QSizeF frame = overlay ? QSizeF(overlay->GetVideoInfo().mFrameSize) : QSizeF();
    const double w = frame.width();
    const double h = frame.height();
    return QPointF(w * 0.5 / 6.0, h * 0.5 + (first ? 1.0 : -1.0) * h * 0.25);
}

void ZCalibration::SetInitialPosition()
{
    mHandleA->setPos(DefaultEnd(true));
    mHandleB->setPos(DefaultEnd(false));
    Update();
    ZToolObject::SetInitialPosition();
}

// Parses the typed text and passes it on as a request; mLength does not change here. "abc", "0" or
// "-3" is refused, and the quiet layout then writes the stored length back into the text. When
// kept is false nothing is parsed.
void ZCalibration::OnLengthEdited(QGraphicsItem*, bool kept)
{
    if (!kept || !mLengthText)
        return;
    const QString text = mLengthText->toPlainText().trimmed();
    double length = 0.0;
    if (!ZNumberFormatter::ParseTypedNumberText(text, length) || !std::isfinite(length) || length <= 0.0) {
        qWarning().noquote() << QStringLiteral(
            "ZCalibration::OnLengthEdited : \"%1\" is no length above 0; kept %2")
                                    .arg(text.left(64))
                                    .arg(mLength);
        LayOutQuietly();
        return;
    }
    CalibrationChangeRequest.Raise(this, CalibrationChangeRequestEventArgs { length, mUnits });
}

// Nothing happens on the press; the menu opens on release, in ShowUnitsMenu.
void ZCalibration::OnUnitsLabelPressed(QGraphicsItem*, QGraphicsSceneMouseEvent&)
{
}

void ZCalibration::ShowUnitsMenu(QGraphicsItem*, QGraphicsSceneMouseEvent& event)
{
    IVideoOverlay* overlay = GetVideoOverlay();
    if (!overlay || !mUnitsLabel)
        return;
    QMenu menu;
    menu.setObjectName(QStringLiteral("CalibrationUnitsMenu"));
    const QList<int> units = overlay->GetCalibrationDataUnitChoices();
    for (int unit : units) {
        QAction* action = menu.addAction(UnitName(unit));
        action->setData(unit);
        // The current unit is shown ticked but cannot be chosen, so picking it again raises no
        // request.
        if (unit == mUnits) {
            action->setCheckable(true);
            action->setChecked(true);
            action->setEnabled(false);
        }
    }
    // The mouse position serves only when the scene has no view. Otherwise the menu opens at the
    // label's lower left corner, mapped from item to scene, to the first view's viewport and then
    // to the screen.
    QPoint at = event.screenPos();
    const QList<QGraphicsView*> views = scene() ? scene()->views() : QList<QGraphicsView*>();
    if (!views.isEmpty()) {
        QGraphicsView* view = views.first();
        const QPointF corner = mUnitsLabel->mapToScene(mUnitsLabel->boundingRect().bottomLeft());
        at = view->viewport()->mapToGlobal(view->mapFromScene(corner));
    }
    QAction* chosen = IUserAsker::Instance().ExecMenu(&menu, at);
    // The answer is null when nothing was picked. It comes from IUserAsker, so it is also checked
    // to be an enabled action of this very menu.
    if (!chosen || !chosen->isEnabled() || !menu.actions().contains(chosen))
        return;
    // Zero is no valid length, which tells a change of units apart from the requests of
    // OnLengthEdited, whose length is above 0.
    CalibrationChangeRequest.Raise(this, CalibrationChangeRequestEventArgs { 0.0, chosen->data().toInt() });
}

void ZCalibration::OnHoverEntered(QGraphicsItem* item, QGraphicsSceneHoverEvent&)
{
    item->setCursor(item == mUnitsLabel ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void ZCalibration::OnHoverLeft(QGraphicsItem* item, QGraphicsSceneHoverEvent&)
{
    item->unsetCursor();
}

void ZCalibration::SetToolTip(const QString& text)
{
    mHandleA->setToolTip(text);
    mHandleB->setToolTip(text);
    mBar->setToolTip(text);
}

// Texts on the frame rectangle have to be switched one by one. OnTextItemDeleted takes dead ones
// off the list, so the loop meets only living items.
void ZCalibration::SetVisible(bool visible)
{
    ZToolObject::SetVisible(visible);
    for (QGraphicsItem* item : qAsConst(mLabelItems))
        item->setVisible(visible);
}

void ZCalibration::Save(QDomElement& element)
{
    ZToolObject::Save(element);
    element.setAttribute(UnitsAttribute, GetUnitCodeName(mUnits));
    // Six significant digits are kept, so 1.23456789 is saved as 1.23457. The number is in mUnits
    // and means nothing without the units attribute beside it.
    element.setAttribute(LengthAttribute, QString::number(mLength, 'g', 6));
}

// Each value is checked on its own: a bad one is logged and replaced or left as it was, and the
// rest still load. mLoading holds back ObjectChanged until the tool is complete.
void ZCalibration::Load(QDomElement& element)
{
    mLoading = true;
    ZToolObject::Load(element);
    for (ZDragHandle* handle : qAsConst(mHandles)) {
        const QPointF at = handle->pos();
        // Only the unusable end is reset. An end at x = 2e7 goes to its default place while the
        // other keeps its loaded position.
        if (!std::isfinite(at.x()) || !std::isfinite(at.y()) || std::abs(at.x()) > 1e7
            || std::abs(at.y()) > 1e7) {
            qWarning() << "ZCalibration::Load : a bar end at" << at << "is unusable; the default end taken";
            handle->setPos(DefaultEnd(handle == mHandleA));
        }
    }
    if (element.hasAttribute(UnitsAttribute)) {
        const QString name = element.attribute(UnitsAttribute);
        int unit = mUnits;
        // The parser also accepts names of units that are not lengths, hence the second test. The
        // field is set directly because SetUnits would convert the length.
        if (!name.isEmpty() && ParseUnitName(name, unit) && IsLengthUnit(unit))
            mUnits = unit;
        else
            qWarning().noquote() << QStringLiteral(
                "ZCalibration::Load : \"Units\" \"%1\" is no length unit; kept %2")
                                        .arg(name.left(64), GetUnitCodeName(mUnits));
    }
    if (element.hasAttribute(LengthAttribute)) {
        double length = 0.0;
        if (XmlParseDouble(element.attribute(LengthAttribute), length) && std::isfinite(length)
            && length > 0.0)
            mLength = length;
        else
            qWarning().noquote() << QStringLiteral(
                "ZCalibration::Load : \"Length\" \"%1\" is no length above 0; kept %2")
                                        .arg(element.attribute(LengthAttribute).left(64))
                                        .arg(mLength);
    }
    // Needed besides Update, which recolours only when the bar becomes too short or long enough
    // again.
    UpdateAppearance();
    Update();
    mLoading = false;
}
