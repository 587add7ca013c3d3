#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSmoothAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZWavelengthMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/format/NumberFormatterXml.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QXmlStreamWriter>

#include <cmath>
#include <utility>

namespace {
const QString AlignmentModeKey = QStringLiteral("BundleAlignmentMode");
const QString GenericTokenModeKey = QStringLiteral("BundleGenericTokenMode");
const QString BurstModeKey = QStringLiteral("BundleBurstMode");
const QString TrackingModeKey = QStringLiteral("AllInputTrackingMode");
const QString AllLockedKey = QStringLiteral("BundleAllInputLocked");
const QString InputElement = QStringLiteral("BundleInput");
const QString InputIndexKey = QStringLiteral("BundleIndex");
const QString SourceIdKey = QStringLiteral("BundleMeasID");
const QString DataSetIdKey = QStringLiteral("BundleDataSetID");
const QString InputTrackingKey = QStringLiteral("InputDataSetTrackingMode");
const QString InputTrackLatestKey = QStringLiteral("InputTrackLatestDataSet");
const QString InputNoDataKey = QStringLiteral("InputNoDataChosen");
const QString AccuracyTypeKey = QStringLiteral("AccuracyType");
const QString GlobalAccuracyKey = QStringLiteral("UsingGlobalDefaultAccuracy");
const QString DefaultFormatKey = QStringLiteral("InputUsingDefaultNumberFormat");
const QString FormatterElement = QStringLiteral("InputNumberFormatter");
const QString MinAccuracyKey = QStringLiteral("MinAccuracy");
const QString MaxAccuracyKey = QStringLiteral("MaxAccuracy");
const QString MinErrorDataSetKey = QStringLiteral("MinErrorDataSetID");
const QString MaxErrorDataSetKey = QStringLiteral("MaxErrorDataSetID");
const QString AdapterElement = QStringLiteral("DataAdapter");
const QString AdapterTypeKey = QStringLiteral("DataAdapterType");

// An error source named in a file: the source only, no data set, type or unit yet.
ZDataToken ErrorToken(const QString& sourceText)
{
    ZDataToken token;
    token.SetEUID(QUuid(sourceText));
    token.SetDataSourceType(0);
    token.SetUnitType(-1);
    return token;
}
// A value that is no number leaves the side's accuracy as it is.
void LoadAccuracy(ZDataInput& input, int side, const QDomElement& element, const QString& key)
{
    const double value = XmlDoubleAttributeOr(element, key, 0.0);
    if (std::isfinite(value))
        input.SetAccuracy(side, value);
    else
        qDebug() << "bundle input" << input.GetInputIndex() << "skips the accuracy" << element.attribute(key);
}
} // namespace

// The saved form

void ZDataBundle::Save(QDomElement& element)
{
    XmlWriteUIntAttribute(element, AlignmentModeKey, unsigned(mAlignmentMode));
    XmlWriteIntAttribute(element, GenericTokenModeKey, mGenericTokenMode);
    XmlWriteIntAttribute(element, BurstModeKey, mBurstMode);
    XmlWriteIntAttribute(element, TrackingModeKey, mAllInputTrackingMode);
    for (ZDataInput* input : qAsConst(mInputs)) {
        QDomElement child = element.ownerDocument().createElement(InputElement);
        SaveInputState(input, child);
        element.appendChild(child);
    }
}

