#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysis.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysisObjectProxy.h"
#include "CrossPlatform/datapanel/PropertyAnalysisObjectAdapter.h"
#include "CrossPlatform/datapanel/VideoSummaryDelegate.h"
#include "CrossPlatform/propertyadapters/PropertyDataMeasurementAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataSelectorAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyMeasurementDefaultsAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IAnalysisObjectInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IVideoAnalysisMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/datasources/IVideoDataSource.h"

#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>

namespace {

constexpr int VideoDeleteColumn = 1;
constexpr int VideoOptionsColumn = 2;
constexpr int VideoVisibilityColumn = 3;
constexpr int VideoRowMarkRole = Qt::UserRole + 10;
constexpr int VideoSymbolNaming = 3;
constexpr Qt::ItemFlags VideoSourceFlags
    = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;

ZData::IAnalysisObjectInfo* VideoAnalysisObjectOf(ZData::IVideoAnalysisMeasurement* measurement)
{
    // The overlay's storage hands the measurement its tracked object as the data panel's face.
    return measurement
        ? static_cast<ZData::IAnalysisObjectInfo*>(const_cast<void*>(measurement->GetAnalysisObject()))
        : nullptr;
}

} // namespace

ExperimentDataVideoAnalysis::ExperimentDataVideoAnalysis(QWidget* parent)
    : ExperimentDataTreeWidget(parent)
{
    qRegisterMetaType<ExperimentDataVideoAnalysisObjectProxy*>("ExperimentDataVideoAnalysisObjectProxy*");
    setObjectName(QStringLiteral("experimentDataVideoAnalysis"));
    setHeaderHidden(true);
    SetupColumns(QStringList() << QString() << QString() << QString() << QString());
    viewport()->setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
        | QAbstractItemView::SelectedClicked);
    mDelegate = new VideoSummaryDelegate(this);
    setItemDelegateForColumn(0, mDelegate);
    SubscribeHub(true);
    connect(this, &QTreeWidget::itemClicked, this, &ExperimentDataVideoAnalysis::SlotItemClicked);
    connect(this, &QTreeWidget::itemPressed, this, &ExperimentDataTreeWidget::SlotItemPressed);
    connect(
        this, &QTreeWidget::currentItemChanged, this, &ExperimentDataVideoAnalysis::SlotCurrentItemChanged);
    connect(this, &QTreeWidget::itemChanged, this, &ExperimentDataVideoAnalysis::SlotItemChanged);
    FitHeightLater();
    setTextElideMode(Qt::ElideMiddle);
    SubscribeServices(true);
}

ExperimentDataVideoAnalysis::~ExperimentDataVideoAnalysis()
{
    Clear();
    SubscribeHub(false);
    SubscribeServices(false);
}

bool ExperimentDataVideoAnalysis::IsPageType(int type)
{
    return type == VideoFileSourceType || type == VideoSnapshotSourceType || type == AnalysisMeasurementType;
}

Korvel::IVideoSensor* ExperimentDataVideoAnalysis::SensorOfSource(ZData::IDataSource* source)
{
    if (auto* video = dynamic_cast<ZData::IVideoDataSource*>(source))
        return video->GetVideoSensor();
    if (auto* measurement = dynamic_cast<ZData::IVideoAnalysisMeasurement*>(source))
        return measurement->GetVideoSensor();
    return nullptr;
}

// ---- lookups ----

ZData::IAnalysisObjectInfo* ExperimentDataVideoAnalysis::GetObjectOfItem(QTreeWidgetItem* item) const
{
    ExperimentDataVideoAnalysisObjectProxy* proxy = mRowProxies.value(item);
    return proxy ? proxy->mObject : nullptr;
}

ZData::IVideoAnalysisMeasurement* ExperimentDataVideoAnalysis::GetVideoAnalysisMeasurementOfItem(
    QTreeWidgetItem* item) const
{
    ZData::IDataSource* source = mRowSources.value(item);
    if (!source || source->GetSourceType() != AnalysisMeasurementType)
        return nullptr;
    return dynamic_cast<ZData::IVideoAnalysisMeasurement*>(source);
}

Korvel::IVideoSensor* ExperimentDataVideoAnalysis::GetVideoSensorOfItem(QTreeWidgetItem* item) const
{
    return mRowSensors.value(item);
}

