/*
 * Draws a battery whose two pictures and short-circuit mark follow its rotation. Setup builds the
 * symbol, and each later rotation arrives in itemChange, which turns the pictures again and keeps
 * the mark upright. The mark exists only while a short is shown, so a null pointer means that none
 * is.
 */
#include "CrossPlatform/circuit/SourceGraphicsItem.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsSvgItem.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

SourceGraphicsItem::SourceGraphicsItem(const QString& symbolPath, QGraphicsItem* parent)
    : EditableComponentGraphicsItem(VoltUnit, DefaultVolts, symbolPath, parent)
{
}

SourceGraphicsItem::~SourceGraphicsItem()
{
    // Deleting the mark here also takes it off this item's child list, so the graphics item's own
    // clean-up does not meet it again.
    delete mShortCircuitMark;
    mShortCircuitMark = nullptr;
}

QString SourceGraphicsItem::GetValueName() const
{
    return ZHWResourceInfo::Instance().GetGenericMeasurementName(4);
}

int SourceGraphicsItem::GetComponentType() const
{
    return VNCircuitLibrary::CircuitItemSourceType;
}

void SourceGraphicsItem::Setup()
{
    EditableComponentGraphicsItem::Setup();
    CreateLabel();
    // A repeated Setup reuses the symbol instead of stacking a second one on the battery.
    if (!mSymbol)
        mSymbol = new ComponentImageSymbol(this);
    mSymbol->setTransformOriginPoint(boundingRect().center());
    mSymbol->SetSymbols(ZResourceManager::GetImagePath(QStringLiteral("battery.svg")),
        ZResourceManager::GetImagePath(QStringLiteral("battery90.svg")));
    TurnImages();
    mSymbol->UpdateOrientation();
}

void SourceGraphicsItem::TurnImages()
{
    // Both turn with the battery, so its poles follow it; the vertical picture is drawn upright and
    // is turned back a quarter to stand so when the battery stands.
    if (ZGraphicsSvgItem* image = mSymbol->GetHorizontalImage())
        image->setRotation(0);
    if (ZGraphicsSvgItem* image = mSymbol->GetVerticalImage())
        image->setRotation(-90);
}

void SourceGraphicsItem::ResetSimulationState()
{
    // Deleted at once, unlike in SetShortCircuit; the null pointer lets the next run create a new
    // mark.
    delete mShortCircuitMark;
    mShortCircuitMark = nullptr;
}

void SourceGraphicsItem::SetShortCircuitMark(bool shown)
{
    SetShortCircuit(shown);
}

void SourceGraphicsItem::SetShortCircuit(bool shorted)
{
    // Acts on a change only: repeating the same state neither adds a second mark nor deletes one
    // twice.
    if (shorted && !mShortCircuitMark) {
        mShortCircuitMark
            = new ZGraphicsSvgItem(ZResourceManager::GetImagePath(QStringLiteral("ShortCircuit.svg")), this);
        mShortCircuitMark->SetMovable(false);
        mShortCircuitMark->SetSize(boundingRect().size());
        mShortCircuitMark->setTransformOriginPoint(boundingRect().center());
        // The mark is a child and turns with the battery, so it is turned back by the same angle:
        // 90 and -90 add up to 0.
        mShortCircuitMark->setRotation(-rotation());
        mShortCircuitMark->setToolTip(ZResourceManager::GetString(13418));
    } else if (!shorted && mShortCircuitMark) {
        mShortCircuitMark->deleteLater();
        mShortCircuitMark = nullptr;
    }
}

QVariant SourceGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The rotation can change before Setup has made a symbol; then there is nothing to turn. For
    // this change the value holds the new angle.
    if (change == ItemRotationHasChanged && mSymbol) {
        TurnImages();
        mSymbol->UpdateOrientation();
        if (mShortCircuitMark)
            mShortCircuitMark->setRotation(-value.toDouble());
        update();
    }
    return EditableComponentGraphicsItem::itemChange(change, value);
}