void ZDataBundle::Load(QDomElement& element)
{
    // Realigning is held back like events: the one realignment comes at the end.
    const bool updateLocked = std::exchange(mUpdateLocked, true);
    mEventsSuppressed = true;
    // Older files without the key meant no alignment mode of their own.
    unsigned alignment = 0;
    XmlReadUIntAttribute(element, AlignmentModeKey, alignment);
    mAlignmentMode = int32_t(alignment);
    mGenericTokenMode = 0;
    XmlReadIntAttribute(element, GenericTokenModeKey, mGenericTokenMode);
    mBurstMode = 0;
    XmlReadIntAttribute(element, BurstModeKey, mBurstMode);
    // The older flag wins, and its true meant following the latest data set. The inputs' own modes
    // come with their elements.
    bool locked = false;
    if (XmlReadBoolAttribute(element, AllLockedKey, locked))
        mAllInputTrackingMode = locked ? TrackingLatest : TrackingLocked;
    else
        XmlReadIntAttribute(element, TrackingModeKey, mAllInputTrackingMode);
    // The private time source fills its data sets once, for all the inputs the file connects.
    HoldIndependentUpdates();
    for (QDomElement child = element.firstChildElement(InputElement); !child.isNull();
         child = child.nextSiblingElement(InputElement)) {
        unsigned index = 0;
        const bool readable
            = !child.hasAttribute(InputIndexKey) || XmlReadUIntAttribute(child, InputIndexKey, index);
        if (readable && index < unsigned(mInputs.size()))
            LoadInputState(mInputs.at(int(index)), child);
        else
            qDebug() << "bundle" << mBundleId << "skips a saved input" << child.attribute(InputIndexKey)
                     << "of its" << mInputs.size() << "inputs";
    }
    ReleaseIndependentUpdates();
    mUpdateLocked = updateLocked;
    // The displays hear the one realignment of the opening, and the bundle is fully aligned when the
    // experiment has opened.
    mEventsSuppressed = false;
    UpdateEffectiveAlignmentMode();
    if (!mSuspended) {
        ClearPendingChanges();
        ResetAlignment(ZData::ReasonBundleOpened, 0, false);
        FlushPendingChanges();
    }
}

void ZDataBundle::SaveInput(int input, QDomElement& element)
{
    SaveInputStateAt(input, element);
}

void ZDataBundle::SaveInputStateAt(int index, QDomElement& element)
{
    SaveInputState(GetInputAt(index), element);
}

void ZDataBundle::SaveInputState(ZDataInput* found, QDomElement& element)
{
    if (!found)
        return;
    const ZDataToken token = found->GetDataToken();
    XmlWriteUIntAttribute(element, InputIndexKey, unsigned(found->GetInputIndex()));
    element.setAttribute(SourceIdKey, SavedSourceId(found).toString());
    element.setAttribute(DataSetIdKey, token.GetDataSetID().toString());
    XmlWriteIntAttribute(element, InputTrackingKey, found->GetTrackingMode());
    // Written only where it holds, so that an input with a run is saved as before.
    if (found->IsNoDataChosen())
        XmlWriteBoolAttribute(element, InputNoDataKey, true);
    XmlWriteBoolAttribute(element, DefaultFormatKey, found->IsUsingDefaultNumberFormat());
    XmlWriteNumberFormatter(element, FormatterElement, found->GetNumberFormatter());
    const int32_t accuracy = found->GetAccuracyType();
    XmlWriteIntAttribute(element, AccuracyTypeKey, accuracy);
    if (accuracy == ZDataInput::ErrorDataAccuracy) {
        const ZDataToken minimum = found->GetErrorSource(ZDataInput::MinimumSide);
        const ZDataToken maximum = found->GetErrorSource(ZDataInput::MaximumSide);
        element.setAttribute(MinAccuracyKey, minimum.GetEUID().toString());
        element.setAttribute(MaxAccuracyKey, maximum.GetEUID().toString());
        element.setAttribute(MinErrorDataSetKey, minimum.GetDataSetID().toString());
        element.setAttribute(MaxErrorDataSetKey, maximum.GetDataSetID().toString());
    } else {
        XmlWriteDoubleAttribute(element, MinAccuracyKey, found->GetAccuracy(ZDataInput::MinimumSide));
        XmlWriteDoubleAttribute(element, MaxAccuracyKey, found->GetAccuracy(ZDataInput::MaximumSide));
    }
    XmlWriteBoolAttribute(element, GlobalAccuracyKey, found->IsUsingGlobalDefaultAccuracy());
    for (ZDataAdapter* adapter = found->GetUpstream(); adapter; adapter = adapter->GetUpstream()) {
        const int32_t type = adapter->GetAdapterType();
        if (type == ZDataAdapter::TypeDataSet || type == ZDataAdapter::TypeConstant)
            continue;
        QDomElement child = element.ownerDocument().createElement(AdapterElement);
        XmlWriteIntAttribute(child, AdapterTypeKey, type);
        adapter->Save(child);
        element.appendChild(child);
    }
}

