// CalculatorMenu: the measurement submenu, built from the repository's data summary each time it opens.
#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IConnectedSensors.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QWidgetAction>

using namespace CalculatorMenuNames;

namespace {

// Kinds of the data summary that the measurement menus read.
constexpr int32_t SourceOwnerEntry = 6;
constexpr int32_t CalculationsEntry = 7;
constexpr int32_t ImmediateCalculationsEntry = 8;
constexpr int32_t ConstantsEntry = 9;
constexpr int32_t SourceEntry = 11;
constexpr int32_t ClockCategory = 15;
constexpr int32_t TrialParameterCategory = 25;
constexpr int32_t RunParameterCategory = 27;
constexpr int32_t HiddenSourcesEntry = 30;
constexpr int HeaderIconSize = 16;

// The header text of a data-group category.
int CategoryTextId(int32_t kind)
{
    switch (kind) {
    case 18:
        return 10497;
    case 17:
        return 10495;
    case 29:
        return 13457;
    case 14:
        return 10491;
    case 16:
        return 10492;
    case 23:
        return 10343;
    case 24:
        return 12155;
    case TrialParameterCategory:
        return 13368;
    case RunParameterCategory:
        return 13367;
    default:
        return 10490;
    }
}

bool IsCalculatedSourceType(int32_t type)
{
    return type == SourceTypeCodes::ImmediateCalculation || type == SourceTypeCodes::ModelRange
        || type == SourceTypeCodes::Calculation || type == SourceTypeCodes::RunParameterCalculation
        || type == SourceTypeCodes::TrialParameterCalculation;
}

bool IsMeasurementSourceType(int32_t type)
{
    return type >= SourceTypeCodes::SensorMeasurement && type <= SourceTypeCodes::DataParameterLast;
}

// Labels show names from files and devices: never as markup.
QLabel* NewHeaderLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

void AddHeader(QMenu* menu, QWidget* header, QAction* before)
{
    header->setObjectName(QLatin1String(CategoryHeader));
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(header);
    menu->insertAction(before, action);
}

// The name a hardware category shows: the distinguishing name while several items of the model are
// connected, else the plain name; and the catalog id of its icon.
struct HardwareHeading
{
    int mCatalogId = 0;
    QString mName;
};

HardwareHeading DescribeHardware(
    const ZDataSummary& category, const QVector<ZData::IConnectedSensors::Sensor>& connected)
{
    HardwareHeading heading;
    heading.mName = category.GetDisplayText();
    Korvel::ISensor* sensor = category.GetSensor();
    if (!sensor)
        return heading;
    for (const ZData::IConnectedSensors::Sensor& each : connected) {
        if (each.mSensor == sensor) {
            heading.mCatalogId = each.mCatalogId;
            heading.mName = each.mName;
            break;
        }
    }
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub && heading.mCatalogId != 0 && hub->HasDuplicateSensor(heading.mCatalogId))
        heading.mName = sensor->GetQualifiedName();
    return heading;
}

// Pictures do not change while the program runs: each is read once, not at every opening of the menu.
QPixmap MenuPicture(const QString& path)
{
    const QString key = QStringLiteral("CalculatorMenu:") + path;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    if (!path.isEmpty())
        picture = QIcon(path).pixmap(HeaderIconSize, HeaderIconSize);
    QPixmapCache::insert(key, picture);
    return picture;
}

QWidget* NewHardwareHeader(const HardwareHeading& heading)
{
    auto* frame = new QFrame;
    auto* layout = new QHBoxLayout(frame);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel;
    const QString iconPath
        = heading.mCatalogId != 0 ? ZHWResourceInfo::Instance().GetIconPath(heading.mCatalogId) : QString();
    if (!iconPath.isEmpty())
        icon->setPixmap(MenuPicture(iconPath));
    icon->setFixedSize(HeaderIconSize, HeaderIconSize);
    layout->addWidget(icon);
    QLabel* name = NewHeaderLabel(heading.mName);
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(name);
    return frame;
}

