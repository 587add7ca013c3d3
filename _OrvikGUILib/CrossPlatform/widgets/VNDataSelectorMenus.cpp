// VNDataSelector: the categorised measurement menu, the parameter menu and the extra entries of the
// popup menu (no data, edit, Quick Calcs).
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IVideoAnalysisMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IConnectedSensors.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorMenuEntries.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QSignalMapper>
#include <QWidgetAction>

namespace {
// The values that ZDataSummary::GetKind returns for the entries these menus tell apart. Kinds 30
// and 23 serve both as top-level categories and in the choice of how children are listed.
constexpr int32_t ProductConnectedSensorKind = 2;
constexpr int32_t ProductOtherSensorKind = 4;
constexpr int32_t ProductNamedGroupKind = 6;
constexpr int32_t ProductDirectGroupKind = 7;
constexpr int32_t ProductMoreSourcesKindA = 8;
constexpr int32_t ProductMoreSourcesKindB = 9;
constexpr int32_t ProductMeasurementKind = 11;
constexpr int32_t ProductTrialParametersKind = 25;
constexpr int32_t ProductTrialParameterListKind = 26;
constexpr int32_t ProductRunParametersKind = 27;
constexpr int32_t ProductRunParameterListKind = 28;
constexpr int32_t ProductNestedGroupKind = 30;
constexpr int32_t ProductVideoAnalysisGroupKind = 23;
// The same value as the connected sensor kind, under the name that the parameter menu tests.
constexpr int32_t ProductSensorMeasurementKind = ProductConnectedSensorKind;
// The data panel's name of a tracked object, "Object: %1".
constexpr int ProductTrackedObjectText = 12947;
constexpr int32_t ProductCalculationType = 1007;
constexpr int32_t ProductUserEnteredType = 1001;
// Parameter manager flags: never listed, listed in the popup menu itself.
constexpr int32_t ProductHiddenFromMenusFlag = 0x200;
constexpr int32_t ProductListDirectlyFlag = 1;
// Equal in value to ProductListDirectlyFlag but tested on another word: this one on the result of
// GetParameterAttributes, that one on the flags of GetParameterInfo.
constexpr int32_t ProductEditableParameterFlag = 1;
// The two built-in number parameters.
const QUuid ProductTrialNumberParameter(QStringLiteral("{975395ad-82cf-40e4-8854-6dfa4e36ce14}"));
const QUuid ProductRunNumberParameter(QStringLiteral("{220b6554-b900-48d4-af7c-c26c715b1d8a}"));

QString ProductText(int id)
{
    return ZResourceManager::GetString(id);
}

// The category title of a top-level summary entry of another kind.
int ProductCategoryTextOf(int32_t kind)
{
    // A kind without a case of its own, such as 15, falls back to text 10490, so a category
    // heading has a text id whatever the kind.
    switch (kind) {
    case 14:
        return 10491;
    case 16:
        return 10492;
    case 17:
        return 10495;
    case 18:
        return 10497;
    case 22:
        return 13586;
    case 23:
        return 10343;
    case 24:
        return 12155;
    case 29:
        return 13457;
    case 30:
        return 12952;
    default:
        return 10490;
    }
}

// The tracked object a movie's measurement belongs to (null for none), and its name.
const void* ProductTrackedObjectOf(const ZDataSummary& entry, QString& name)
{
    // A null source or one that is no video measurement fails the cast and returns null with the
    // name untouched. AddVideoSourceMenus relies on this to gather such entries in one unnamed
    // group.
    auto* analysis = dynamic_cast<ZData::IVideoAnalysisMeasurement*>(entry.GetDataSource());
    if (!analysis)
        return nullptr;
    name = analysis->GetObjectName();
    return analysis->GetAnalysisObject();
}

// Whether the entry holds anything a menu would list: a category without a measurement is no heading.
bool ProductListsSomething(const ZDataSummary& entry)
{
    // Searches depth first and stops at the first hit. A sensor holding a group with one
    // measurement gives true through the recursion; a sensor holding an empty group gives false. A
    // parameter list counts by its size alone, without a look at its entries.
    for (int i = 0; i < entry.GetCount(); ++i) {
        const ZDataSummary* child = entry.GetEntry(i);
        if (!child)
            continue;
        const int32_t kind = child->GetKind();
        if (kind == ProductMeasurementKind
            || ((kind == ProductTrialParameterListKind || kind == ProductRunParameterListKind)
                && child->GetCount() > 0)
            || ProductListsSomething(*child))
            return true;
    }
    return false;
}

// A kind-25 or kind-27 entry offers a choice unless it holds only its bare parameter list.
bool ProductOffersChoice(const ZDataSummary& entry, int32_t bareKind)
{
    // Two or more children are a choice whatever they are. A single child counts unless it is the
    // bare list: a kind-25 entry holding one kind-26 list gives false, one holding a measurement
    // gives true. No child, or a null one, gives false.
    if (entry.GetCount() >= 2)
        return true;
    const ZDataSummary* only = entry.GetCount() == 1 ? entry.GetEntry(0) : nullptr;
    return only && only->GetKind() != bareKind;
}
} // namespace

