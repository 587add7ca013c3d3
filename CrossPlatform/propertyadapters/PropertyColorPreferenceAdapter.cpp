#include "CrossPlatform/propertyadapters/PropertyColorPreferenceAdapter.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QUndoCommand>
#include <QtDebug>

namespace {

// Stand-in for the data model's colour undo commands (ZDataUndoSetUsePreferredColor and
// ZDataUndoSetPreferredColor), which replace it when they land: the first redo records the source's
// colour state, applies the change and records the state after; later runs restore either state. It
// finds the source again by its EUID, so a source that has gone is left alone.
class PreferredColorStandInCommand : public QUndoCommand
{
public:
    struct State
    {
        bool mUse = false;
        int32_t mColor = 0;
    };

    PreferredColorStandInCommand(
        const QString& text, ZData::IDataSource* source, bool use, bool setColor, int32_t color)
        : QUndoCommand(text)
        , mSourceId(source ? source->GetDataToken().GetEUID() : QUuid())
        , mUse(use)
        , mSetColor(setColor)
        , mColor(color)
    {
    }

    void redo() override
    {
        ZData::IDataSource* source = Find();
        if (!source)
            return;
        if (!mDone) {
            mBefore = Read(*source);
            source->SetUsePreferredColor(mUse);
            if (mSetColor)
                source->SetPreferredColor(mColor);
            mAfter = Read(*source);
            mDone = true;
            return;
        }
        Write(*source, mAfter);
    }
    void undo() override
    {
        if (ZData::IDataSource* source = Find())
            Write(*source, mBefore);
    }

private:
    ZData::IDataSource* Find() const
    {
        ZDataRepository* repository = ZDataRepository::Instance();
        return repository && !mSourceId.isNull() ? repository->GetDataSource(mSourceId) : nullptr;
    }
    static State Read(const ZData::IDataSource& source)
    {
        return { source.GetUsePreferredColor(), source.GetPreferredColor() };
    }
    static void Write(ZData::IDataSource& source, const State& state)
    {
        source.SetUsePreferredColor(state.mUse);
        source.SetPreferredColor(state.mColor);
    }

    QUuid mSourceId;
    bool mUse;
    bool mSetColor;
    int32_t mColor;
    bool mDone = false;
    State mBefore;
    State mAfter;
};

} // namespace

PropertyColorPreferenceAdapter::PropertyColorPreferenceAdapter(ZData::IDataSource* source, bool countUse)
    : mSource(source)
    , mUseCount(source, countUse)
{
}

bool PropertyColorPreferenceAdapter::IsMeasurementType(int sourceType)
{
    return sourceType >= 1000 && sourceType <= 1017;
}

bool PropertyColorPreferenceAdapter::GetUsePreferredColor() const
{
    return mSource && mSource->GetUsePreferredColor();
}

void PropertyColorPreferenceAdapter::SetUsePreferredColor(bool use)
{
    if (!mSource)
        return;
    mUseCount.Take();
    if (!IsMeasurementType(mSource->GetSourceType()))
        return;
    ZUndoStack::Instance()->Push(
        new PreferredColorStandInCommand(ZResourceManager::GetString(13254), mSource, use, false, 0));
}

QColor PropertyColorPreferenceAdapter::GetPreferredColor() const
{
    if (!mSource)
        return QColor();
    return QColor::fromRgba(QRgb(mSource->GetPreferredColor()));
}

void PropertyColorPreferenceAdapter::SetPreferredColor(const QColor& color)
{
    if (!mSource || !IsMeasurementType(mSource->GetSourceType()))
        return;
    if (!color.isValid()) {
        RefuseWrite("PreferredColor", color.name());
        return;
    }
    mUseCount.Take();
    ZUndoStack::Instance()->Push(new PreferredColorStandInCommand(
        ZResourceManager::GetString(13310), mSource, true, true, int32_t(color.rgba())));
    emit UpdateProperty(this, "UsePreferredColor", true);
}

QString PropertyColorPreferenceAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data = CommonMetaData(propertyName, ZResourceManager::GetString(13245));
    int displayName = 0;
    int whatsThis = 0;
    if (propertyName == QLatin1String("UsePreferredColor")) {
        displayName = 13252;
        whatsThis = 13253;
    } else if (propertyName == QLatin1String("PreferredColor")) {
        displayName = 13255;
        whatsThis = 13256;
    }
    if (displayName) {
        data.SetDisplayName(ZResourceManager::GetString(displayName));
        data.SetWhatsThis(ZResourceManager::GetString(whatsThis));
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(true);
    }
    return data.ToXml();
}