ExperimentDataVideoAnalysisObjectProxy* ExperimentDataVideoAnalysis::FindProxyByObject(
    const ZData::IAnalysisObjectInfo* object) const
{
    if (!object)
        return nullptr;
    for (auto it = mObjectRows.cbegin(); it != mObjectRows.cend(); ++it) {
        if (it.key()->mObject == object)
            return it.key();
    }
    return nullptr;
}

// ---- adding rows ----

void ExperimentDataVideoAnalysis::AddDataSource(ZData::IDataSource* source)
{
    if (!source)
        return;
    const int type = source->GetSourceType();
    if (type == VideoFileSourceType || type == VideoSnapshotSourceType) {
        auto* video = dynamic_cast<ZData::IVideoDataSource*>(source);
        if (!video)
            return;
        if (Korvel::IVideoSensor* sensor = video->GetVideoSensor())
            AddSensor(sensor);
        AddVideoSourceItem(video, source);
        AddVideoRunItems(source);
        resizeColumnToContents(0);
    } else if (type == AnalysisMeasurementType) {
        auto* measurement = dynamic_cast<ZData::IVideoAnalysisMeasurement*>(source);
        if (!measurement)
            return;
        source->SetNamingConvention(VideoSymbolNaming);
        QTreeWidgetItem* objectRow = FindOrAddObjectItem(measurement, true);
        if (!objectRow)
            return;
        AddMeasurementItem(source, objectRow);
        AddVideoRunItems(source);
        if (ExperimentDataVideoAnalysisObjectProxy* proxy = mRowProxies.value(objectRow)) {
            const QUuid euid = source->GetEUID();
            if (proxy->mFirstGroup.contains(euid) || proxy->mSecondGroup.contains(euid))
                return;
            if (proxy->mFirstGroup.size() < FirstGroupSize) {
                proxy->mFirstGroup.append(euid);
            } else {
                proxy->mSecondGroup.append(euid);
                source->SetVisible(false);
            }
        }
    }
    FitHeightLater();
}

DataTreeWidgetItem* ExperimentDataVideoAnalysis::NewGroupRow(
    QTreeWidgetItem* parent, int type, const QString& label, const QIcon& icon)
{
    auto* row = parent ? new DataTreeWidgetItem(parent, type) : new DataTreeWidgetItem(this, type);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
    // Names of cameras and objects are the user's and the hardware's: plain text.
    row->setText(0, label);
    row->SetPlainToolTip(0, label);
    row->setIcon(0, icon);
    row->setData(0, VideoRowMarkRole, true);
    SetRowHeight(*row, RowHeight);
    row->setExpanded(true);
    return row;
}

void ExperimentDataVideoAnalysis::AddSensor(Korvel::IVideoSensor* sensor)
{
    if (!sensor) {
        qDebug() << "ExperimentDataVideoAnalysis::AddSensor: no camera to add";
        return;
    }
    if (mSensorRows.contains(sensor))
        return;
    QTreeWidgetItem* top = AddPlaceholderItem(TopSpacerItemType, SpacerHeight, nullptr);
    const int catalogId = sensor->GetSensorID();
    DataTreeWidgetItem* row = NewGroupRow(nullptr, GroupItemType, sensor->GetDeviceDisplayName(),
        PageIcon(ZHWResourceInfo::Instance().GetIconPath(catalogId)));
    mRowSensors.insert(row, sensor);
    mSensorRows.insert(sensor, row);
    const QString sensorId = sensor->GetEUID().toString();
    if (QToolButton* remove = CreateItemButton(row, VideoDeleteColumn, catalogId, sensor->GetName())) {
        remove->setProperty("SensorID", sensorId);
        connect(remove, &QToolButton::clicked, this,
            &ExperimentDataVideoAnalysis::SlotDeleteVideoSensorButtonClicked);
    }
    if (QToolButton* options = CreateItemButton(row, VideoOptionsColumn, catalogId)) {
        options->setProperty("SensorID", sensorId);
        connect(
            options, &QToolButton::clicked, this, &ExperimentDataVideoAnalysis::SlotPropertyButtonClicked);
    }
    AddVisibilityButton(row, catalogId);
    if (QToolButton* button = qobject_cast<QToolButton*>(itemWidget(row, VideoVisibilityColumn)))
        mSensorButtons.insert(button, sensor);
    QTreeWidgetItem* bottom = AddPlaceholderItem(BottomSpacerItemType, SpacerHeight, nullptr);
    mGroupSpacers.insert(row, { top, bottom });
}