bool VNDataSelector::HasParameterChoices(const ZDataSummary& summary)
{
    // One trial or run category with a real choice is enough; BuildMeasurementMenu then lists both
    // categories.
    for (int i = 0; i < summary.GetCount(); ++i) {
        const ZDataSummary* entry = summary.GetEntry(i);
        if (!entry)
            continue;
        if ((entry->GetKind() == ProductTrialParametersKind
                && ProductOffersChoice(*entry, ProductTrialParameterListKind))
            || (entry->GetKind() == ProductRunParametersKind
                && ProductOffersChoice(*entry, ProductRunParameterListKind)))
            return true;
    }
    return false;
}

QString VNDataSelector::ParameterText(const QUuid& id, const QString& name)
{
    // The two built-in parameters are recognised by id and shown in the program's language; any
    // other keeps its own name.
    if (id == ProductTrialNumberParameter)
        return ProductText(13382);
    if (id == ProductRunNumberParameter)
        return ProductText(13390);
    return name;
}

// Joins two views of the hardware for AddSensorHeader: the connected-sensor list gives catalog ids
// and the number of twins, the hub gives objects that may be called. It holds raw sensor pointers,
// so the builders make it as a local and drop it when the menu is done.
struct VNDataSelector::SensorRoster
{
    SensorRoster()
    {
        // Without this list the maps stay empty: each id lookup gives 0, no sensor has a twin, and
        // the headings keep their plain names.
        if (ZData::IConnectedSensors* connected = ZData::IConnectedSensors::Current()) {
            for (const ZData::IConnectedSensors::Sensor& sensor : connected->GetSensors()) {
                mCatalogIds.insert(sensor.mSensor, sensor.mCatalogId);
                // A listed sensor that is not connected still gets its catalog id, for the icon,
                // but does not make another one ambiguous.
                if (sensor.mConnected)
                    ++mConnectedOfId[sensor.mCatalogId];
            }
        }
        // The summary's sensor is only compared, never called: the hub's own sensor of that identity
        // gives its location.
        if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
            // Key and value are the same object. A summary pointer that the hub does not know
            // finds nothing, so a stale address is not dereferenced.
            for (Korvel::ISensor* sensor : hub->GetSensors())
                mLive.insert(sensor, sensor);
        }
    }
    // An unknown sensor gives 0, which HasTwin refuses, so unidentified sensors are not taken for
    // twins of one another. Two connected sensors of id 12 give a count of 2 and so are twins.
    int CatalogIdOf(const void* sensor) const { return mCatalogIds.value(sensor, 0); }
    // More than one connected sensor of this sensor id.
    bool HasTwin(int sensorId) const { return sensorId != 0 && mConnectedOfId.value(sensorId) > 1; }

    QHash<const void*, int> mCatalogIds;
    QHash<int, int> mConnectedOfId;
    QHash<const void*, Korvel::ISensor*> mLive;
};

// Looks an icon up once per sensor id and keeps it as long as the selector lives, across menu
// builds.
QPixmap VNDataSelector::SensorIcon(int sensorId)
{
    auto found = mSensorIcons.constFind(sensorId);
    if (found != mSensorIcons.constEnd())
        return *found;
    const QIcon picture(ZHWResourceInfo::Instance().GetIconPath(sensorId));
    const QPixmap pixmap = picture.isNull() ? QPixmap() : picture.pixmap(16, 16);
    // A null pixmap is stored as well, so an id without a picture is not looked up again.
    mSensorIcons.insert(sensorId, pixmap);
    return pixmap;
}

