// Saving and loading a data set.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStringCache.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>

#include <algorithm>

using namespace ZData;

// Saving and loading

namespace {
// Settings that every saved data set carries: a missing or malformed one reads as 0, with a log line.
int ReadIntSetting(const QDomElement& element, const QString& name)
{
    int value = 0;
    if (!element.hasAttribute(name))
        qWarning().noquote() << "ZDataSet::LoadSettings : no" << name << "; 0 used";
    else if (!XmlReadIntAttribute(element, name, value))
        value = 0;
    return value;
}

uint32_t ReadUnsignedSetting(const QDomElement& element, const QString& name, const char* method)
{
    unsigned int value = 0;
    if (!element.hasAttribute(name))
        qWarning().noquote() << method << ": no" << name << "; 0 used";
    else if (!XmlReadUIntAttribute(element, name, value))
        value = 0;
    return value;
}
} // namespace

void ZDataSet::Save(QDomElement& element)
{
    // Each side is saved as a value file of its own, as it is loaded: shared sides part first.
    if (std::any_of(
            mSegments.cbegin(), mSegments.cend(), [](const ZDataSegment* s) { return s->SharesSides(); })) {
        WriteLocker lock(mLock);
        if (WriteGranted(lock, "Save"))
            for (ZDataSegment* segment : qAsConst(mSegments))
                segment->SeparateSides();
    }
    SaveSettings(element);
    QDomDocument document = element.ownerDocument();
    ReadLocker lock(mLock);
    for (ZDataSegment* segment : qAsConst(mSegments)) {
        QDomElement child = document.createElement(DataSetElementNames::DataSegmentElement);
        segment->Save(child);
        element.appendChild(child);
    }
}

void ZDataSet::SaveSettings(QDomElement& element)
{
    element.setAttribute(DataSetElementNames::Name, mName);
    XmlWriteIntAttribute(element, DataSetElementNames::DataSetIndVarType, mIndVarType);
    element.setAttribute(DataSetElementNames::DataSetID, mDataSetID.toString());
    XmlWriteUIntAttribute(element, DataSetElementNames::DataGroupNumber, mDataGroupNumber);
    XmlWriteIntAttribute(element, DataSetElementNames::DataGroup, mDataGroup);
    XmlWriteBoolAttribute(element, DataSetElementNames::DataSetReadOnly, mReadOnly);
    XmlWriteDoubleAttribute(element, DataSetElementNames::ZeroOffsetValue, mZeroOffsetValue);
    XmlWriteBoolAttribute(element, DataSetElementNames::DataHasBeenDeleted, mDataHasBeenDeleted);
    QDomElement symbol = element.ownerDocument().createElement(DataSetElementNames::DataSymbol);
    if (mSymbol)
        mSymbol->Save(symbol);
    element.appendChild(symbol);
}

void ZDataSet::SaveGroupAndSymbol(QDomElement& element)
{
    XmlWriteUIntAttribute(element, DataSetElementNames::DataGroupNumber, mDataGroupNumber);
    QDomElement symbol = element.ownerDocument().createElement(DataSetElementNames::DataSymbol);
    if (mSymbol)
        mSymbol->Save(symbol);
    element.appendChild(symbol);
}

void ZDataSet::LoadSettings(const QDomElement& element)
{
    if (!element.hasAttribute(DataSetElementNames::Name))
        qWarning().noquote() << "ZDataSet::LoadSettings : no" << DataSetElementNames::Name
                             << "; the name is empty";
    mName = element.attribute(DataSetElementNames::Name);
    const QString idText = element.attribute(DataSetElementNames::DataSetID);
    mDataSetID = QUuid(idText);
    if (!element.hasAttribute(DataSetElementNames::DataSetID))
        qWarning().noquote() << "ZDataSet::LoadSettings : no" << DataSetElementNames::DataSetID
                             << "; the null identifier is used";
    else if (mDataSetID.isNull() && idText != QUuid().toString())
        qWarning().noquote() << "ZDataSet::LoadSettings : the identifier" << idText
                             << "cannot be read; the null identifier is used";
    mDataGroupNumber
        = ReadUnsignedSetting(element, DataSetElementNames::DataGroupNumber, "ZDataSet::LoadSettings :");
    mDataGroup = ReadIntSetting(element, DataSetElementNames::DataGroup);
    mIndVarType = ReadIntSetting(element, DataSetElementNames::DataSetIndVarType);

    XmlReadBoolAttribute(element, DataSetElementNames::DataSetReadOnly, mReadOnly);
    XmlReadDoubleAttribute(element, DataSetElementNames::ZeroOffsetValue, mZeroOffsetValue);
    XmlReadBoolAttribute(element, DataSetElementNames::DataHasBeenDeleted, mDataHasBeenDeleted);

    if (!element.firstChildElement(DataSetElementNames::DataSymbol).isNull()) {
        LoadSymbol(element, false);
        // Files of other writers may give the colour on the data set's own element; without it, a
        // measurement that keeps a preferred colour shows it.
        if (mContainer && mContainer->UsesPreferredColor()
            && element.firstChildElement(ZDataSymbol::ColorElement).isNull()
            && !element.hasAttribute(ZDataSymbol::RGBColorAttribute))
            mSymbol->SetColor(static_cast<uint32_t>(mContainer->GetPreferredColorOrNone()));
    }
    FollowParameterChanges();
}