void ExperimentDataVideoAnalysis::AddVisibilityButton(QTreeWidgetItem* row, int userId)
{
    QToolButton* button = CreateItemButton(row, VideoVisibilityColumn, userId);
    if (!button)
        return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("VideoVisibilityMenu"));
    mButtonMenus.insert(button, menu);
    button->setMenu(menu);
    connect(button, &QToolButton::pressed, this, &ExperimentDataVideoAnalysis::VisibleToolButtonHit);
}

void ExperimentDataVideoAnalysis::AddVideoSourceItem(
    ZData::IVideoDataSource* video, ZData::IDataSource* source)
{
    if (Korvel::IVideoSensor* sensor = video->GetVideoSensor()) {
        AddMeasurementItem(source, mSensorRows.value(sensor));
        return;
    }
    if (mSourceRows.contains(source))
        return;
    QTreeWidgetItem* top = AddPlaceholderItem(TopSpacerItemType, SpacerHeight, nullptr);
    DataTreeWidgetItem* group
        = NewGroupRow(nullptr, GroupItemType, ZResourceManager::GetString(NoCameraTextId),
            PageIcon(ZHWResourceInfo::Instance().GetIconPath(NoCameraCatalogId)));
    group->setFlags(Qt::ItemIsEnabled);
    AddMeasurementItem(source, group);
    QTreeWidgetItem* bottom = AddPlaceholderItem(BottomSpacerItemType, SpacerHeight, nullptr);
    mGroupSpacers.insert(group, { top, bottom });
}

QTreeWidgetItem* ExperimentDataVideoAnalysis::FindOrAddObjectItem(
    ZData::IVideoAnalysisMeasurement* measurement, bool make)
{
    if (!measurement)
        return nullptr;
    ZData::IAnalysisObjectInfo* object = VideoAnalysisObjectOf(measurement);
    if (!object) {
        const QUuid euid = measurement->GetEUID();
        if (!mPendingMeasurements.contains(euid))
            mPendingMeasurements.append(euid);
        return nullptr;
    }
    if (ExperimentDataVideoAnalysisObjectProxy* proxy = FindProxyByObject(object))
        return mObjectRows.value(proxy);
    if (!make)
        return nullptr;
    QTreeWidgetItem* sensorRow = mSensorRows.value(measurement->GetVideoSensor());
    if (!sensorRow) {
        // The camera's movie may still be on its way while an experiment loads.
        const QUuid euid = measurement->GetEUID();
        if (!mPendingMeasurements.contains(euid))
            mPendingMeasurements.append(euid);
        return nullptr;
    }
    const QString label = ZResourceManager::GetString(ObjectTextId).arg(measurement->GetObjectName());
    DataTreeWidgetItem* row = NewGroupRow(sensorRow, ObjectItemType, label,
        PageIcon(ZResourceManager::GetImagePath(QStringLiteral("videoAnalysis_Mode.ico"))));
    auto* proxy = new ExperimentDataVideoAnalysisObjectProxy(object);
    proxy->mText = object->GetName();
    if (QToolButton* options = CreateItemButton(row, VideoOptionsColumn, object->GetObjectId())) {
        options->setProperty("ObjectID", proxy->mEUID.toString());
        connect(options, &QToolButton::clicked, this,
            &ExperimentDataVideoAnalysis::SlotObjectPropertyButtonClicked);
    }
    AddVisibilityButton(row, object->GetObjectId());
    if (QToolButton* button = qobject_cast<QToolButton*>(itemWidget(row, VideoVisibilityColumn)))
        mObjectButtons.insert(button, proxy);
    mObjectRows.insert(proxy, row);
    mRowProxies.insert(row, proxy);
    connect(proxy, &ExperimentDataVideoAnalysisObjectProxy::SignalObjectVisibilityChanged, this,
        &ExperimentDataVideoAnalysis::SlotObjectVisibilityChanged);
    connect(proxy, &ExperimentDataVideoAnalysisObjectProxy::SignalMeasurementVisibilityChanged, this,
        &ExperimentDataVideoAnalysis::SlotMeasurementVisibilityChanged);
    return row;
}