void VNDataSelector::AddCategoryLabel(QMenu* menu, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("MenuDataCategory"));
    // Plain text keeps a name that contains markup characters from being shown as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    auto* action = new QWidgetAction(menu);
    // The action takes ownership of the label and is itself a child of the menu, so both go with
    // it.
    action->setDefaultWidget(label);
    // A heading must not be triggered: it has no mapping to any data.
    action->setEnabled(false);
    menu->addAction(action);
}

// Adds a heading with icon and name for one sensor. The name is the summary's text unless another
// connected sensor has the same id; then the two headings would read alike, so the location goes
// in. With qualify the location is appended to the summary's text, without it the sensor's own
// qualified name replaces that text.
void VNDataSelector::AddSensorHeader(
    QMenu* menu, const ZDataSummary& entry, bool qualify, const SensorRoster& roster)
{
    QString name = entry.GetDisplayText();
    const int sensorId = roster.CatalogIdOf(entry.GetSensor());
    Korvel::ISensor* live = roster.mLive.value(entry.GetSensor(), nullptr);
    // Both conditions are needed: the twin makes the longer name necessary, and the live object is
    // what can supply it.
    if (live && roster.HasTwin(sensorId)) {
        if (!qualify)
            name = live->GetQualifiedName();
        else if (const QString location = live->GetDisplayName(); !location.isEmpty())
            name = JoinValueAndUnit(name, location, false, false);
    }
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("MenuDataCategory"));
    auto* layout = new QHBoxLayout(frame);
    layout->setSpacing(5);
    layout->setContentsMargins(3, 0, 3, 0);
    auto* icon = new QLabel;
    // The fixed size reserves the icon's place even without a picture, so the sensor names line
    // up.
    icon->setFixedSize(16, 16);
    const QPixmap picture = SensorIcon(sensorId);
    if (!picture.isNull())
        icon->setPixmap(picture);
    auto* label = new QLabel(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(icon);
    layout->addWidget(label);
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(frame);
    action->setEnabled(false);
    menu->addAction(action);
}

// Adds one clickable measurement. A click passes through the main mapper, which turns the action
// into the source's id text; the slot that receives it is connected by the menu builder, so the
// same entry serves the measurement and the parameter menu.
void VNDataSelector::AddMeasurementEntry(QMenu* menu, const ZDataSummary& entry, bool warningAllowed)
{
    ZData::IDataSource* source = entry.GetDataSource();
    if (!source)
        return;
    ZData::IDataBundle* bundle = GetDataBundle();
    const ZDataToken current = bundle ? bundle->GetInputToken(GetInputIndex()) : ZDataToken();
    // The warning is allowed just for measurements listed directly under a connected sensor; the
    // group, video and more-sources paths pass false.
    QAction* action = CreateMeasurementAction(source, current, true, warningAllowed, menu);
    const QString id = source->GetEUID().toString();
    connect(action, &QAction::triggered, GetMainMapper(), qOverload<>(&QSignalMapper::map));
    // The mapping is keyed by the action object, so it must be set before the entry can be
    // clicked; an unmapped action emits nothing.
    GetMainMapper()->setMapping(action, id);
    menu->addAction(action);
}

// Lists a group as a submenu two levels deep: its measurements, and those of a nested kind-30
// group in a submenu of their own. Anything deeper or of another kind is left out. A group without
// a title gets text 12312.
void VNDataSelector::AddGroupSubMenu(QMenu* menu, const ZDataSummary& group)
{
    const QString title = group.GetDisplayText();
    QMenu* sub
        = menu->addMenu(DataSelectorMenuEntries::MenuText(title.isEmpty() ? ProductText(12312) : title));
    for (int i = 0; i < group.GetCount(); ++i) {
        const ZDataSummary* child = group.GetEntry(i);
        if (!child)
            continue;
        if (child->GetKind() == ProductMeasurementKind) {
            AddMeasurementEntry(sub, *child, false);
        } else if (child->GetKind() == ProductNestedGroupKind && child->GetCount() > 0) {
            QMenu* nested = sub->addMenu(ProductText(12952));
            for (int n = 0; n < child->GetCount(); ++n) {
                if (const ZDataSummary* inner = child->GetEntry(n);
                    inner && inner->GetKind() == ProductMeasurementKind)
                    AddMeasurementEntry(nested, *inner, false);
            }
        }
    }
}