bool IsHardwareMissing(ZData::IDataSource* source)
{
    auto* sensor = dynamic_cast<ZData::ISensorMeasurement*>(source);
    return sensor && !sensor->IsAvailableForCollection();
}

QAction* AddMeasurementItem(QMenu* menu, ZData::IDataSource* source)
{
    QAction* action = AddMeasurementAction(source, menu, source->GetDisplayLongName(), true);
    action->setProperty(IsMeasurementProperty, true);
    return action;
}

void AddGroupSubmenu(QMenu* menu, const ZDataSummary& group)
{
    QMenu* submenu
        = menu->addMenu(group.GetSourceOwner() ? group.GetDisplayText() : ZResourceManager::GetString(12312));
    for (int i = 0; i < group.GetCount(); ++i) {
        const ZDataSummary* entry = group.GetEntry(i);
        if (ZData::IDataSource* source = entry->GetDataSource()) {
            AddMeasurementItem(submenu, source);
        } else if (entry->GetKind() == HiddenSourcesEntry && entry->GetCount() > 0) {
            QMenu* hidden = submenu->addMenu(ZResourceManager::GetString(12952));
            for (int j = 0; j < entry->GetCount(); ++j) {
                if (ZData::IDataSource* hiddenSource = entry->GetEntry(j)->GetDataSource())
                    AddMeasurementItem(hidden, hiddenSource);
            }
        }
    }
}

// One fill of a measurement menu; the constants of every category share one submenu.
class MeasurementMenuFill
{
public:
    explicit MeasurementMenuFill(QMenu* menu)
        : mMenu(menu)
        , mWarning(MenuPicture(ZResourceManager::GetImagePath(QStringLiteral("general_Warning.ico"))))
    {
        if (ZData::IConnectedSensors* connected = ZData::IConnectedSensors::Current())
            mConnected = connected->GetSensors();
    }

    void AddCategory(const ZDataSummary& category)
    {
        const int32_t kind = category.GetKind();
        const bool hardware = ZDataSummary::IsSensorSummaryKind(kind);
        const int before = mMenu->actions().size();
        for (int i = 0; i < category.GetCount(); ++i) {
            const ZDataSummary* child = category.GetEntry(i);
            switch (child->GetKind()) {
            case SourceEntry:
                if (ZData::IDataSource* source = child->GetDataSource()) {
                    QAction* action = AddMeasurementItem(mMenu, source);
                    if (hardware && IsHardwareMissing(source))
                        action->setIcon(mWarning);
                }
                break;
            case SourceOwnerEntry:
                AddGroupSubmenu(mMenu, *child);
                break;
            case CalculationsEntry:
                AddCalculations(*child);
                break;
            case ImmediateCalculationsEntry:
            case ConstantsEntry:
                AddConstants(*child);
                break;
            default:
                break;
            }
        }
        // A category that lists nothing shows no header.
        const QList<QAction*> actions = mMenu->actions();
        if (actions.size() == before)
            return;
        QWidget* header = hardware ? NewHardwareHeader(DescribeHardware(category, mConnected))
                                   : NewHeaderLabel(ZResourceManager::GetString(CategoryTextId(kind)));
        AddHeader(mMenu, header, actions.at(before));
    }

private:
    void AddCalculations(const ZDataSummary& calculations)
    {
        for (int i = 0; i < calculations.GetCount(); ++i) {
            ZData::IDataSource* source = calculations.GetEntry(i)->GetDataSource();
            if (!source)
                continue;
            const int32_t type = source->GetSourceType();
            const bool calculated = IsCalculatedSourceType(type);
            QAction* action = AddMeasurementAction(source, mMenu, source->GetLongName(), calculated);
            if (calculated && IsMeasurementSourceType(type))
                action->setProperty(IsMeasurementProperty, true);
        }
    }

