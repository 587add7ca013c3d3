/*
 * Shows the pointer's position as text below a handle. Hover events from the overlay reach
 * SetLocation, which stores the point in mLocation; Update then converts it to world units and
 * rewrites the label. Changes of scale, calibration or axes run Update again with the same point.
 * Moving the handle moves only the label, not the point that is read out. Handle and label may
 * belong to the overlay's frame rectangle instead of the tool, so either can be deleted first;
 * OnItemDeleted clears the pointers, and the methods check them.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZLocationTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportPictureCursor.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAppearanceProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ICoordinateSystemConverter.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayCalibrationTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/WorldLengthUnits.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCirclePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZRectPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZSimpleTextPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QBrush>
#include <QDomElement>
#include <QFont>
#include <QPen>

#include <limits>

namespace {
// The unit of the data storage, and of the read-out when no calibration tool gives another.
constexpr int LocationMetres = WorldLengthUnits::Metres;
constexpr int LocationGenericType = 6;
} // namespace

ZLocationTool::ZLocationTool(QGraphicsObject* overlay)
    : ZToolObject(overlay)
{
    auto* videoOverlay = dynamic_cast<ZVideoOverlay*>(overlay);
    QGraphicsItem* frame = videoOverlay ? videoOverlay->GetFrameRectangle() : nullptr;
    mMarker = new ZCirclePrimitive(this);
    mMarker->setRect(-2.0, -2.0, 4.0, 4.0);
    mMarker->setPen(QPen(Qt::red));
    mMarker->hide();
    // Handle and label hang on the frame rectangle when there is one, otherwise on the tool. The
    // destructor relies on this choice to know what it must delete itself.
    mHandle = new ZDragHandle(frame ? frame : static_cast<QGraphicsItem*>(this), GetAppearance());
    bool loaded = false;
    const QCursor cursor
        = ZTableSupport::PictureCursor(QStringLiteral("cursor_VideoAnalysisMoveAnyDirection.png"), &loaded);
    // The system's four-way cursor stands in when the picture cannot be loaded.
    mHandle->setCursor(loaded ? cursor : QCursor(Qt::SizeAllCursor));
    mHandle->setZValue(100);
    mHandles = { mHandle };
    mLabel = new ZSimpleTextPrimitive(frame ? frame : static_cast<QGraphicsItem*>(this), GetAppearance());
    mLabel->setVisible(true);
    // The label takes neither hover nor clicks, so it does not keep them from the items under it.
    mLabel->setAcceptHoverEvents(false);
    mLabel->setAcceptedMouseButtons(Qt::NoButton);
    mLabelItems.append(mLabel);
    // A frame rectangle that is destroyed takes its children with it, possibly before this tool;
    // the tool must then drop its pointers.
    for (INotifyObjectDeleted* item :
        { static_cast<INotifyObjectDeleted*>(mHandle), static_cast<INotifyObjectDeleted*>(mLabel) })
        item->ItemDeleted.AddHandler(ZOneArgDelegate(this, &ZLocationTool::OnItemDeleted));
    setAcceptedMouseButtons(Qt::NoButton);
    mObjectType = OverlayObjectType::LocationTool;
    ConnectHandles();
    if (videoOverlay) {
        videoOverlay->ScaleChanged.AddHandler(ZOneArgDelegate(this, &ZLocationTool::OnScaleChanged));
        videoOverlay->HoverPositionChanged.AddHandler(ZOneArgDelegate(this, &ZLocationTool::SetLocation));
        mCalibration = videoOverlay->GetCalibrationToolObject();
        mConverter = videoOverlay->GetCoordinateSystemConverter();
        // The converter reports changes of the axes and the calibration once it has followed them.
        for (IOverlayObject* tool : { mCalibration, mConverter })
            if (tool)
                tool->ObjectChanged.AddHandler(ZTwoArgDelegate(this, &ZLocationTool::OnObjectChanged));
    }
}

// Handlers come off before the items are deleted, so OnItemDeleted is not called back from here.
// They come off even when the items are children of the tool: Qt deletes those in the base
// destructor, when this class's part is already gone. Items with another parent would outlive the
// tool and are deleted here.
ZLocationTool::~ZLocationTool()
{
    mLabelItems.clear();
    if (mLabel) {
        mLabel->ItemDeleted.RemoveHandler(ZOneArgDelegate(this, &ZLocationTool::OnItemDeleted));
        if (mLabel->parentItem() != this)
            delete mLabel;
    }
    if (mHandle) {
        DisconnectHandles();
        mHandles.clear();
        mHandle->ItemDeleted.RemoveHandler(ZOneArgDelegate(this, &ZLocationTool::OnItemDeleted));
        if (mHandle->parentItem() != this)
            delete mHandle;
    }
}

void ZLocationTool::OnItemDeleted(QGraphicsItem* item)
{
    mLabelItems.removeOne(item);
    if (item == mLabel)
        mLabel = nullptr;
    // A handle going away takes its own subscriptions along.
    if (item == mHandle) {
        mHandles.clear();
        mHandle = nullptr;
    }
}

void ZLocationTool::SetToolTip(const QString& text)
{
    if (mHandle)
        mHandle->setToolTip(text);
}

// Empty once the label has been deleted.
QString ZLocationTool::GetReadOut() const
{
    return mLabel ? mLabel->text() : QString();
}

void ZLocationTool::Update()
{
    UpdateAppearance();
    if (!mLabel)
        return;
    int units = LocationMetres;
    if (auto* calibration = dynamic_cast<IOverlayCalibrationTool*>(mCalibration))
        units = calibration->GetUnits();
    // The pointer's picture position in metres along the axes, then in the calibration's units.
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = x;
    if (auto* converter = dynamic_cast<ICoordinateSystemConverter*>(mConverter)) {
        // Uses the last hover position, not the handle's place.
        if (const std::optional<QVector4D> world = converter->MapFromOverlay(mLocation)) {
            x = WorldLengthUnits::FromMetres(double(world->x()), units);
            y = WorldLengthUnits::FromMetres(double(world->y()), units);
        }
    }
    ZNumberFormatter formatter;
    formatter.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    formatter.SetFixedDecimals(GetPrecision());
    QFont font;
    if (IAppearanceProvider* appearance = GetAppearance())
        appearance->GetLabelFont(font);
    // Set after the provider has filled the font, so this weight holds whatever font it chose.
    font.setWeight(75);
    mLabel->setFont(font);
    // With two decimals, 1.5 and 0.25 read "1.50 , 0.25" followed by the unit's name.
    mLabel->setText(QStringLiteral("%1 , %2 %3")
                        .arg(formatter.FormatValue(x), 0, QLatin1Char(' '))
                        .arg(formatter.FormatValue(y), 0, QLatin1Char(' '))
                        .arg(WorldLengthUnits::Name(units), 0, QLatin1Char(' ')));
    // Comes last because the place depends on the label's height, which the new font and text may
    // have changed.
    if (mHandle)
        PlaceLabel(mHandle->pos());
}

// The label's left edge lines up with the handle's centre and its top lies one label height lower:
// a handle at (16, 16) and a label 14 high give (16, 30). Handle and label share a parent, so
// their positions can be compared directly.
void ZLocationTool::PlaceLabel(const QPointF& handlePosition)
{
    if (mLabel)
        mLabel->setPos(handlePosition.x(), handlePosition.y() + mLabel->boundingRect().height());
}

void ZLocationTool::UpdateAppearance()
{
    if (mLabel)
        mLabel->setBrush(QBrush(GetEffectiveColor()));
}

void ZLocationTool::SetInitialPosition()
{
    if (mHandle)
        mHandle->setPos(16.0, 16.0);
    // Needed even with a handle: setPos reports nothing when the handle is already at that point.
    Update();
}

// The tool offers a constant zero; the position itself is given out through GetLocation and
// GetReadOut.
ZDataValue ZLocationTool::GetValue()
{
    return ZDataValue::MakeSet(0.0);
}

void ZLocationTool::CreateDataStorage()
{
    auto* overlay = dynamic_cast<ZVideoOverlay*>(GetVideoOverlay());
    // A storage is made once per tool, and only under a ZVideoOverlay, whose depository holds it.
    if (mDataStorage || !overlay)
        return;
    mDataStorage = overlay->GetDepository()->AddStorage(0xffffffffu, LocationMetres, LocationGenericType,
        overlay->GetAnalysisText(14, 0), overlay->GetAnalysisText(14, 1), overlay->GetAnalysisText(14, 2),
        QStringLiteral("Video Analysis Location Tool"), nullptr, nullptr, false);
}

void ZLocationTool::SetVisible(bool visible)
{
    ZToolObject::SetVisible(visible);
    // A label on the frame rectangle does not follow the visibility of the tool item, so it is
    // switched separately.
    if (mLabel)
        mLabel->setVisible(visible);
}

// Runs before the handle has taken its new position. The flag keeps a listener of ObjectChanged
// that moves the handle again from starting a second round.
void ZLocationTool::OnHandleMoving(QGraphicsItem* handle, QPointF& position)
{
    if (mReacting)
        return;
    mReacting = true;
    if (handle == mHandle) {
        Update();
        // Must follow Update, which puts the label below the handle's old position; this call
        // corrects it to the coming one.
        PlaceLabel(position);
        ObjectChanged.Raise(this, OverlayObjectChangeEventArgs());
    }
    mReacting = false;
}

void ZLocationTool::OnObjectChanged(IOverlayObject*, const OverlayObjectChangeEventArgs&)
{
    Update();
}

void ZLocationTool::OnScaleChanged(double)
{
    Update();
}

void ZLocationTool::SetLocation(const QPointF& location)
{
    mLocation = location;
    Update();
}

void ZLocationTool::Save(QDomElement& element)
{
    ZToolObject::Save(element);
}

void ZLocationTool::Load(QDomElement& element)
{
    // A null element leaves the tool as it was, without an update.
    if (element.isNull())
        return;
    mLoading = true;
    ZToolObject::Load(element);
    // Runs while mLoading is still set, so the refresh counts as part of loading.
    Update();
    mLoading = false;
}