// Regroups a movie's flat list of quantities by tracked object, then builds the menus. With the
// children A.x, B.x and a nested group holding A.v, object A gets x and a nested submenu with v,
// and object B gets x. The lists keep pointers into the summary, which must outlive this call.
void VNDataSelector::AddVideoSourceMenus(QMenu* menu, const ZDataSummary& source)
{
    // The objects in the order of their first quantities; the hidden ones of each go to a nested
    // submenu of its own.
    struct TrackedObject
    {
        // Used for identity alone and not called through. Quantities without an object have null
        // here and so share one group.
        const void* mObject;
        QString mName;
        QList<const ZDataSummary*> mShown;
        QList<const ZDataSummary*> mHidden;
    };
    QList<TrackedObject> objects;
    const auto add = [&objects](const ZDataSummary& entry, bool hidden) {
        QString name;
        const void* object = ProductTrackedObjectOf(entry, name);
        auto found = std::find_if(objects.begin(), objects.end(),
            [object](const TrackedObject& known) { return known.mObject == object; });
        // The object's name is taken from its first quantity; later ones just join the lists.
        if (found == objects.end())
            found = objects.insert(objects.end(), TrackedObject { object, name, {}, {} });
        (hidden ? found->mHidden : found->mShown).append(&entry);
    };
    for (int i = 0; i < source.GetCount(); ++i) {
        const ZDataSummary* child = source.GetEntry(i);
        if (!child)
            continue;
        if (child->GetKind() == ProductMeasurementKind) {
            // The hidden flag comes from where the entry sits: direct children are shown, those
            // inside a kind-30 group are hidden.
            add(*child, false);
        } else if (child->GetKind() == ProductNestedGroupKind) {
            for (int n = 0; n < child->GetCount(); ++n) {
                if (const ZDataSummary* inner = child->GetEntry(n);
                    inner && inner->GetKind() == ProductMeasurementKind)
                    add(*inner, true);
            }
        }
    }
    for (const TrackedObject& object : qAsConst(objects)) {
        // A nameless object takes the movie's own text, and text 12312 when that is empty too.
        const QString title = object.mName.isEmpty()
            ? (source.GetDisplayText().isEmpty() ? ProductText(12312) : source.GetDisplayText())
            : ProductText(ProductTrackedObjectText).arg(object.mName);
        QMenu* sub = menu->addMenu(DataSelectorMenuEntries::MenuText(title));
        for (const ZDataSummary* entry : object.mShown)
            AddMeasurementEntry(sub, *entry, false);
        // Checked before the nested submenu is made, so an object without hidden quantities has no
        // empty one.
        if (object.mHidden.isEmpty())
            continue;
        QMenu* nested = sub->addMenu(ProductText(12952));
        for (const ZDataSummary* entry : object.mHidden)
            AddMeasurementEntry(nested, *entry, false);
    }
}