void ZDataSet::LoadGroupAndSymbol(const QDomElement& element)
{
    mDataGroupNumber = ReadUnsignedSetting(
        element, DataSetElementNames::DataGroupNumber, "ZDataSet::LoadGroupAndSymbol :");
    if (!element.firstChildElement(DataSetElementNames::DataSymbol).isNull())
        LoadSymbol(element, true);
}

void ZDataSet::LoadSymbol(const QDomElement& element, bool alwaysNextAutomatic)
{
    // A symbol saved empty is the run's, as the run's other data sets have it.
    const bool runHasSymbol = ZDataSymbol::HasRunSymbol(mDataSetID);
    if (!mSymbol)
        mSymbol = std::make_unique<ZDataSymbol>(ZDataSymbol::OfRun(mDataSetID));
    else if (alwaysNextAutomatic)
        *mSymbol = ZDataSymbol::OfRun(mDataSetID);
    QDomElement symbol = element.firstChildElement(DataSetElementNames::DataSymbol);
    mSymbol->Load(symbol);
    // The first symbol read for a run is the run's; a measurement's preferred colour is its own.
    if (!runHasSymbol && !(mContainer && mContainer->UsesPreferredColor()))
        ZDataSymbol::SetRunSymbol(mDataSetID, *mSymbol);
}

void ZDataSet::FollowParameterChanges()
{
    if (GetDataGroup() == DataGroupNone)
        return;
    // Adding the same handler twice keeps one subscription.
    if (ZData::IDataParameterControl* control = ZData::IDataParameterControl::Current())
        control->RunParameterValueChanged.AddHandler(
            ZTwoArgDelegate(this, &ZDataSet::OnParameterValueChanged));
}

void ZDataSet::OnParameterValueChanged(
    ZData::IDataParameterControl&, ZData::ZDataParameterValueChangedEventArgs& args)
{
    // The run's other parameters share the event; only its name renames the data set.
    if (args.Group != GetDataGroup() || args.RowId != mDataSetID
        || args.ParameterId != BuiltInParameterIds[RunNameParameter])
        return;
    ZDataSetNameChangedEventArgs nameArgs(args.NewValue.toString());
    NameChanged.Raise(*this, nameArgs);
    AnnounceRename();
}

IDataStorage* ZDataSet::MakeEmptyStorage(bool dependent) const
{
    // The file is made on the first append, so a document full of empty segments costs no files.
    if (dependent && GetCacheKind() == -1)
        return new ZStringCache(false);
    return new ZDataCache(false);
}

void ZDataSet::Load(QDomElement& element)
{
    LoadSettings(element);

    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "Load"))
        return;
    // A separate read segment exists only while a stream is double-buffered.
    if (mReadSegment && mReadSegment != mWriteSegment && !mSegments.contains(mReadSegment))
        delete mReadSegment;
    mReadSegment = mWriteSegment = nullptr;
    std::unique_ptr<ZDataSegment> kept;
    if (!mSegments.isEmpty()) {
        kept.reset(mSegments.takeFirst());
        while (!mSegments.isEmpty())
            delete mSegments.takeFirst();
    }

    for (QDomElement child = element.firstChildElement(DataSetElementNames::DataSegmentElement);
         !child.isNull(); child = child.nextSiblingElement(DataSetElementNames::DataSegmentElement)) {
        auto segment = std::make_unique<ZDataSegment>(nullptr, nullptr, this);
        segment->Load(child);
        // Every reader expects both storages; a side the element lacks starts empty.
        if (!segment->GetDependentStorage()) {
            qWarning() << "ZDataSet::Load : a segment without dependent values gets an empty storage";
            segment->ReplaceDependentStorage(MakeEmptyStorage(true));
        }
        if (!segment->GetIndependentStorage()) {
            qWarning() << "ZDataSet::Load : a segment without independent values gets an empty storage";
            segment->ReplaceIndependentStorage(MakeEmptyStorage(false));
        }
        mSegments.append(segment.release());
    }

    if (mSegments.isEmpty()) {
        if (kept) {
            kept->Clear();
            mSegments.append(kept.release());
        } else {
            // The repository makes the caches; a data set loaded without one makes its own.
            const auto textCache = []() -> IDataStorage* {
                if (IDataSourceServices* services = IDataSourceServices::Current()) {
                    if (IDataStorage* cache = services->CreateCache(-1, 10, 1e-9, false, false))
                        return cache;
                }
                auto* cache = new ZStringCache(false);
                cache->Reserve(10);
                cache->SetEpsilon(1e-9);
                cache->SetDeleteOnClose(false);
                return cache;
            };
            mSegments.append(CreateSegment(textCache(), textCache()));
        }
    }
    kept.reset();

    mWriteSegment = mReadSegment = mSegments.last();
    RenumberSegments();

    // Statistics are never saved: they are recomputed from the values.
    mStatisticsLoaded = !element.firstChildElement(DataSetElementNames::Statistics).isNull();
}
