/*
 * Holds what measuring tools with handles and a label have in common. Moves of a handle and
 * changes of scale, axes, calibration or visibility all end in Update. HandlePosition, MapToWorld
 * and DisplayUnit supply the input for a measurement, and the Format and label methods its
 * display. The result stands in mValue, from which GetValue and StoreValue take it. The label can
 * have a parent other than the tool and can be deleted before it, so mLabel may become null at any
 * time.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZMeasuringTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportPictureCursor.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAppearanceProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ICoordinateSystemConverter.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayCalibrationTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/WorldLengthUnits.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZSimpleTextPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QDebug>
#include <QFont>

#include <cmath>

ZMeasuringTool::ZMeasuringTool(QGraphicsObject* overlay, int kind, int handles)
    : ZToolObject(overlay)
{
    mObjectType = kind;
    bool loaded = false;
    const QCursor cursor
        = ZTableSupport::PictureCursor(QStringLiteral("cursor_VideoAnalysisMoveAnyDirection.png"), &loaded);
    for (int i = 0; i < handles; ++i) {
        // The handles are children of the tool, so Qt deletes them with it; the destructor does
        // not deal with them.
        auto* handle = new ZDragHandle(this, GetAppearance());
        handle->setCursor(loaded ? cursor : QCursor(Qt::SizeAllCursor));
        mHandles.append(handle);
    }
    auto* videoOverlay = dynamic_cast<ZVideoOverlay*>(overlay);
    mLabel = new ZSimpleTextPrimitive(LabelParent(), GetAppearance());
    mLabel->setAcceptHoverEvents(false);
    mLabel->setAcceptedMouseButtons(Qt::NoButton);
    // The label's parent may delete it while the tool lives on; the handler then clears mLabel.
    mLabel->ItemDeleted.AddHandler(ZOneArgDelegate(this, &ZMeasuringTool::OnLabelDeleted));
    mLabelItems.append(mLabel);
    ConnectHandles();
    SetHandleColor(mColor);
    if (videoOverlay) {
        videoOverlay->ScaleChanged.AddHandler(ZOneArgDelegate(this, &ZMeasuringTool::OnScaleChanged));
        // The converter reports the axes and the calibration once it has followed them; the
        // calibration alone a change of its unit.
        mCalibration = videoOverlay->GetCalibrationToolObject();
        mConverter = videoOverlay->GetCoordinateSystemConverter();
        for (IOverlayObject* tool : { mCalibration, mConverter })
            if (tool)
                tool->ObjectChanged.AddHandler(ZTwoArgDelegate(this, &ZMeasuringTool::OnWorldChanged));
    }
}

// The handler is removed in every case, since a label that is a child of the tool is deleted only
// later, in the base destructor. A label on another parent has to be deleted here.
ZMeasuringTool::~ZMeasuringTool()
{
    mLabelItems.clear();
    if (mLabel) {
        mLabel->ItemDeleted.RemoveHandler(ZOneArgDelegate(this, &ZMeasuringTool::OnLabelDeleted));
        if (mLabel->parentItem() != this)
            delete mLabel;
    }
}

// Goes two levels up, to the item that holds the overlay. When there is none, the tool itself
// becomes the parent.
QGraphicsItem* ZMeasuringTool::LabelParent() const
{
    QGraphicsItem* overlay = parentItem();
    QGraphicsItem* parent = overlay ? overlay->parentItem() : nullptr;
    return parent ? parent : const_cast<ZMeasuringTool*>(this);
}

void ZMeasuringTool::OnLabelDeleted(QGraphicsItem* item)
{
    mLabelItems.removeOne(item);
    if (item == mLabel)
        mLabel = nullptr;
}

void ZMeasuringTool::OnWorldChanged(IOverlayObject*, const OverlayObjectChangeEventArgs&)
{
    Update();
}

void ZMeasuringTool::OnScaleChanged(double)
{
    Update();
}

// The handle still has its old position during this call. The coming one is kept in mMovingTo for
// the length of Update, so the measurement does not lag one step behind the pointer.
void ZMeasuringTool::OnHandleMoving(QGraphicsItem* handle, QPointF& position)
{
    mMovingHandle = handle;
    mMovingTo = position;
    Update();
    mMovingHandle = nullptr;
}

// The middle of the frame plus the next placement offset: an offset of (10, 10) in a 640 by 480
// frame gives (330, 250). The frame size is also handed back through the argument, as an invalid
// size when there is no overlay.
QPointF ZMeasuringTool::PlacementCentre(QSizeF& frame)
{
    const QSizeF offset = NextPlacementOffset();
    IVideoOverlay* overlay = GetVideoOverlay();
    frame = overlay ? QSizeF(overlay->GetVideoInfo().mFrameSize) : QSizeF();
    return QPointF(offset.width() + frame.width() / 2.0, offset.height() + frame.height() / 2.0);
}

QPointF ZMeasuringTool::HandlePosition(int index) const
{
    // An index outside the list gives the origin instead of an error.
    if (index < 0 || index >= mHandles.size())
        return QPointF();
    ZDragHandle* handle = mHandles[index];
    // For a handle moving from (10, 10) to (15, 10) this returns (15, 10), while pos() still says
    // (10, 10).
    return handle == mMovingHandle ? mMovingTo : handle->pos();
}

void ZMeasuringTool::SetVisible(bool visible)
{
    ZToolObject::SetVisible(visible);
    // A label with another parent is not hidden along with the tool item, so the change has to
    // reach it through Update.
    Update();
}

void ZMeasuringTool::UpdateVisibility()
{
    ZToolObject::UpdateVisibility();
    Update();
}

// The tool must be visible itself; under an overlay the tracks must also be shown and the overlay
// must not be off.
bool ZMeasuringTool::IsLabelShown()
{
    IVideoOverlay* overlay = GetVideoOverlay();
    return mVisible
        && (!overlay
            || (overlay->GetToolsTracksVisible() && overlay->GetOverlayState() != OverlayState::Off));
}

ZDataValue ZMeasuringTool::GetValue()
{
    return ZDataValue::MakeSet(mValue);
}

void ZMeasuringTool::CreateDataStorage()
{
    auto* overlay = dynamic_cast<ZVideoOverlay*>(GetVideoOverlay());
    // Later calls keep the first storage, so values already recorded stay in one place.
    if (mDataStorage || !overlay)
        return;
    const StoreKind kind = GetStoreKind();
    mDataStorage = overlay->GetDepository()->AddStorage(ZDepositoryDataStorage::UserEnteredRun, kind.unit,
        kind.genericType, overlay->GetAnalysisText(kind.quantity, 0),
        overlay->GetAnalysisText(kind.quantity, 1), overlay->GetAnalysisText(kind.quantity, 2), StoreName(),
        nullptr, nullptr, false);
}

bool ZMeasuringTool::IsRecordable(double value) const
{
    // Keeps not-a-number and infinite results out of the storage.
    return std::isfinite(value);
}

void ZMeasuringTool::StoreValue()
{
    if (!mDataStorage)
        return;
    // A refused value is only logged; mValue and the storage stay as they are.
    if (!IsRecordable(mValue)) {
        qInfo().noquote() << QStringLiteral("ZMeasuringTool::StoreValue : %1 of kind %2 not recorded")
                                 .arg(mValue)
                                 .arg(mObjectType);
        return;
    }
    mDataStorage->AppendUserValue(mValue);
}

void ZMeasuringTool::SetDataDescription(QString description)
{
    // Kept even when there is no storage yet: CreateDataStorage takes its name from here. An
    // existing storage is relabelled directly.
    StoreName() = description;
    if (mDataStorage)
        mDataStorage->SetLabel(description);
}

QString ZMeasuringTool::GetLabelText() const
{
    return mLabel ? mLabel->text() : QString();
}

std::optional<QVector4D> ZMeasuringTool::MapToWorld(const QPointF& point)
{
    auto* converter = dynamic_cast<ICoordinateSystemConverter*>(mConverter);
    if (!converter)
        return std::nullopt;
    // Points come in the tool's coordinates, the converter wants the overlay's, and the overlay is
    // the tool's parent. The result is empty when there is no converter or it cannot map the
    // point.
    return converter->MapFromOverlay(mapToParent(point));
}

int ZMeasuringTool::DisplayUnit()
{
    auto* calibration = dynamic_cast<IOverlayCalibrationTool*>(mCalibration);
    return calibration ? calibration->GetUnits() : WorldLengthUnits::Metres;
}

QString ZMeasuringTool::Format(double value)
{
    ZNumberFormatter formatter;
    formatter.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    formatter.SetFixedDecimals(GetPrecision());
    return formatter.FormatValue(value);
}

// A length that is not finite is shown as zero. This touches only the text: StoreValue tests
// mValue itself.
QString ZMeasuringTool::FormatLength(double value)
{
    return Format(std::isfinite(value) ? value : 0.0);
}

void ZMeasuringTool::SetLabelFont()
{
    if (!mLabel)
        return;
    QFont font;
    if (IAppearanceProvider* appearance = GetAppearance())
        appearance->GetLabelFont(font);
    // Comes after the provider's font so that it is not overwritten.
    font.setWeight(75);
    mLabel->setFont(font);
}

// setPos places the top left corner, so half the size is taken off: a label of 40 by 12 centred on
// (100, 50) goes to (80, 44). Call it after text and font are set, as both change the bounds.
void ZMeasuringTool::PlaceLabelCentre(const QPointF& centre)
{
    if (!mLabel)
        return;
    const QRectF bounds = mLabel->boundingRect();
    mLabel->setPos(centre - QPointF(bounds.width() / 2.0, bounds.height() / 2.0));
}

// Without an appearance provider the margin is 6.0.
double ZMeasuringTool::LabelMargin()
{
    IAppearanceProvider* appearance = GetAppearance();
    return appearance ? appearance->GetLabelMargin() : 6.0;
}

// Without an appearance provider the scale is 1.0, which leaves sizes unchanged.
double ZMeasuringTool::LabelScale()
{
    IAppearanceProvider* appearance = GetAppearance();
    return appearance ? appearance->GetLabelScale() : 1.0;
}