// Chooses a layout for each child by its kind and ignores null children and unknown kinds.
// Measurements go straight into the menu, named groups become submenus, direct groups are spread
// out in place, more-sources entries share one submenu and parameter lists get their own.
void VNDataSelector::AddCategoryEntries(QMenu* menu, const ZDataSummary& entry)
{
    const int32_t kind = entry.GetKind();
    // Kept outside the loop so that kinds 8 and 9 end up in one submenu, made when the first of
    // them is met.
    QMenu* moreSources = nullptr;
    for (int c = 0; c < entry.GetCount(); ++c) {
        const ZDataSummary* child = entry.GetEntry(c);
        if (!child)
            continue;
        switch (child->GetKind()) {
        case ProductMeasurementKind:
            AddMeasurementEntry(menu, *child, kind == ProductConnectedSensorKind);
            break;
        case ProductNamedGroupKind:
            // Just under the video category does a named group stand for a movie; elsewhere it is
            // an ordinary submenu.
            if (kind == ProductVideoAnalysisGroupKind)
                AddVideoSourceMenus(menu, *child);
            else
                AddGroupSubMenu(menu, *child);
            break;
        case ProductDirectGroupKind:
            // The group itself leaves no trace: its measurements appear beside the category's own.
            for (int n = 0; n < child->GetCount(); ++n) {
                if (const ZDataSummary* inner = child->GetEntry(n);
                    inner && inner->GetKind() == ProductMeasurementKind)
                    AddMeasurementEntry(menu, *inner, false);
            }
            break;
        case ProductMoreSourcesKindA:
        case ProductMoreSourcesKindB: {
            if (!moreSources)
                moreSources = menu->addMenu(ProductText(10499));
            bool labelled = false;
            for (int n = 0; n < child->GetCount(); ++n) {
                const ZDataSummary* inner = child->GetEntry(n);
                if (!inner || inner->GetKind() != ProductMeasurementKind)
                    continue;
                // The label waits for the first measurement, so a child that has none puts no
                // heading into the shared submenu.
                if (!labelled) {
                    AddCategoryLabel(moreSources,
                        ProductText(child->GetKind() == ProductMoreSourcesKindA ? 10515 : 10500));
                    labelled = true;
                }
                AddMeasurementEntry(moreSources, *inner, false);
            }
            break;
        }
        case ProductTrialParameterListKind:
        case ProductRunParameterListKind:
            AddParameterList(menu, *child);
            break;
        default:
            break;
        }
    }
}

// Lists trial or run parameters in a submenu with the input's present one checked. Options without
// a parameter record are skipped.
void VNDataSelector::AddParameterList(QMenu* menu, const ZDataSummary& list)
{
    QMenu* sub = menu->addMenu(ProductText(list.GetKind() == ProductTrialParameterListKind ? 13380 : 13389));
    ZData::IDataBundle* bundle = GetDataBundle();
    // Without a bundle this is the null id, which no parameter with a real id equals, so nothing
    // is checked.
    const QUuid current = bundle ? bundle->GetInputToken(GetInputIndex()).GetEUID() : QUuid();
    bool separated = false;
    int firstGroup = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        const ZDataSummary* option = list.GetEntry(i);
        const ZDataParameterRecord* parameter = option ? option->GetParameter() : nullptr;
        if (!parameter)
            continue;
        // The first listed parameter sets the group to compare with, and just the first departure
        // from it gets a separator. Groups 1, 1, 2, 3 give one separator, before the 2, and none
        // before the 3.
        if (sub->actions().isEmpty())
            firstGroup = parameter->mParameterGroup;
        else if (!separated && parameter->mParameterGroup != firstGroup) {
            sub->addSeparator();
            separated = true;
        }
        QAction* action = DataSelectorMenuEntries::AddMapped(sub, GetMainMapper(),
            DataSelectorMenuEntries::MenuText(ParameterText(parameter->mId, parameter->mName)),
            parameter->mId.toString());
        action->setChecked(parameter->mId == current);
    }
}

// Walks the data summary and puts a heading and its entries into the menu for each category worth
// listing. Sensors of both kinds get a heading with an icon, other categories a plain label. If
// there is no menu or the query fails, nothing is added and the mapper stays unconnected.
void VNDataSelector::BuildMeasurementMenu()
{
    QMenu* menu = GetMainMenu();
    ZDataSummary summary;
    if (!menu || !QueryDataSummary(summary))
        return;
    const bool parameterChoices = HasParameterChoices(summary);
    const SensorRoster roster;
    for (int i = 0; i < summary.GetCount(); ++i) {
        const ZDataSummary* entry = summary.GetEntry(i);
        // Tested before any heading is made, so that no category title stands over an empty
        // stretch.
        if (!entry || !ProductListsSomething(*entry))
            continue;
        const int32_t kind = entry->GetKind();
        if (kind == ProductConnectedSensorKind || kind == ProductOtherSensorKind) {
            AddSensorHeader(menu, *entry, false, roster);
        } else if (kind == ProductTrialParametersKind || kind == ProductRunParametersKind) {
            // The flag covers both parameter categories: if trial holds its bare list but run
            // offers more, both are listed; if neither offers more, both are left out.
            if (!parameterChoices)
                continue;
            AddCategoryLabel(menu, ProductText(kind == ProductTrialParametersKind ? 13368 : 13367));
        } else {
            AddCategoryLabel(menu, ProductText(ProductCategoryTextOf(kind)));
        }
        AddCategoryEntries(menu, *entry);
    }
    // Connected once, after the entries. A second build on the same mapper would connect it again,
    // and one click would then reach the slot twice.
    connect(GetMainMapper(), &QSignalMapper::mappedString, this, &VNDataSelector::SlotChangeMeasurement);
}

