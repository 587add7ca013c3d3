/*
 * Passes edits of a trial's name and symbol straight through to the trial, and keeps only the list
 * of shape pictures itself. The constructor and each colour write rebuild that list from the trial
 * and ask the panel, through ReinitializePropertyUI, to build the shape row again. Without a trial
 * the name and colour read as empty values and the writes reach nothing.
 */
#include "CrossPlatform/propertyadapters/PropertyTrialAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"
#include "framework/constants/InputPatterns.h"
#include "framework/core/language/ZResourceManager.h"

// The second parameter is ignored and the object gets no Qt parent, so its maker must delete it.
// The signal that BuildShapePictures emits from here reaches nobody, as nothing can be connected
// yet.
PropertyTrialAdapter::PropertyTrialAdapter(ZData::IDataInfo* trial, QObject*)
    : QObject(nullptr)
    , mTrial(trial)
{
    ZPixmapListType::RegisterMetaType();
    BuildShapePictures();
}

void PropertyTrialAdapter::BuildShapePictures()
{
    const uint32_t color = mTrial ? mTrial->GetSymbol().GetColor() : QColor().rgba();
    // The OR forces full opacity whatever alpha the symbol stores: 0x00FF0000 becomes 0xFFFF0000,
    // an opaque red.
    mSymbolShape.mNames = ZDataSymbolRenderer::ShapeFilePaths(PictureSymbolSize, color | 0xFF000000u);
    if (mTrial)
        mSymbolShape.mIndex = mTrial->GetSymbol().GetShape();
    emit ReinitializePropertyUI(this, "SymbolShape", true);
}

QString PropertyTrialAdapter::GetTrialName() const
{
    return mTrial ? mTrial->GetName() : QString();
}

void PropertyTrialAdapter::SetTrialName(const QString& name)
{
    if (mTrial)
        mTrial->SetName(name);
}

void PropertyTrialAdapter::SetSymbolShape(const ZPixmapListType& shape)
{
    // Compared with the cached list, not with the trial; BuildShapePictures is what brings the
    // cached index in line with the trial's shape.
    if (shape == mSymbolShape)
        return;
    mSymbolShape = shape;
    if (!mTrial)
        return;
    // The symbol is read, changed in one field and written back whole, so the colour survives a
    // change of shape.
    ZDataSymbol symbol = mTrial->GetSymbol();
    symbol.SetShape(shape.mIndex);
    mTrial->SetSymbol(symbol);
}

QColor PropertyTrialAdapter::GetSymbolColor() const
{
    // fromRgb drops the alpha, so the panel gets an opaque colour even if the stored value has
    // alpha 0.
    return mTrial ? QColor::fromRgb(mTrial->GetSymbol().GetColor()) : QColor();
}

void PropertyTrialAdapter::SetSymbolColor(const QColor& color)
{
    if (mTrial) {
        ZDataSymbol symbol = mTrial->GetSymbol();
        symbol.SetColor(color.rgba());
        mTrial->SetSymbol(symbol);
    }
    // Comes after the write because the pictures take their colour from the trial's symbol; called
    // earlier, they would keep the old colour.
    BuildShapePictures();
}

QString PropertyTrialAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetEnabled(true);
    // Facing 1 lasts for the name row only: both symbol rows replace it with 5 below, with or
    // without a trial.
    if (mTrial) {
        data.SetFacing(1);
        data.SetLevel(7);
    } else {
        data.SetCategory(ZResourceManager::GetString(NoTrialCategoryText));
    }
    if (propertyName == QLatin1String("SymbolShape")) {
        data.SetDisplayName(ZResourceManager::GetString(13385));
        data.SetToolTip(ZResourceManager::GetString(13386));
        data.SetWhatsThis(ZResourceManager::GetString(13386));
        data.SetFacing(5);
    } else if (propertyName == QLatin1String("SymbolColor")) {
        data.SetDisplayName(ZResourceManager::GetString(13387));
        data.SetWhatsThis(ZResourceManager::GetString(13388));
        data.SetFacing(5);
    } else if (propertyName == QLatin1String("TrialName") && mTrial) {
        data.SetDisplayName(ZResourceManager::GetString(13383));
        data.SetWhatsThis(ZResourceManager::GetString(13384));
        data.SetRx(InputPatterns::NameFieldPattern);
        if (!mNameEditable)
            data.SetEnabled(false);
    }
    return data.ToXml();
}
