/*
 * Presents one input of a data bundle: the names, type and unit of its source, and the name and
 * symbol of its data set. Source and data set are looked up through the bundle at each call and
 * may be missing, so reads then give defaults. The unit list, generic-type list and symbol
 * pictures are cached, and handlers on three bundle events renew parts of them. Setters change the
 * model first and then ask the rows to read again where other rows may be affected. The unit list
 * and its position-to-code map belong together and are rebuilt together.
 */
#include "CrossPlatform/propertyadapters/PropertyDataBundleAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/DataSourceNaming.h"
#include "CrossPlatform/propertyadapters/PropertyDataMeasurementAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IVideoAnalysisMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QtDebug>

namespace {
// Opaque black in ARGB order, used for the shape pictures while the input has no data set.
constexpr uint32_t BlackSymbolColor = 0xFF000000u;
constexpr int RunDataGroup = 1;
} // namespace

// Fills neither the unit list nor the generic-type list; SetDataBundleInput or a change of the
// input's source does that. The signal sent by UpdateSymbolPictures reaches nobody yet, as nothing
// can be connected during construction.
PropertyDataBundleAdapter::PropertyDataBundleAdapter(ZData::IDataBundle* bundle, int input)
    : mBundle(bundle)
    , mInput(input)
{
    ZListType::RegisterMetaType();
    ZPixmapListType::RegisterMetaType();
    UpdateSymbolPictures();
    Subscribe(mBundle, true);
}

PropertyDataBundleAdapter::~PropertyDataBundleAdapter()
{
    // The bundle's events hold delegates to this object and would otherwise call a deleted
    // adapter. The bundle must still exist here, or have been replaced through SetDataBundleInput
    // before it went.
    Subscribe(mBundle, false);
}

// Removal builds fresh delegates and relies on their matching the added ones by object and method.
// A handler added to one branch therefore needs its counterpart in the other.
void PropertyDataBundleAdapter::Subscribe(ZData::IDataBundle* bundle, bool subscribe)
{
    if (!bundle)
        return;
    if (subscribe) {
        bundle->InputDataSourceChanged.AddHandler(
            ZTwoArgDelegate(this, &PropertyDataBundleAdapter::OnInputDataSourceChanged));
        bundle->InputDataSetChanged.AddHandler(
            ZTwoArgDelegate(this, &PropertyDataBundleAdapter::OnInputDataSetChanged));
        bundle->InputUnitChanged.AddHandler(
            ZTwoArgDelegate(this, &PropertyDataBundleAdapter::OnInputUnitChanged));
    } else {
        bundle->InputDataSourceChanged.RemoveHandler(
            ZTwoArgDelegate(this, &PropertyDataBundleAdapter::OnInputDataSourceChanged));
        bundle->InputDataSetChanged.RemoveHandler(
            ZTwoArgDelegate(this, &PropertyDataBundleAdapter::OnInputDataSetChanged));
        bundle->InputUnitChanged.RemoveHandler(
            ZTwoArgDelegate(this, &PropertyDataBundleAdapter::OnInputUnitChanged));
    }
}

void PropertyDataBundleAdapter::SetDataBundleInput(ZData::IDataBundle* bundle, int input)
{
    // A new input of the same bundle keeps the present handlers, since they belong to the bundle
    // and not to the input.
    if (bundle != mBundle) {
        Subscribe(mBundle, false);
        Subscribe(bundle, true);
    }
    // Set before the rebuilding below, because Source() and the unit lookup read both members.
    mBundle = bundle;
    mInput = input;
    RebuildUnitList();
    PropertyDataMeasurementAdapter::BuildGenericTypeList(Source(), mGenericType);
}

ZData::IDataSource* PropertyDataBundleAdapter::Source() const
{
    // Null stands for a missing bundle as well as for an input without a source, so callers need
    // one test, and a non-null result proves that mBundle is set.
    return mBundle && mBundle->HasInputDataSource(mInput) ? mBundle->GetInputDataSource(mInput) : nullptr;
}

ZData::IDataInfo* PropertyDataBundleAdapter::DataSet() const
{
    return mBundle ? mBundle->GetInputDataInfo(mInput) : nullptr;
}