void ExperimentDataVideoAnalysis::AddMeasurementItem(ZData::IDataSource* source, QTreeWidgetItem* parent)
{
    if (!source || !parent || mSourceRows.contains(source))
        return;
    auto* row = new DataTreeWidgetItem(SourceItemType);
    row->setFlags(VideoSourceFlags);
    parent->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
    const QString label = source->GetDisplayLongName();
    row->setText(0, label);
    row->SetPlainToolTip(0, label);
    row->setData(0, VideoRowMarkRole, true);
    SetRowHeight(*row, RowHeight);
    row->setIcon(0, PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_DSSpacer.png"))));
    if (source->GetSourceType() == AnalysisMeasurementType) {
        auto* measurementAdapter = new PropertyDataMeasurementAdapter(source, true);
        auto* formatAdapter = new PropertyNumberFormatterAdapter(source, true);
        DefaultUnitDataSelector* selector = CreateMeasurementSelector(source);
        auto* selectorAdapter = new PropertyDataSelectorAdapter(selector, source, true);
        auto* defaultsAdapter = new PropertyMeasurementDefaultsAdapter(source, true);
        row->SetPropertyObjects({ { measurementAdapter, true }, { formatAdapter, true },
            { selectorAdapter, true }, { defaultsAdapter, true } });
        connect(measurementAdapter, &PropertyDataMeasurementAdapter::SignalDefaultUnitChanged,
            defaultsAdapter, &PropertyMeasurementDefaultsAdapter::SlotDefaultUnitChanged);
        EnterItemSelector(row, selector);
    }
    row->setExpanded(true);
    parent->addChild(row);
    parent->setExpanded(true);
    row->setHidden(!source->IsVisible());
    SubscribeSource(source, true);
    mSourceRows.insert(source, row);
    mRowSources.insert(row, source);
    mShownSources.append(source);
    RefreshItemLabel(row, source);
}

DefaultUnitDataSelector* ExperimentDataVideoAnalysis::CreateMeasurementSelector(
    ZData::IDataSource* measurement)
{
    auto* selector = new DefaultUnitDataSelector(nullptr, nullptr);
    selector->SetEditFlag(true);
    selector->SetLayout(1, false);
    selector->SetNameEditMode(false);
    selector->SetShowUnits(mShowMeasurementUnits);
    selector->SetEditPart(0);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (ZData::IDataBundle* bundle = repository ? repository->CreateBundle1D(this) : nullptr) {
        bundle->SetDataDisconnected(true);
        bundle->SetInput(0, measurement->GetDataToken());
        // The row's bundle is no use of the measurement.
        measurement->DecrementUseCount();
        bundle->SetTrackNewDataSets(false);
        selector->SetDataBundle(0, bundle);
    }
    selector->SetDisplayText(measurement->GetDisplayLongName());
    selector->SetShowName(measurement->GetNamingConvention());
    selector->SetShowMeasurementSymbol(measurement->GetShowMeasurementSymbol());
    selector->SetShowUnits(mShowMeasurementUnits && measurement->GetShowUnits());
    return selector;
}

void ExperimentDataVideoAnalysis::AddVideoRunItems(ZData::IDataSource* source)
{
    if (!source) {
        qDebug() << "ExperimentDataVideoAnalysis::AddVideoRunItems: no source";
        return;
    }
    QTreeWidgetItem* row = mSourceRows.value(source);
    if (!row)
        return;
    ForgetDataSetChildren(row);
    for (QTreeWidgetItem* child : row->takeChildren()) {
        ForgetPressedItem(child);
        if (mLastClicked == child)
            mLastClicked = nullptr;
        delete child;
    }
    if (auto* video = dynamic_cast<ZData::IVideoDataSource*>(source)) {
        QList<ZData::IDataInfo*> sets;
        video->GetAllDataSets(sets);
        for (ZData::IDataInfo* set : sets) {
            if (set)
                AddDataSetItem(set, row, true);
        }
    } else if (auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source)) {
        QList<ZDataSet*> sets;
        measurement->GetDataSets(sets, RunOrderDataSets);
        AddDataSetItems(sets, row, true);
    }
}

QTreeWidgetItem* ExperimentDataVideoAnalysis::RunRowsParent(
    ZData::IDataMeasurement* measurement, int& listing) const
{
    listing = RunOrderDataSets;
    return mSourceRows.value(measurement);
}