QUuid ZDataBundle::SavedSourceId(ZDataInput* input) const
{
    ZData::IDataSource* source = input->GetDataSource();
    if (!source)
        return QUuid();
    // A file never names the bundle's private follower, which is made anew on every load.
    auto* independent = dynamic_cast<ZData::IIndependentMeasurement*>(source);
    auto* repository = dynamic_cast<ZDataRepository*>(mRepository);
    if (!independent || !repository || !SourceTypeCodes::IsIndependent(source->GetSourceType()))
        return source->GetEUID();
    ZData::IDataSource* master = nullptr;
    switch (independent->GetIndependentKind()) {
    case ZData::IIndependentMeasurement::TimeKind:
        master = repository->GetMasterTime();
        break;
    case ZData::IIndependentMeasurement::DateTimeKind:
        master = repository->GetMasterDateTime();
        break;
    case ZData::IIndependentMeasurement::IndexKind:
        master = repository->GetMasterIndex();
        break;
    case ZData::IIndependentMeasurement::WavelengthKind:
        master = repository->GetMasterWavelength();
        break;
    default:
        break;
    }
    return master ? master->GetEUID() : source->GetEUID();
}

void ZDataBundle::LoadInput(int input, QDomElement& element)
{
    // Imports of older files give a one-input display a whole bundle: the input saved under the
    // display's index is taken, or else the first.
    QDomElement own = element;
    const QDomElement first = element.firstChildElement(InputElement);
    if (!element.hasAttribute(SourceIdKey) && !first.isNull()) {
        own = first;
        for (QDomElement child = first; !child.isNull(); child = child.nextSiblingElement(InputElement)) {
            if (XmlIntAttributeOr(child, InputIndexKey, -1) == input) {
                own = child;
                break;
            }
        }
    }
    LoadInputStateAt(input, own);
}

void ZDataBundle::RestoreInput(int index, QDomElement& element)
{
    ZDataInput* input = GetInputAt(index);
    ZData::IDataSource* oldSource = input ? input->GetDataSource() : nullptr;
    ZData::IDataInfo* oldDataSet = input ? input->GetDataInfo() : nullptr;
    LoadInput(index, element);
    if (input && mInputs.contains(input))
        RaiseConnectionEvents(*input, oldSource, oldDataSet);
}

void ZDataBundle::LoadInputStateAt(int index, QDomElement& element)
{
    LoadInputState(GetInputAt(index), element);
}

void ZDataBundle::LoadInputState(ZDataInput* found, QDomElement& element)
{
    if (!found || element.isNull())
        return;
    const int input = found->GetInputIndex();
    const QUuid sourceId(element.attribute(SourceIdKey));
    const QUuid dataSetId(element.attribute(DataSetIdKey));
    ZData::IDataSource* source
        = sourceId.isNull() || !mRepository ? nullptr : mRepository->FindDataSource(sourceId);
    // A source the repository does not know leaves the input without one.
    if (!sourceId.isNull() && !source)
        qDebug() << "bundle input" << input << "names no known source" << sourceId;
    SetInputDataConnection(found, source, source ? dataSetId : QUuid(), true, false, false, 0);
    bool noData = false;
    XmlReadBoolAttribute(element, InputNoDataKey, noData);
    found->SetNoDataChosen(noData && source && !found->GetDataInfo());

    int tracking = found->GetTrackingMode();
    bool latest = false;
    if (XmlReadBoolAttribute(element, InputTrackLatestKey, latest))
        found->SetTrackingMode(latest ? TrackingLatest : TrackingLocked);
    else if (XmlReadIntAttribute(element, InputTrackingKey, tracking))
        found->SetTrackingMode(tracking);

    bool followSource = false;
    XmlReadBoolAttribute(element, DefaultFormatKey, followSource);
    if (followSource) {
        found->RefreshNumberFormatter();
    } else {
        ZNumberFormatter formatter;
        XmlReadNumberFormatter(element, FormatterElement, formatter);
        found->SetNumberFormatter(formatter, false);
    }

    if (element.hasAttribute(MinAccuracyKey)) {
        int accuracy = 0;
        XmlReadIntAttribute(element, AccuracyTypeKey, accuracy);
        if (accuracy >= 0 && accuracy <= ZDataInput::ErrorDataAccuracy)
            found->SetAccuracyType(accuracy);
        if (found->GetAccuracyType() == ZDataInput::ErrorDataAccuracy) {
            ZDataToken minimum = ErrorToken(element.attribute(MinAccuracyKey));
            ZDataToken maximum = ErrorToken(element.attribute(MaxAccuracyKey));
            if (element.hasAttribute(MinErrorDataSetKey)) {
                minimum.SetDataSetID(QUuid(element.attribute(MinErrorDataSetKey)));
                maximum.SetDataSetID(QUuid(element.attribute(MaxErrorDataSetKey)));
            }
            found->SetErrorSource(maximum, ZDataInput::MaximumSide);
            found->SetErrorSource(minimum, ZDataInput::MinimumSide);
        } else {
            LoadAccuracy(*found, ZDataInput::MinimumSide, element, MinAccuracyKey);
            LoadAccuracy(*found, ZDataInput::MaximumSide, element, MaxAccuracyKey);
        }
    }
    bool global = found->IsUsingGlobalDefaultAccuracy();
    if (XmlReadBoolAttribute(element, GlobalAccuracyKey, global))
        found->SetUsingGlobalDefaultAccuracy(global);

    for (QDomElement child = element.firstChildElement(AdapterElement); !child.isNull();
         child = child.nextSiblingElement(AdapterElement))
        LoadInputAdapter(input, *found, child);
}