// The data set decides if there is one, then the measurement's data group. An input with neither
// counts as run data and so gets the run texts in GetMetaData.
bool PropertyDataBundleAdapter::IsRunData() const
{
    if (ZData::IDataInfo* dataSet = DataSet())
        return dataSet->IsRunDataSet();
    if (ZData::IDataMeasurement* measurement = mBundle ? mBundle->GetInputMeasurement(mInput) : nullptr)
        return measurement->GetDataGroup() == RunDataGroup;
    return true;
}

void PropertyDataBundleAdapter::RebuildUnitList()
{
    ZData::IDataSource* source = Source();
    if (source) {
        PropertyDataMeasurementAdapter::BuildUnitList(
            source, mBundle->GetInputUnitName(mInput), mDisplayUnit, mUnitCodes);
    } else {
        // Names and codes are emptied together, so no position keeps a code from the previous
        // source.
        mDisplayUnit.SetNames({});
        mUnitCodes.clear();
    }
}

void PropertyDataBundleAdapter::UpdateSymbolPictures()
{
    // The pictures are drawn in the data set's colour, so they must be renewed when it changes.
    // Without a data set they turn black and the shape index stays as it was.
    ZData::IDataInfo* dataSet = DataSet();
    mSymbolShape.mNames = ZDataSymbolRenderer::ShapeFilePaths(
        PictureSymbolSize, dataSet ? dataSet->GetColor() : BlackSymbolColor);
    if (dataSet)
        mSymbolShape.mIndex = dataSet->GetSymbol().GetShape();
    emit ReinitializePropertyUI(this, "SymbolShape", true);
}

QString PropertyDataBundleAdapter::GetMeasurementName() const
{
    ZData::IDataSource* source = Source();
    return source ? source->GetMeasurementName() : QString();
}

// The measurement name cannot be edited: the typed text is dropped and the rows are told to show
// the stored values again.
void PropertyDataBundleAdapter::SetMeasurementName(const QString&)
{
    emit UpdateProperties(false);
}

void PropertyDataBundleAdapter::SetGenericType(const ZListType& type)
{
    // Kept even without a source, in which case nothing is applied and no row is refreshed.
    mGenericType = type;
    if (ZData::IDataSource* source = Source()) {
        PropertyDataMeasurementAdapter::ApplyGenericTypeChoice(source, type);
        emit UpdateProperties(true);
    }
}

QString PropertyDataBundleAdapter::GetGenericName() const
{
    ZData::IDataSource* source = Source();
    return source ? source->GetGenericTypeName() : QString();
}

void PropertyDataBundleAdapter::SetGenericName(const QString& name)
{
    ZData::IDataSource* source = Source();
    if (!source)
        return;
    PropertyDataMeasurementAdapter::ApplyGenericName(source, name);
    emit UpdateProperties(true);
}

QString PropertyDataBundleAdapter::GetObjectName() const
{
    // Object names exist for video-analysis measurements alone. dynamic_cast turns a null source
    // into null, so both cases end in the same test.
    auto* video = dynamic_cast<ZData::IVideoAnalysisMeasurement*>(Source());
    return video ? video->GetObjectName() : QString();
}

void PropertyDataBundleAdapter::SetObjectName(const QString& name)
{
    if (auto* video = dynamic_cast<ZData::IVideoAnalysisMeasurement*>(Source()))
        video->SetObjectName(name);
}

QString PropertyDataBundleAdapter::GetLongName() const
{
    ZData::IDataSource* source = Source();
    return source ? source->GetLongName() : QString();
}

void PropertyDataBundleAdapter::SetLongName(const QString& name)
{
    WriteName(DataSourceNaming::LongName, name);
}

QString PropertyDataBundleAdapter::GetShortName() const
{
    ZData::IDataSource* source = Source();
    return source ? source->GetShortName() : QString();
}

void PropertyDataBundleAdapter::SetShortName(const QString& name)
{
    WriteName(DataSourceNaming::ShortName, name);
}

QString PropertyDataBundleAdapter::GetSymbolName() const
{
    ZData::IDataSource* source = Source();
    return source ? source->GetSymbolName() : QString();
}