void ExperimentDataVideoAnalysis::RefreshItemLabel(QTreeWidgetItem* row, ZData::IDataSource* source)
{
    if (!row || !source)
        return;
    const int convention = source->GetNamingConvention();
    int flags = (mShowChannelName && !source->GetChannelIDName().isEmpty() && convention != 0) ? 5 : 4;
    if (source->GetShowMeasurementSymbol())
        flags += 8;
    QString label = source->GetDisplayLabel(convention, flags);
    if (source->GetShowUnits() && mShowMeasurementUnits)
        label = BuildMeasurementLabel(label, source->GetUnitName(), false, false);
    auto* dataRow = static_cast<DataTreeWidgetItem*>(row);
    dataRow->SetPlainToolTip(0, label);
    if (dataRow->IsTextShown())
        row->setText(0, label);
    else
        emit SignalUpdateDataSelectorText();
    if (ZDataSelector* selector = MadeItemSelector(row))
        selector->SetDisplayText(label);
}

void ExperimentDataVideoAnalysis::UpdateObjectItem(
    QTreeWidgetItem* row, ExperimentDataVideoAnalysisObjectProxy* proxy)
{
    if (!row || !proxy)
        return;
    const QString name = proxy->mObject ? proxy->mObject->GetName() : QString();
    const QString label = ZResourceManager::GetString(ObjectTextId).arg(name);
    auto* dataRow = static_cast<DataTreeWidgetItem*>(row);
    dataRow->SetPlainToolTip(0, label);
    if (dataRow->IsTextShown())
        row->setText(0, label);
    proxy->mText = name;
}

// ---- removing rows ----

void ExperimentDataVideoAnalysis::ForgetRow(QTreeWidgetItem* row)
{
    ForgetPressedItem(row);
    if (mLastClicked == row)
        mLastClicked = nullptr;
    for (int i = 0; i < row->childCount(); ++i)
        ForgetRow(row->child(i));
}

void ExperimentDataVideoAnalysis::DeleteObjectRow(QTreeWidgetItem* row)
{
    ExperimentDataVideoAnalysisObjectProxy* proxy = mRowProxies.take(row);
    if (proxy) {
        mObjectRows.remove(proxy);
        for (auto it = mObjectButtons.begin(); it != mObjectButtons.end();) {
            if (it.value() == proxy) {
                delete mButtonMenus.take(it.key());
                it = mObjectButtons.erase(it);
            } else {
                ++it;
            }
        }
        delete proxy;
    }
    ForgetRow(row);
    delete row;
}

void ExperimentDataVideoAnalysis::DeleteGroupRow(QTreeWidgetItem* row)
{
    if (Korvel::IVideoSensor* sensor = mRowSensors.take(row)) {
        mSensorRows.remove(sensor);
        for (auto it = mSensorButtons.begin(); it != mSensorButtons.end();) {
            if (it.value() == sensor) {
                delete mButtonMenus.take(it.key());
                it = mSensorButtons.erase(it);
            } else {
                ++it;
            }
        }
    }
    qDeleteAll(mGroupSpacers.take(row));
    ForgetRow(row);
    delete row;
}

void ExperimentDataVideoAnalysis::RemoveDataSource(ZData::ZDataSourceDeletedEventArgs& args)
{
    ZData::IDataSource* source = args.mSource;
    if (!source || !IsPageType(source->GetSourceType()))
        return;
    Korvel::IVideoSensor* sensor = SensorOfSource(source);
    QTreeWidgetItem* row = mSourceRows.value(source);
    if (!row) {
        SubscribeSource(source, false);
        return;
    }
    ForgetDataSetChildren(row);
    SubscribeSource(source, false);
    mShownSources.removeOne(source);
    mDeletedSourceItems.remove(source);
    if (ZDataSelector* selector = mItemSelectors.take(row))
        delete selector;
    mLaterSelectors.remove(row);
    mSourceRows.remove(source);
    mRowSources.remove(row);
    QTreeWidgetItem* parent = row->parent();
    QTreeWidgetItem* grandParent = parent ? parent->parent() : nullptr;
    ForgetRow(row);
    delete row;
    if (parent && mRowProxies.contains(parent)) {
        if (parent->childCount() == 0) {
            DeleteObjectRow(parent);
            if (sensor && grandParent && grandParent->childCount() == 0)
                DeleteGroupRow(grandParent);
        }
    } else if (parent && !mRowSensors.contains(parent) && parent->childCount() == 0) {
        // A group of a movie without camera means nothing without its movie.
        DeleteGroupRow(parent);
    }
    viewport()->update();
    FitHeightLater();
}