void ZDataBundle::LoadInputAdapter(int index, ZDataInput& input, QDomElement& element)
{
    int type = 0;
    XmlReadIntAttribute(element, AdapterTypeKey, type);
    switch (type) {
    case ZDataAdapter::TypeUnitConverter: {
        // Only the unit shown is taken: the input keeps its own converter.
        ZUnitConverterAdapter converter;
        converter.Load(element);
        SetInputUnit(index, converter.GetTargetUnit());
        return;
    }
    case ZDataAdapter::TypeQuickCalc:
    case ZDataAdapter::TypeSmooth:
    case ZDataAdapter::TypeOffset:
    case ZDataAdapter::TypeOffset2: {
        ZDataAdapter* upstream = input.GetUpstream();
        ZDataAdapter* present = upstream ? upstream->FindInChain(type, true) : nullptr;
        // A second offset kind comes back as the plain one, so a reload finds it there.
        if (!present && upstream && type == ZDataAdapter::TypeOffset2)
            present = upstream->FindInChain(ZDataAdapter::TypeOffset, true);
        if (present) {
            present->Load(element);
            return;
        }
        ZDataAdapter* made = nullptr;
        if (type == ZDataAdapter::TypeQuickCalc)
            made = new ZQuickCalcAdapter();
        else if (type == ZDataAdapter::TypeSmooth)
            made = new ZSmoothAdapter();
        else
            made = new ZAdapterOffset();
        made->Load(element);
        input.AddUpstreamAdapter(made);
        // A rank the chain refuses leaves the adapter with the caller.
        if (!made->GetDownstream()) {
            qDebug() << "bundle input" << index << "refuses a saved adapter of type" << type << "and rank"
                     << made->GetRank();
            delete made;
        }
        return;
    }
    case ZDataAdapter::TypeSelection: {
        // The input's own selections and the bundle's scope: an adapter already there keeps its place.
        ZDataAdapter* upstream = input.GetUpstream();
        if (upstream && upstream->FindInChain(type, true))
            return;
        auto* selection
            = new ZSelectionAdapter(input.GetSelectionSetID(), input.GetDataToken(), mSelectionScopeId);
        selection->SetUseScope(mScopedSelections);
        selection->Load(element);
        input.AddUpstreamAdapter(selection);
        if (selection->GetDownstream()) {
            input.SetOwnerMark(true);
            return;
        }
        qDebug() << "bundle input" << index << "refuses a saved selection adapter of rank"
                 << selection->GetRank();
        delete selection;
        return;
    }
    default:
        qDebug() << "bundle input" << index << "skips a saved adapter of type" << type;
        return;
    }
}