    void AddConstants(const ZDataSummary& constants)
    {
        if (constants.GetCount() == 0)
            return;
        if (!mConstants)
            mConstants = mMenu->addMenu(ZResourceManager::GetString(10499));
        if (constants.GetEntry(0)->GetDataSource()) {
            const int title = constants.GetKind() == ConstantsEntry ? 10500 : 10515;
            AddHeader(mConstants, NewHeaderLabel(ZResourceManager::GetString(title)), nullptr);
        }
        for (int i = 0; i < constants.GetCount(); ++i) {
            if (ZData::IDataSource* source = constants.GetEntry(i)->GetDataSource())
                AddMeasurementAction(source, mConstants, source->GetLongName(), true);
        }
    }

    QMenu* mMenu;
    QIcon mWarning;
    QVector<ZData::IConnectedSensors::Sensor> mConnected;
    QMenu* mConstants = nullptr;
};

// The categories of a measurement menu: the trial and run parameters alone, or the repository's
// default categories with (withParameters) the two parameter categories before the clock's.
void BuildMeasurementMenuDefinition(
    ZDataSummaryDefinition& definition, bool parametersOnly, bool withParameters)
{
    if (parametersOnly) {
        definition.Create(TrialParameterCategory)->Create(SourceEntry);
        definition.Create(RunParameterCategory)->Create(SourceEntry);
        return;
    }
    ZDataRepository::BuildDefaultSummaryDefinition(&definition);
    if (!withParameters)
        return;
    const int clock = definition.LastIndexOfKind(ClockCategory);
    if (clock < 0) {
        definition.Create(TrialParameterCategory)->Create(SourceEntry);
        definition.Create(RunParameterCategory)->Create(SourceEntry);
        return;
    }
    definition.InsertAt(clock, TrialParameterCategory)->Create(SourceEntry);
    definition.InsertAt(clock + 1, RunParameterCategory)->Create(SourceEntry);
}

void FillFromSummary(QMenu* menu, const ZDataSummaryDefinition& definition)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, 0, 1, -1, -1, {});
    MeasurementMenuFill fill(menu);
    for (int i = 0; i < summary.GetCount(); ++i) {
        if (const ZDataSummary* category = summary.GetEntry(i))
            fill.AddCategory(*category);
    }
}

// The earlier fill's submenus are children of the menu, which clear() leaves in place.
void EmptyMeasurementMenu(QMenu* menu)
{
    const QList<QMenu*> submenus = menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    menu->clear();
    qDeleteAll(submenus);
}

} // namespace

void CalculatorMenu::OnUpdateMeasurementMenu()
{
    QMenu* measurements = FindInsertMeasurementMenu();
    if (!measurements)
        return;
    EmptyMeasurementMenu(measurements);
    FillMeasurementMenu(measurements);
}

void CalculatorMenu::FillMeasurementMenu(QMenu* menu)
{
    ZDataSummaryDefinition definition;
    BuildMeasurementMenuDefinition(definition, mParametersOnly, true);
    FillFromSummary(menu, definition);
}

QAction* CalculatorMenu::AddMeasurementAction(
    ZData::IDataSource* source, QMenu* menu, const QString& caption, bool setName)
{
    return ::AddMeasurementAction(source, menu, caption, setName);
}

QMenu* AddInsertMeasurementMenu(QMenu* contextMenu)
{
    if (!contextMenu)
        return nullptr;
    QMenu* measurements = contextMenu->addMenu(ZResourceManager::GetString(15008));
    measurements->setObjectName(QLatin1String(MeasurementMenu));
    ZDataSummaryDefinition definition;
    BuildMeasurementMenuDefinition(definition, false, false);
    FillFromSummary(measurements, definition);
    return measurements;
}

QAction* AddMeasurementAction(ZData::IDataSource* source, QMenu* menu, const QString& caption, bool setName)
{
    if (!source || !menu)
        return nullptr;
    QString label = caption;
    const QString unit = source->GetUnitName();
    if (!unit.isEmpty() && source->GetShowUnits())
        label = BuildMeasurementLabel(caption, unit, false, false);
    QAction* action = menu->addAction(QString(label).replace(QLatin1Char('&'), QLatin1String("&&")));
    if (setName)
        action->setProperty(MeasurementNameProperty, label);
    return action;
}