// Adds a label and the parameters of one kind, split by their flags between the menu itself and a
// submenu. The caller must have checked that the main menu exists.
void VNDataSelector::AddParameterEntries(int parameterKind, int labelText, int submenuText)
{
    QMenu* menu = GetMainMenu();
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    AddCategoryLabel(menu, ProductText(labelText));
    auto* sub = new QMenu(ProductText(submenuText), menu);
    QList<QUuid> ids;
    // Without a manager the id list stays empty, so the loop below does not run and the null
    // pointer is not used.
    if (parameters)
        parameters->GetParameterIds(parameterKind, ids);
    for (const QUuid& id : qAsConst(ids)) {
        int32_t group = 0;
        int32_t flags = 0;
        QString name;
        // A parameter whose data cannot be read is skipped like a hidden one. Hidden wins over
        // listed directly: flags 0x201 show nothing, 1 goes into the menu, 0 into the submenu.
        if (parameters->GetParameterInfo(id, group, name, flags) != DataParameterCodes::Done
            || (flags & ProductHiddenFromMenusFlag))
            continue;
        DataSelectorMenuEntries::AddMapped((flags & ProductListDirectlyFlag) ? menu : sub, GetMainMapper(),
            DataSelectorMenuEntries::MenuText(ParameterText(id, name)), id.toString());
    }
    // Added after the loop, so the submenu comes below the parameters listed directly.
    menu->addMenu(sub);
}

// Lists the parameters first and the data summary after them. The parameters come from the manager
// and not from the summary, so they appear even when the query fails.
void VNDataSelector::BuildParameterMenu()
{
    QMenu* menu = GetMainMenu();
    if (!menu)
        return;
    AddParameterEntries(2048, 13368, 13380);
    AddParameterEntries(1, 13367, 13389);
    ZDataSummary summary;
    if (QueryDataSummary(summary)) {
        const SensorRoster roster;
        for (int i = 0; i < summary.GetCount(); ++i) {
            const ZDataSummary* entry = summary.GetEntry(i);
            if (!entry || !ProductListsSomething(*entry))
                continue;
            const int32_t kind = entry->GetKind();
            // The parameters are listed above; a sensor's heading names where it is.
            if (kind == ProductTrialParametersKind || kind == ProductRunParametersKind
                || kind == ProductOtherSensorKind)
                continue;
            // The heading is qualified here, unlike in the measurement menu: for twins the
            // location is added to the summary's text.
            if (kind == ProductSensorMeasurementKind)
                AddSensorHeader(menu, *entry, true, roster);
            else
                AddCategoryLabel(menu, ProductText(ProductCategoryTextOf(kind)));
            AddCategoryEntries(menu, *entry);
        }
    }
    // Measurement entries added above use the same mapper, so their ids arrive in
    // SlotParameterChanged together with the parameter ids.
    connect(GetMainMapper(), &QSignalMapper::mappedString, this, &VNDataSelector::SlotParameterChanged);
}

int VNDataSelector::CurrentQuickCalcType() const
{
    ZData::IDataBundle* bundle = GetDataBundle();
    ZAdapterSetting setting;
    if (!bundle || !bundle->GetInputAdapter(GetInputIndex(), QuickCalcAdapterType, setting))
        return 0;
    // A parameter that is no number also gives 0, which reads as no quick calculation.
    return setting.mParameter1.toInt();
}