void PropertyDataBundleAdapter::SetSymbolName(const QString& name)
{
    WriteName(DataSourceNaming::SymbolName, name);
}

// On success nothing is emitted here. When Apply reports that the name did not become the
// source's, the rows read again and the typed text gives way to the stored name.
void PropertyDataBundleAdapter::WriteName(int kind, const QString& name)
{
    // The same rule as the measurement's own rows, so a name gets one answer wherever it is typed.
    if (!DataSourceNaming::Apply(Source(), static_cast<DataSourceNaming::Kind>(kind), name))
        emit UpdateProperties(false);
}

void PropertyDataBundleAdapter::SetDisplayUnit(const ZListType& unit)
{
    ZData::IDataSource* source = Source();
    // With codes at positions 0 and 1, position 1 passes and position 2 or -1 is turned away.
    // Without a source the check is skipped and the choice is merely kept.
    if (source && !mUnitCodes.contains(unit.GetIndex())) {
        // Unit 0 for an index without a code would silently show the input unitless.
        qDebug() << "PropertyDataBundleAdapter: no unit at" << unit.GetIndex();
        emit UpdateProperty(this, "DisplayUnit", false);
        return;
    }
    mDisplayUnit = unit;
    if (!source)
        return;
    // A copy: clearing the custom text raises unit events that rebuild the codes.
    const int code = mUnitCodes.value(unit.GetIndex());
    if (code == PropertyDataMeasurementAdapter::CustomUnitCode)
        source->SetCustomUnitString(QString(), 0);
    // mBundle needs no test, because the source came from it. The unit is set for this input of
    // the bundle, not as the source's default.
    mBundle->SetInputUnit(mInput, code);
    emit UpdateProperties(true);
}

QString PropertyDataBundleAdapter::GetCustomUnit() const
{
    ZData::IDataSource* source = Source();
    return source ? source->GetUnitName() : QString();
}

void PropertyDataBundleAdapter::SetCustomUnit(const QString& text)
{
    ZData::IDataSource* source = Source();
    if (!source)
        return;
    // A typed text that is already in the list selects that unit instead of creating a custom one
    // of the same name. Here the source's default unit changes, whereas SetDisplayUnit changes the
    // input's unit.
    const int position = mDisplayUnit.GetNames().indexOf(text);
    if (position >= 0) {
        mDisplayUnit.SetIndex(position);
        source->SetDefaultUnit(mUnitCodes.value(position, 0));
        return;
    }
    source->SetCustomUnitString(text, 0);
    // The custom text can change the entries themselves, so the list is rebuilt first and the row
    // is then set up anew from it.
    RebuildUnitList();
    emit ReinitializePropertyUI(this, "DisplayUnit", false);
}

QString PropertyDataBundleAdapter::GetDataSetName() const
{
    ZData::IDataInfo* dataSet = DataSet();
    return dataSet ? dataSet->GetName() : QString();
}

void PropertyDataBundleAdapter::SetDataSetName(const QString& name)
{
    if (ZData::IDataInfo* dataSet = DataSet())
        dataSet->SetName(name);
}

void PropertyDataBundleAdapter::SetSymbolShape(const ZPixmapListType& shape)
{
    mSymbolShape = shape;
    if (ZData::IDataInfo* dataSet = DataSet()) {
        // A symbol is changed as a whole: copy it, replace the shape, hand it back. The other
        // parts, such as the colour, survive that way.
        ZDataSymbol symbol = dataSet->GetSymbol();
        symbol.SetShape(shape.mIndex);
        dataSet->SetSymbol(symbol);
    }
}

QColor PropertyDataBundleAdapter::GetSymbolColor() const
{
    ZData::IDataInfo* dataSet = DataSet();
    return dataSet ? QColor::fromRgba(dataSet->GetColor()) : QColor();
}

void PropertyDataBundleAdapter::SetSymbolColor(const QColor& color)
{
    if (ZData::IDataInfo* dataSet = DataSet()) {
        ZDataSymbol symbol = dataSet->GetSymbol();
        symbol.SetColor(color.rgba());
        dataSet->SetSymbol(symbol);
    }
    // Runs after the data set has its new colour, since the pictures are drawn from the stored
    // one.
    UpdateSymbolPictures();
}

