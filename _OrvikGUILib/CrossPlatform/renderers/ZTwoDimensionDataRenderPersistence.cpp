/*
 * Stores a renderer's state in one XML element, restores it from there, and builds the text that
 * describes a data token. Saving writes the base properties, the bundle, the z value and id as
 * attributes, and then one child element per shown curve fit. Loading reads the bundle before
 * anything derived from it, because the label, the data set id and the statistics overlays all
 * draw on the bundle. The description code turns a token into text through the repository, and the
 * loaded label comes from that same path.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDomDocument>
#include <QDomElement>
#include <QLoggingCategory>
#include <QSet>

#include <cmath>

namespace {
Q_LOGGING_CATEGORY(rendererPersistenceLog, "velmarin.renderers.persistence")

const QString ZValueKey = QStringLiteral("ZTDDRVisualLayeringZValue");
const QString UniqueIdKey = QStringLiteral("ZTDDRUniqueId");
const QString CurveFitElement = QStringLiteral("ZRSCurveFit");
} // namespace

void ZTwoDimensionDataRender::SaveBasicProperties(QDomElement& parent)
{
    ZDataRenderBasicProperties::SaveBasicProperties(parent);
    // The base class has already been called with the element by now; for a null element nothing
    // of the bundle, the attributes or the fits is written.
    if (parent.isNull())
        return;
    if (mBundle)
        mBundle->Save(parent);
    parent.setAttribute(ZValueKey, zValue());
    parent.setAttribute(UniqueIdKey, mUniqueId.toString());
    QDomDocument document = parent.ownerDocument();
    // Hidden fits leave no trace in the element, which is why loading can mark each fit it
    // restores as shown.
    for (const ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems)) {
        if (!item->IsShown())
            continue;
        QDomElement child = document.createElement(CurveFitElement);
        item->Save(child);
        parent.appendChild(child);
    }
}

void ZTwoDimensionDataRender::LoadBasicProperties(const QDomElement& parent)
{
    ZDataRenderBasicProperties::LoadBasicProperties(parent);
    if (mBundle) {
        // A QDomElement is a handle, so this non-const copy still refers to the same node as
        // parent.
        QDomElement element = parent;
        mBundle->Load(element);
    }
    // Needs the loaded bundle: without one the label and usage name become "No Description", and
    // the data set id keeps its former value.
    mDependentLabel = GetDescription(1);
    SetUsageName(mDependentLabel);
    if (ZData::IDataInfo* dataSet = mBundle ? mBundle->GetInputDataInfo(1) : nullptr)
        mDependentDataSetId = dataSet->GetID();

    // The scene sorts its items by z value, which a NaN would leave without order.
    bool converted = false;
    // The conversion also accepts texts such as "nan" and "inf", so success alone is not enough
    // and the finite test is needed. A missing attribute leaves the z value alone without a log
    // entry.
    const double z = parent.attribute(ZValueKey).toDouble(&converted);
    if (converted && std::isfinite(z))
        setZValue(z);
    else if (parent.hasAttribute(ZValueKey))
        qCInfo(rendererPersistenceLog) << "layering value not a finite number; the current one stays";

    // Missing or malformed text gives a null id, which is replaced by a newly created one, so the
    // renderer does not stay without an id.
    mUniqueId = QUuid(parent.attribute(UniqueIdKey));
    if (mUniqueId.isNull())
        mUniqueId = ZExperimentUIDManager::Instance().CreateUID();

    // Comes after the bundle's load, since the overlays made by the next call take colours, number
    // formats and values from the bundle.
    SubscribeToBundle();
    ShowSelectedStatisticsChanged();

    // One fit per type at most; unknown types and repeats are left out, so a file's count binds nothing.
    QSet<int32_t> restored;
    int skipped = 0;
    for (QDomElement child = parent.firstChildElement(CurveFitElement); !child.isNull();
         child = child.nextSiblingElement(CurveFitElement)) {
        bool isNumber = false;
        int32_t fitType
            = child.attribute(QLatin1String(ZCurveFitDisplayItem::FitTypeKey)).toInt(&isNumber, 10);
        // Text that is not a decimal number goes through the check below as type 0, exactly like a
        // written 0.
        if (!isNumber)
            fitType = 0;
        if (!ZCurveFitDisplayItem::IsKnownFitType(fitType) || restored.contains(fitType)) {
            ++skipped;
            continue;
        }
        // Recorded before the item is made, so a type whose creation yields null still blocks
        // later elements of that type. With two elements of one known type, the first reaches this
        // line and the second only raises skipped to 1.
        restored.insert(fitType);
        if (ZCurveFitDisplayItem* item = CreateCurveFitItem(fitType, true, 0)) {
            item->Load(child);
            item->MarkShown(true);
            item->SetShown(true);
        }
    }
    if (skipped > 0)
        qCInfo(rendererPersistenceLog) << "curve fits of unknown or repeated type left out:" << skipped;

    RequestRedraw();
    ShowRendererChanged();
}

// Descriptions

QString ZTwoDimensionDataRender::GetDescription(int input) const
{
    if (!mBundle)
        return QStringLiteral("No Description");
    return DescribeDataToken(mBundle->GetInputToken(input));
}

// These names end up in the text of DescribeDataToken and, by way of GetDescription(1), in the
// usage name, so a changed spelling changes those texts too.
QString ZTwoDimensionDataRender::GetSourceTypeName(int32_t typeCode)
{
    switch (typeCode) {
    case 100:
        return QStringLiteral("SingleValue");
    case 101:
        return QStringLiteral("ImmediateCalculation");
    case 200:
        return QStringLiteral("VideoData");
    case 201:
        return QStringLiteral("AudioData");
    case 202:
        return QStringLiteral("SnapshotData");
    case 1000:
        return QStringLiteral("SensorMeasurement");
    case 1001:
        return QStringLiteral("UserEnteredData");
    case 1002:
        return QStringLiteral("TimeMeasurment");
    case 1003:
        return QStringLiteral("ClockTimerMeasurement");
    case 1004:
        return QStringLiteral("DataTimer");
    case 1005:
        return QStringLiteral("ModelRange");
    case 1006:
        return QStringLiteral("IndexMeasurement");
    case 1007:
        return QStringLiteral("DataCalculation");
    default:
        return QStringLiteral("Unrecognized Type");
    }
}

// 4095 is also the value DescribeDataToken starts from, so without a repository the group reads
// "None"; "Unknown Group" stands for codes not listed here.
QString ZTwoDimensionDataRender::GetGroupKindName(int32_t groupKind)
{
    switch (groupKind) {
    case 1:
        return QStringLiteral("Run");
    case 2048:
        return QStringLiteral("Trial");
    case 4095:
        return QStringLiteral("None");
    case 4096:
        return QStringLiteral("UserDefined");
    default:
        return QStringLiteral("Unknown Group");
    }
}

// Each part starts with a placeholder and is replaced as far as the lookups succeed. With no
// repository and source type 1000 the result is: No Associated Measurement (uninitialized Units)
// Set: "Uninitialized DataSet" Group: "None" SourceType: "SensorMeasurement".
QString ZTwoDimensionDataRender::DescribeDataToken(const ZDataToken& token)
{
    QString measurement = QStringLiteral("Uninitialized Measurement");
    QString units = QStringLiteral("uninitialized Units");
    QString dataSetName = QStringLiteral("Uninitialized DataSet");
    QString group = QStringLiteral("Uninitialized Group");
    const QString sourceType = GetSourceTypeName(token.GetDataSourceType());

    ZDataRepository* repository = ZDataRepository::Instance();
    int32_t groupKind = 4095;
    int32_t groupNumber = -1;
    if (repository)
        repository->GetDataGroupOfToken(token, groupKind, groupNumber);
    group = GetGroupKindName(groupKind);

    // A source is found only through a repository, so the branch that uses the source may use the
    // repository without another test.
    ZData::IDataSource* source
        = repository && !token.GetEUID().isNull() ? repository->GetDataSource(token.GetEUID()) : nullptr;
    if (!source) {
        measurement = QStringLiteral("No Associated Measurement");
    } else {
        measurement = source->GetLongName();
        units = source->GetUnitName();
        // A token without a data set id stands for the measurement as a whole. With an id, the
        // data set's own name comes first, then the run name, then a fixed text.
        if (token.GetDataSetID().isNull()) {
            dataSetName = QStringLiteral("General Measurement Token");
        } else if (ZDataSet* dataSet = repository->GetSourceDataSet(token.GetEUID(), token.GetDataSetID())) {
            dataSetName = dataSet->GetName();
        } else {
            QString runName;
            dataSetName
                = repository->GetRunName(runName, token) ? runName : QStringLiteral("No Name Availaible");
        }
    }
    // The multi-argument arg() fills all places in one pass, so a measurement name that itself
    // contains "%2" is not filled in again.
    return QStringLiteral("%1 (%2) Set: \"%3\" Group: \"%4\" SourceType: \"%5\"")
        .arg(measurement, units, dataSetName, group, sourceType);
}