// Makes the submenu on first use and refills it on each call, since the texts carry the source's
// symbol and the check mark follows the current adapter. Returns false just when there is no popup
// to hang it on.
bool VNDataSelector::UpdateQuickCalcMenu()
{
    QMenu* popup = GetMainMenu();
    if (!popup)
        return false;
    if (!mQuickCalcMenu) {
        mQuickCalcMenu = new QMenu(ProductText(11998), popup);
        mQuickCalcMenu->setObjectName(QStringLiteral("QuickCalcMenu"));
        // Connected where the menu is made, so that refilling it does not add further connections.
        connect(mQuickCalcMenu, &QMenu::triggered, this, &VNDataSelector::OnQuickCalcTriggered);
    }
    ZData::IDataSource* source = InputSource();
    QString symbol = source ? source->GetSymbolName() : QString();
    // Without a symbol the texts use a general word: 12486 in mode 2, 12487 in any other mode.
    if (symbol.isEmpty())
        symbol = ProductText(mQuickCalcMode == 2 ? 12486 : 12487);
    const int current = CurrentQuickCalcType();
    mQuickCalcMenu->clear();
    for (int type = 0; type < QuickCalcCount; ++type) {
        QAction* action = mQuickCalcMenu->addAction(
            DataSelectorMenuEntries::MenuText(ZQuickCalcAdapter::QuickCalcText(type, symbol, false)));
        action->setCheckable(true);
        action->setProperty("QCType", type);
        // The types run from 0 to 6. With no adapter set the current type is 0, so the first entry
        // carries the check mark.
        action->setChecked(type == current);
    }
    return true;
}

// Turns the chosen entry into an adapter request and emits it; nothing is applied here. The type
// was stored on the action as a property, so an action without it is ignored.
void VNDataSelector::OnQuickCalcTriggered(QAction* action)
{
    const QVariant type = action ? action->property("QCType") : QVariant();
    if (!type.isValid() || !GetDataBundle())
        return;
    const int kind = type.toInt();
    // Type 0 asks for the adapter to be removed; type 3 asks for it to be set, with 3 as the kind.
    const ZAdapterToken token = kind != 0
        ? ZAdapterToken(ZAdapterToken::KindSet, QuickCalcAdapterType, 75, kind, 0.0, QVariant())
        : ZAdapterToken(ZAdapterToken::KindRemove, QuickCalcAdapterType, 0, 0.0, 0.0, QVariant());
    emit UserRequestAdapterChange(this, token);
}

bool VNDataSelector::IsEditEntryEnabled(bool freeMode) const
{
    ZData::IDataSource* source = InputSource();
    const int naming = GetShowName();
    // A generic type name or a measurement name is not text that the user may edit here, so the
    // entry is disabled.
    if (!source || naming == ZData::NamingConventionID::GenericTypeName
        || naming == ZData::NamingConventionID::MeasurementName)
        return false;
    if (freeMode || !IsSourceType1014Or1015(source->GetSourceType()))
        return true;
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    int32_t attributes = 0;
    // Reached just for source types 1014 and 1015 outside free mode. A missing manager or a failed
    // query leaves the entry enabled; a successful one decides by the flag.
    return !parameters
        || parameters->GetParameterAttributes(source->GetEUID(), attributes) != DataParameterCodes::Done
        || (attributes & ProductEditableParameterFlag);
}

// Makes the Edit entry and chooses what it opens. The name of a calculated or user-entered source,
// and a parameter, are edited together with the units; for other parts the selector's ordinary
// editing starts.
QAction* VNDataSelector::MakeEditAction(QMenu* menu, bool enabled)
{
    auto* action = new QAction(ProductText(10082), menu);
    action->setObjectName(QStringLiteral("EditAction"));
    action->setEnabled(enabled);
    ZData::IDataSource* source = InputSource();
    const int part = GetActivePart();
    // Type 0 stands in for a missing source and matches neither type below.
    const int32_t type = source ? source->GetSourceType() : 0;
    const bool nameAndUnits
        = (part == NamePart && (type == ProductCalculationType || type == ProductUserEnteredType))
        || part == ParameterPart;
    if (nameAndUnits)
        connect(action, &QAction::triggered, this, &VNDataSelector::EditMeasurementAndUnits);
    else
        connect(action, &QAction::triggered, this, [this] { EditTriggered(); });
    return action;
}

// Entries X, Y placed in a menu A, B give X, Y, separator, A, B. An empty menu takes the entries
// with no separator, and an empty list changes nothing.
void VNDataSelector::PlaceAtTop(QMenu* menu, const QList<QAction*>& entries, bool separator)
{
    if (entries.isEmpty())
        return;
    const QList<QAction*> existing = menu->actions();
    if (existing.isEmpty()) {
        menu->addActions(entries);
        return;
    }
    // Both insertions go before the same old first action, so the separator lands between the new
    // entries and the old ones.
    QAction* before = existing.first();
    menu->insertActions(before, entries);
    if (separator)
        menu->insertSeparator(before);
}