// Goes from the name rows, which the measurement adapter describes, to the unit row and then the
// data set rows, leaving at the first match. A name that none of them knows returns with the
// common attributes.
QString PropertyDataBundleAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data = CommonMetaData(
        propertyName, ZResourceManager::GetString(PropertyDataMeasurementAdapter::CategoryText));
    ZData::IDataSource* source = Source();
    if (PropertyDataMeasurementAdapter::SetNameMetaData(source, propertyName, data))
        return data.ToXml();
    // A tool tip number of 0 means that the row has none.
    auto texts = [&data](int displayName, int toolTip, int whatsThis) {
        data.SetDisplayName(ZResourceManager::GetString(displayName));
        if (toolTip != 0)
            data.SetToolTip(ZResourceManager::GetString(toolTip));
        data.SetWhatsThis(ZResourceManager::GetString(whatsThis));
    };
    if (propertyName == QLatin1String("DisplayUnit")) {
        texts(10557, 10558, 10559);
        data.SetEnabled(source != nullptr);
        return data.ToXml();
    }
    const bool dataSetRow = propertyName == QLatin1String("DataSetName")
        || propertyName == QLatin1String("SymbolColor") || propertyName == QLatin1String("SymbolShape");
    if (!dataSetRow)
        return data.ToXml();
    // Hidden rows leave before any texts are looked up. A missing data set, by contrast, leaves
    // the rows visible and just disables them further down.
    if (mHideDataSetProperties) {
        data.SetEnabled(false);
        data.SetVisible(false);
        return data.ToXml();
    }
    const bool run = IsRunData();
    if (propertyName == QLatin1String("DataSetName"))
        run ? texts(10593, 0, 10594) : texts(10595, 0, 10596);
    else if (propertyName == QLatin1String("SymbolColor"))
        run ? texts(10603, 10604, 10605) : texts(10599, 0, 10600);
    else
        run ? texts(10606, 10607, 10608) : texts(10597, 0, 10598);
    data.SetEnabled(DataSet() != nullptr);
    return data.ToXml();
}

void PropertyDataBundleAdapter::OnInputDataSourceChanged(
    ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs&)
{
    // The event's arguments are not looked at: both lists are rebuilt from the adapter's own
    // input, whatever the event reports.
    RebuildUnitList();
    PropertyDataMeasurementAdapter::BuildGenericTypeList(Source(), mGenericType);
    emit ReinitializePropertyUI(this, "DisplayUnit", false);
}

void PropertyDataBundleAdapter::OnInputDataSetChanged(
    ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
{
    // When the data set is removed there is no new shape to take, and the last index stays.
    if (args.mNewDataSet)
        mSymbolShape.mIndex = args.mNewDataSet->GetSymbol().GetShape();
}

void PropertyDataBundleAdapter::OnInputUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs&)
{
    ZData::IDataSource* source = Source();
    const QString unitName = mBundle ? mBundle->GetInputUnitName(mInput) : QString();
    RebuildUnitList();
    const QStringList& units = mDisplayUnit.GetNames();
    // With a custom default unit the list is searched for the text of the custom entry, otherwise
    // for the unit name of the input. A text that is not found gives -1, which max turns into the
    // first entry: in m, cm, mm the name cm selects 1 and kg selects 0.
    if (source && source->CanChangeUnit()
        && source->GetDefaultUnit() == PropertyDataMeasurementAdapter::CustomUnitCode)
        mDisplayUnit.SetIndex(std::max(0,
            static_cast<int>(
                units.indexOf(ZResourceManager::GetString(PropertyDataMeasurementAdapter::CustomUnitText)))));
    else
        mDisplayUnit.SetIndex(std::max(0, static_cast<int>(units.indexOf(unitName))));
    // Renews the selected position alone and searches the names already held; the list itself is
    // rebuilt when the source changes.
    if (source)
        mGenericType.SetIndex(
            PropertyDataMeasurementAdapter::GenericTypeIndex(source, mGenericType.GetNames()));
    emit ReinitializePropertyUI(this, "DisplayUnit", false);
}