void ExperimentDataVideoAnalysis::HideDataSource(ZData::IDataSource* source)
{
    QTreeWidgetItem* row = mSourceRows.value(source);
    if (!row)
        return;
    mDeletedSourceItems.insert(source, row);
    row->setHidden(true);
    const int type = source->GetSourceType();
    QTreeWidgetItem* parent = row->parent();
    if ((type == VideoFileSourceType || type == VideoSnapshotSourceType) && parent) {
        // The camera's row goes with its movie; undo brings both back.
        bool othersShown = false;
        for (int i = 0; i < parent->childCount() && !othersShown; ++i)
            othersShown = parent->child(i) != row && !parent->child(i)->isHidden();
        if (!othersShown) {
            if (!parent->isHidden())
                SetGroupSpacersHidden(parent, true);
            mDeletedSourceItems.insert(source, parent);
            parent->setHidden(true);
        }
    }
    FitHeightLater();
}

void ExperimentDataVideoAnalysis::RestoreDataSource(ZData::IDataSource* source)
{
    QTreeWidgetItem* row = mSourceRows.value(source);
    if (!row)
        return;
    QTreeWidgetItem* parent = row->parent();
    if (parent && !parent->isHidden())
        SetGroupSpacersHidden(parent, false);
    row->setHidden(!source->IsVisible());
    FitHeightLater();
}

void ExperimentDataVideoAnalysis::SetGroupSpacersHidden(QTreeWidgetItem* row, bool hidden)
{
    const auto found = mGroupSpacers.constFind(row);
    if (found == mGroupSpacers.cend())
        return;
    for (QTreeWidgetItem* spacer : found.value())
        spacer->setHidden(hidden);
}

// ---- life cycle ----

void ExperimentDataVideoAnalysis::Clear()
{
    for (ZData::IDataSource* source : QList<ZData::IDataSource*>(mSubscribedSources.values()))
        SubscribeSource(source, false);
    for (IVideoOverlay* overlay : QList<IVideoOverlay*>(mOverlays.values()))
        SubscribeOverlay(overlay, false);
    mLastClicked = nullptr;
    mDeletedSourceItems.clear();
    for (QTreeWidgetItem* row : mRowSources.keys()) {
        if (ZDataSelector* selector = mItemSelectors.take(row))
            delete selector;
        mLaterSelectors.remove(row);
    }
    for (QTreeWidgetItem* row : mRowSources.keys())
        ForgetDataSetChildren(row);
    for (int i = 0; i < topLevelItemCount(); ++i)
        ForgetRow(topLevelItem(i));
    clear();
    qDeleteAll(mRowProxies);
    qDeleteAll(mButtonMenus);
    qDeleteAll(mObjectAdapters);
    mSensorButtons.clear();
    mObjectButtons.clear();
    mButtonMenus.clear();
    mRowSensors.clear();
    mSensorRows.clear();
    mSourceRows.clear();
    mRowSources.clear();
    mShownSources.clear();
    mObjectRows.clear();
    mRowProxies.clear();
    mObjectAdapters.clear();
    mGroupSpacers.clear();
    mPendingMeasurements.clear();
    FitHeightLater();
}

void ExperimentDataVideoAnalysis::ResetPage()
{
    Clear();
    ExperimentDataTreeWidget::ResetPage();
}

void ExperimentDataVideoAnalysis::PostLoad()
{
    const QList<QUuid> pending = mPendingMeasurements;
    ZDataRepository* repository = ZDataRepository::Instance();
    for (const QUuid& euid : pending) {
        if (ZData::IDataSource* source = repository ? repository->FindDataSource(euid) : nullptr)
            AddDataSource(source);
    }
    // A measurement whose object is still unknown is dropped: it waited once.
    mPendingMeasurements.clear();
}

void ExperimentDataVideoAnalysis::SetShowMeasurementUnits(bool show)
{
    mShowMeasurementUnits = show;
    for (auto it = mSourceRows.cbegin(); it != mSourceRows.cend(); ++it) {
        ZData::IDataSource* source = it.key();
        auto* row = static_cast<DataTreeWidgetItem*>(it.value());
        source->SetShowUnits(show);
        if (row->IsTextShown()) {
            if (ZDataSelector* selector = MadeItemSelector(row))
                selector->SetShowUnits(show);
        } else {
            emit SignalUpdateUnitsVisible(show);
        }
        RefreshItemLabel(row, source);
    }
}

void ExperimentDataVideoAnalysis::SlotItemChanged(QTreeWidgetItem* item, int)
{
    if (item)
        viewport()->update(visualItemRect(item).adjusted(-5, -5, 5, 5));
}