// Adds the no-data and Edit entries for a run. The bundle and the measurement are used without a
// test, because AddExtraMenuOptions has checked both.
void VNDataSelector::AddDataSetExtras(QMenu* menu)
{
    ZData::IDataBundle* bundle = GetDataBundle();
    ZData::IDataInfo* info = bundle->GetInputDataInfo(GetInputIndex());
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(InputSource());
    QList<QAction*> entries;
    // A measurement without data sets offers no runs to leave, so the no-data entry is omitted.
    if (measurement->CountDataSets(ZData::IDataMeasurement::SelectAll) > 0) {
        auto* noData = new QAction(ProductText(10081), menu);
        noData->setObjectName(QStringLiteral("NoDataAction"));
        // The entry is checked when the input has no run now; otherwise it is a plain command.
        if (!info) {
            noData->setCheckable(true);
            noData->setChecked(true);
        }
        connect(noData, &QAction::triggered, GetMainMapper(), qOverload<>(&QSignalMapper::map));
        // The special id goes through the main mapper, so this entry takes the same way as the
        // mapped entries.
        GetMainMapper()->setMapping(noData, ZDataBundle::NoDataSetId.toString());
        entries << noData;
    }
    // A run name that is not shown cannot be edited in place, hence the last condition.
    if (GetEditPermission() && IsSensorTypeInput() && GetShowRunName())
        entries << MakeEditAction(menu, true);
    PlaceAtTop(menu, entries, true);
}

// Decides between Edit and Quick Calcs by what was clicked. On the unit just Edit can appear; on
// the rest Quick Calcs comes too if a mode is set.
void VNDataSelector::AddMeasurementExtras(QMenu* menu, bool freeMode)
{
    ZData::IDataSource* source = InputSource();
    // An empty menu is treated like a click on the unit.
    const bool unitClick = menu->actions().isEmpty() || GetActivePart() == UnitPart;
    bool showEdit = false;
    bool offerQuickCalcs = false;
    if (unitClick) {
        // The unit must be one of the reserved negative codes. The cast reads its low 16 bits as
        // signed, so 65535 becomes -1. The source test comes first because the calls after it need
        // the input.
        showEdit = source && source->CanChangeCustomUnit()
            && IsReservedNegativeCode(int16_t(GetDataBundle()->GetInputUnit(GetInputIndex())))
            && GetEditPermission();
    } else {
        offerQuickCalcs = mQuickCalcMode != 0;
        showEdit = GetEditPermission();
    }
    QList<QAction*> entries;
    if (showEdit)
        entries << MakeEditAction(menu, IsEditEntryEnabled(freeMode));
    if (offerQuickCalcs && UpdateQuickCalcMenu()) {
        // In free mode or without a source the submenu stays visible but disabled.
        mQuickCalcMenu->setEnabled(!freeMode && source != nullptr);
        entries << mQuickCalcMenu->menuAction();
    }
    // The separator depends on Edit: a Quick Calcs entry alone sits directly above the existing
    // entries.
    PlaceAtTop(menu, entries, showEdit);
}

// Completes the popup just before it is shown, by mode, and then lets the base add its own. The
// entries go into the main menu, while the menu passed in is handed on to the base. The early
// returns skip the base as well.
void VNDataSelector::AddExtraMenuOptions(ZDataSelectorGraphicsItem* selector, QMenu* menu)
{
    QMenu* popup = GetMainMenu();
    if (!GetDataBundle() || !popup || !GetMainMapper())
        return;
    // Tested first, so a selector that edits both a run and a parameter gets the run's entries.
    if (IsDataSetMode()) {
        if (!dynamic_cast<ZData::IDataMeasurement*>(InputSource()))
            return;
        AddDataSetExtras(popup);
    } else if (IsMeasurementMode()) {
        AddMeasurementExtras(popup, false);
    } else if (IsFreeMode()) {
        AddMeasurementExtras(popup, true);
    }
    ZDataSelectorGraphicsItem::AddExtraMenuOptions(selector, menu);
}
