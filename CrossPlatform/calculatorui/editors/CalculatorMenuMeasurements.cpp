// CalculatorMenu: the measurement submenu, planned from the repository's data summary each time it opens
// and made again when the plan differs from the last one.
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
// These values are compared with what ZDataSummary::GetKind returns and passed to the summary
// definition, so they have to stay equal to the summary's own numbering.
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
    // Reached only for categories that are not hardware; those take their heading from
    // DescribeHardware. Kinds not listed, the clock's 15 among them, share the default title.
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
    // In AddCalculations this decides whether an entry carries a name property at all.
    return type == SourceTypeCodes::ImmediateCalculation || type == SourceTypeCodes::ModelRange
        || type == SourceTypeCodes::Calculation || type == SourceTypeCodes::RunParameterCalculation
        || type == SourceTypeCodes::TrialParameterCalculation;
}

bool IsMeasurementSourceType(int32_t type)
{
    // An inclusive range test, which relies on the measurement codes lying together between these
    // two; a new code placed between them counts as a measurement too.
    return type >= SourceTypeCodes::SensorMeasurement && type <= SourceTypeCodes::DataParameterLast;
}

// Labels show names from files and devices: never as markup.
QLabel* NewHeaderLabel(const QString& text)
{
    // Created without a parent. The label is taken over by the widget action, or by the frame
    // whose layout it joins.
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// The widget action owns the header and is itself a child of the menu, so clearing the menu
// deletes both. A null position appends.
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
    // Zero means that no catalog entry is known: the header then gets no picture and the test for
    // duplicates is skipped.
    int mCatalogId = 0;
    QString mName;
};

HardwareHeading DescribeHardware(
    const ZDataSummary& category, const QVector<ZData::IConnectedSensors::Sensor>& connected)
{
    HardwareHeading heading;
    // The name is settled in three steps, each overriding the one before: the category's display
    // text, the name in the list of connected sensors, and the qualified name when the hardware
    // reports a duplicate of that catalog id. With two connected sensors of one model, each header
    // thus shows its qualified name.
    heading.mName = category.GetDisplayText();
    Korvel::ISensor* sensor = category.GetSensor();
    if (!sensor)
        return heading;
    for (const ZData::IConnectedSensors::Sensor& each : connected) {
        // Matched by pointer, not by name or model, so two sensors of the same model cannot be
        // confused. A sensor that is not in the list keeps catalog id 0 and its display text.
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
    // The pixmap cache is shared by the whole application; the prefix keeps these 16-pixel
    // pictures apart from entries that others store under the plain path.
    const QString key = QStringLiteral("CalculatorMenu:") + path;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    if (!path.isEmpty())
        picture = QIcon(path).pixmap(HeaderIconSize, HeaderIconSize);
    // The cache has a size limit and may drop entries; a dropped picture is simply read again at
    // the next call.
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
    // The size is fixed even when there is no picture, so that the names of all hardware headers
    // start at the same column.
    icon->setFixedSize(HeaderIconSize, HeaderIconSize);
    layout->addWidget(icon);
    QLabel* name = NewHeaderLabel(heading.mName);
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(name);
    return frame;
}

// The cast yields null for a source that is not a sensor measurement, and such a source is never
// reported as missing.
bool IsHardwareMissing(ZData::IDataSource* source)
{
    auto* sensor = dynamic_cast<ZData::ISensorMeasurement*>(source);
    return sensor && !sensor->IsAvailableForCollection();
}

// The caption of a source's action as it reads, with the unit where the source shows units.
QString MeasurementLabel(ZData::IDataSource* source, const QString& caption)
{
    // The unit is added only if it is not empty and the source wants it shown; otherwise the
    // caption is returned unchanged. The source is used without a test, so callers have to pass a
    // valid one.
    const QString unit = source->GetUnitName();
    if (!unit.isEmpty() && source->GetShowUnits())
        return BuildMeasurementLabel(caption, unit, false, false);
    return caption;
}

QString ActionText(const QString& label)
{
    // Applied to the visible text only; the name property keeps the label without doubled
    // ampersands, because the receiver reads it as a name.
    return QString(label).replace(QLatin1Char('&'), QLatin1String("&&"));
}
} // namespace

// One line of a measurement menu: an action, a header, or a submenu's start or end.
struct MeasurementMenuLine
{
    // Submenu and SubmenuEnd work as a pair of brackets and have to balance. ConstantsSubmenu has
    // no end line, as its content comes from the plan's separate list.
    enum Kind { Action, Header, HardwareHeader, Submenu, SubmenuEnd, ConstantsSubmenu };

    Kind mKind = Action;
    QString mText;
    // Actions: the "MeasurementName" (when named) and "IsMeasurement" properties and the warning icon;
    // hardware headers: the catalog id of the icon.
    QString mName;
    // Kept apart from the name itself so that an action without a name gets no property at all,
    // instead of an empty one.
    bool mNamed = false;
    bool mMeasurement = false;
    bool mWarning = false;
    int mCatalogId = 0;

    // Has to compare every field that MakeLines reads; one left out would let an outdated menu
    // stay. When a sensor becomes unavailable, for instance, perhaps only mWarning changes, and
    // that alone must cause a new filling.
    bool operator==(const MeasurementMenuLine& other) const
    {
        return mKind == other.mKind && mText == other.mText && mName == other.mName && mNamed == other.mNamed
            && mMeasurement == other.mMeasurement && mWarning == other.mWarning
            && mCatalogId == other.mCatalogId;
    }
};

// A measurement menu's lines; the constants of every category share one submenu, which has lines of
// its own.
class CalculatorMeasurementPlan
{
public:
    // Both lists count: a new constant in a category that already had some changes mConstants
    // only, while mLines stays the same.
    bool operator==(const CalculatorMeasurementPlan& other) const
    {
        return mLines == other.mLines && mConstants == other.mConstants;
    }

    QVector<MeasurementMenuLine> mLines;
    QVector<MeasurementMenuLine> mConstants;
};

namespace {

// Text and name come from the same label, so a unit that is shown is part of the name too. A label
// "A&B" gives mText "A&&B" and mName "A&B".
MeasurementMenuLine ActionLine(
    ZData::IDataSource* source, const QString& caption, bool named, bool measurement)
{
    MeasurementMenuLine line;
    const QString label = MeasurementLabel(source, caption);
    line.mText = ActionText(label);
    line.mNamed = named;
    if (named)
        line.mName = label;
    line.mMeasurement = measurement;
    return line;
}

MeasurementMenuLine KindLine(MeasurementMenuLine::Kind kind, const QString& text = QString())
{
    MeasurementMenuLine line;
    line.mKind = kind;
    line.mText = text;
    return line;
}

// Takes the display long name, whereas calculations and constants are captioned with the plain
// long name.
MeasurementMenuLine MeasurementItem(ZData::IDataSource* source)
{
    return ActionLine(source, source->GetDisplayLongName(), true, true);
}

// Writes the group as a bracketed run of lines. A group of two sources and a hidden-sources entry
// holding one gives seven: Submenu, Action, Action, Submenu, Action, SubmenuEnd, SubmenuEnd. The
// outer pair is written even for a group without entries, so such a group still counts as content
// of its category.
void PlanGroupSubmenu(QVector<MeasurementMenuLine>& lines, const ZDataSummary& group)
{
    lines << KindLine(MeasurementMenuLine::Submenu,
        group.GetSourceOwner() ? group.GetDisplayText() : ZResourceManager::GetString(12312));
    for (int i = 0; i < group.GetCount(); ++i) {
        const ZDataSummary* entry = group.GetEntry(i);
        if (ZData::IDataSource* source = entry->GetDataSource()) {
            lines << MeasurementItem(source);
        } else if (entry->GetKind() == HiddenSourcesEntry && entry->GetCount() > 0) {
            // Hidden sources go one level deeper into a submenu of their own, which is left out
            // when there are none. Entries with neither a source nor this kind are skipped.
            lines << KindLine(MeasurementMenuLine::Submenu, ZResourceManager::GetString(12952));
            for (int j = 0; j < entry->GetCount(); ++j) {
                if (ZData::IDataSource* hiddenSource = entry->GetEntry(j)->GetDataSource())
                    lines << MeasurementItem(hiddenSource);
            }
            lines << KindLine(MeasurementMenuLine::SubmenuEnd);
        }
    }
    lines << KindLine(MeasurementMenuLine::SubmenuEnd);
}

// The lines of one measurement menu, category by category.
class MeasurementMenuPlanner
{
public:
    explicit MeasurementMenuPlanner(CalculatorMeasurementPlan& plan)
        : mPlan(plan)
    {
        // The connected sensors are read once per plan, so all headers of one plan rest on the
        // same list. Without a current object the list stays empty and hardware headers fall back
        // to the category's display text.
        if (ZData::IConnectedSensors* connected = ZData::IConnectedSensors::Current())
            mConnected = connected->GetSensors();
    }

    void AddCategory(const ZDataSummary& category)
    {
        const int32_t kind = category.GetKind();
        const bool hardware = ZDataSummary::IsSensorSummaryKind(kind);
        QVector<MeasurementMenuLine>& lines = mPlan.mLines;
        // Remembers where this category starts, because only after the loop is it known whether it
        // needs a header and where that belongs.
        const int before = lines.size();
        for (int i = 0; i < category.GetCount(); ++i) {
            const ZDataSummary* child = category.GetEntry(i);
            switch (child->GetKind()) {
            case SourceEntry:
                if (ZData::IDataSource* source = child->GetDataSource()) {
                    lines << MeasurementItem(source);
                    // Changes the line appended just above, so nothing may be added in between.
                    // Only hardware categories mark missing sensors.
                    lines.last().mWarning = hardware && IsHardwareMissing(source);
                }
                break;
            case SourceOwnerEntry:
                PlanGroupSubmenu(lines, *child);
                break;
            case CalculationsEntry:
                AddCalculations(*child);
                break;
            case ImmediateCalculationsEntry:
            // Both kinds go into the one constants submenu; AddConstants tells them apart again by
            // the kind to choose the header.
            case ConstantsEntry:
                AddConstants(*child);
                break;
            default:
                break;
            }
        }
        // A category that lists nothing at this level shows no header.
        if (lines.size() == before)
            return;
        MeasurementMenuLine header;
        if (hardware) {
            const HardwareHeading heading = DescribeHardware(category, mConnected);
            header = KindLine(MeasurementMenuLine::HardwareHeader, heading.mName);
            header.mCatalogId = heading.mCatalogId;
        } else {
            header = KindLine(MeasurementMenuLine::Header, ZResourceManager::GetString(CategoryTextId(kind)));
        }
        // Inserted in front of the lines already planned: with before = 5 and three new lines at 5
        // to 7, the header takes 5 and the lines move to 6 to 8.
        lines.insert(before, header);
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
            // An entry whose type is not a calculated one gets neither property. A calculated one
            // gets its name, and the measurement mark only if its type also lies in the
            // measurement range.
            mPlan.mLines << ActionLine(
                source, source->GetLongName(), calculated, calculated && IsMeasurementSourceType(type));
        }
    }

    void AddConstants(const ZDataSummary& constants)
    {
        if (constants.GetCount() == 0)
            return;
        // The first category with constants places the submenu line; later ones only add to
        // mConstants. A later category that has nothing but constants therefore adds no line of
        // its own and shows no header.
        if (!mHasConstants) {
            mPlan.mLines << KindLine(
                MeasurementMenuLine::ConstantsSubmenu, ZResourceManager::GetString(10499));
            mHasConstants = true;
        }
        // The first entry decides whether this block gets a header inside the shared submenu; the
        // title depends on which of the two kinds of constants it holds.
        if (constants.GetEntry(0)->GetDataSource()) {
            const int title = constants.GetKind() == ConstantsEntry ? 10500 : 10515;
            mPlan.mConstants << KindLine(MeasurementMenuLine::Header, ZResourceManager::GetString(title));
        }
        for (int i = 0; i < constants.GetCount(); ++i) {
            if (ZData::IDataSource* source = constants.GetEntry(i)->GetDataSource())
                mPlan.mConstants << ActionLine(source, source->GetLongName(), true, false);
        }
    }

    // A reference, so the plan has to outlive the planner; PlanFromSummary keeps the planner local
    // for that reason.
    CalculatorMeasurementPlan& mPlan;
    QVector<ZData::IConnectedSensors::Sensor> mConnected;
    bool mHasConstants = false;
};

// The menu made from the lines, submenus and headers included.
void MakeLines(QMenu* menu, const QVector<MeasurementMenuLine>& lines, const CalculatorMeasurementPlan& plan)
{
    const QIcon warning(MenuPicture(ZResourceManager::GetImagePath(QStringLiteral("general_Warning.ico"))));
    // A stack of open menus whose last element receives the next line. Submenu pushes, SubmenuEnd
    // pops: for Submenu, Action, SubmenuEnd, Action, the first action lands in the submenu and the
    // second back in the given menu.
    QVector<QMenu*> menus { menu };
    for (const MeasurementMenuLine& line : lines) {
        QMenu* current = menus.last();
        switch (line.mKind) {
        case MeasurementMenuLine::Action: {
            QAction* action = current->addAction(line.mText);
            // The property is set only for named lines, so a reader of an unnamed action gets an
            // invalid QVariant and not an empty string.
            if (line.mNamed)
                action->setProperty(MeasurementNameProperty, line.mName);
            if (line.mMeasurement)
                action->setProperty(IsMeasurementProperty, true);
            if (line.mWarning)
                action->setIcon(warning);
            break;
        }
        case MeasurementMenuLine::Header:
            AddHeader(current, NewHeaderLabel(line.mText), nullptr);
            break;
        case MeasurementMenuLine::HardwareHeader:
            AddHeader(current, NewHardwareHeader(HardwareHeading { line.mCatalogId, line.mText }), nullptr);
            break;
        case MeasurementMenuLine::Submenu:
            menus << current->addMenu(line.mText);
            break;
        case MeasurementMenuLine::SubmenuEnd:
            // The menu passed in is never popped, so there is a current menu for whatever line
            // follows.
            if (menus.size() > 1)
                menus.removeLast();
            break;
        case MeasurementMenuLine::ConstantsSubmenu:
            // The recursion ends after one level, because mConstants receives only headers and
            // actions.
            MakeLines(current->addMenu(line.mText), plan.mConstants, plan);
            break;
        }
    }
}

// The categories of a measurement menu: the trial and run parameters alone, or the repository's
// default categories with (withParameters) the two parameter categories before the clock's.
void BuildMeasurementMenuDefinition(
    ZDataSummaryDefinition& definition, bool parametersOnly, bool withParameters)
{
    // Each category needs a source entry below it, since AddCategory reads the sources from
    // entries of that kind.
    if (parametersOnly) {
        definition.Create(TrialParameterCategory)->Create(SourceEntry);
        definition.Create(RunParameterCategory)->Create(SourceEntry);
        return;
    }
    ZDataRepository::BuildDefaultSummaryDefinition(&definition);
    if (!withParameters)
        return;
    const int clock = definition.LastIndexOfKind(ClockCategory);
    // A negative index means the definition has no clock category; the parameter categories then
    // go to the end.
    if (clock < 0) {
        definition.Create(TrialParameterCategory)->Create(SourceEntry);
        definition.Create(RunParameterCategory)->Create(SourceEntry);
        return;
    }
    // With the clock at index 4, the trial parameters take 4 and push it to 5; the run parameters
    // then take 5 and the clock ends at 6. The second index has to be one higher to keep that
    // order.
    definition.InsertAt(clock, TrialParameterCategory)->Create(SourceEntry);
    definition.InsertAt(clock + 1, RunParameterCategory)->Create(SourceEntry);
}

void PlanFromSummary(CalculatorMeasurementPlan& plan, const ZDataSummaryDefinition& definition)
{
    // Without a repository the plan stays empty, and the menu made from it has no items.
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, 0, 1, -1, -1, {});
    MeasurementMenuPlanner planner(plan);
    for (int i = 0; i < summary.GetCount(); ++i) {
        if (const ZDataSummary* category = summary.GetEntry(i))
            planner.AddCategory(*category);
    }
}

// The earlier fill's submenus are children of the menu, which clear() leaves in place.
void EmptyMeasurementMenu(QMenu* menu)
{
    // Direct children only: deeper submenus are deleted along with their parents, and listing them
    // too would make qDeleteAll delete them twice.
    const QList<QMenu*> submenus = menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    menu->clear();
    qDeleteAll(submenus);
}

} // namespace

CalculatorMenu::~CalculatorMenu() = default;

void CalculatorMenu::PlanDeleter::operator()(CalculatorMeasurementPlan* plan) const
{
    // Stands below the definition of the plan class, as deleting an incomplete type would not run
    // its destructor and free the two vectors.
    delete plan;
}

// Planning touches no widgets, so it can run at every opening; actions, headers and submenus are
// remade only when the plan or the number of actions differs.
void CalculatorMenu::OnUpdateMeasurementMenu()
{
    QMenu* measurements = FindInsertMeasurementMenu();
    if (!measurements)
        return;
    std::unique_ptr<CalculatorMeasurementPlan, PlanDeleter> plan(new CalculatorMeasurementPlan);
    ZDataSummaryDefinition definition;
    // Reads the parameters-only flag anew each time, so a change through SetParametersOnly takes
    // effect at the next opening.
    BuildMeasurementMenuDefinition(definition, mParametersOnly, true);
    PlanFromSummary(*plan, definition);
    // The same lines as at the last opening, and the menu as that filling left it: nothing to make.
    if (mShownPlan && *mShownPlan == *plan && measurements->actions().size() == mShownActionCount)
        return;
    // MakeLines only appends, so the old content has to go first or the new lines would follow it.
    EmptyMeasurementMenu(measurements);
    MakeLines(measurements, plan->mLines, *plan);
    // The plan is handed over only after MakeLines has read it, since release() leaves the local
    // pointer null.
    mShownPlan.reset(plan.release());
    // Counts the top level only. It starts at -1, which no menu can match, and it reveals actions
    // that an owner has added or removed since this filling.
    mShownActionCount = measurements->actions().size();
}

QAction* CalculatorMenu::AddMeasurementAction(
    ZData::IDataSource* source, QMenu* menu, const QString& caption, bool setName)
{
    // The leading :: picks the free function; without it the call would find this member and
    // recurse without end.
    return ::AddMeasurementAction(source, menu, caption, setName);
}

// Filled once, right away, with no update on opening, so the plan is not kept for comparison. The
// trial and run parameter categories are not added to the defaults here.
QMenu* AddInsertMeasurementMenu(QMenu* contextMenu)
{
    if (!contextMenu)
        return nullptr;
    QMenu* measurements = contextMenu->addMenu(ZResourceManager::GetString(15008));
    measurements->setObjectName(QLatin1String(MeasurementMenu));
    CalculatorMeasurementPlan plan;
    ZDataSummaryDefinition definition;
    BuildMeasurementMenuDefinition(definition, false, false);
    PlanFromSummary(plan, definition);
    MakeLines(measurements, plan.mLines, plan);
    return measurements;
}

// Builds label and text the same way as the planned lines, so names from both agree, but sets
// neither the measurement mark nor a warning icon. Returns null without a source or a menu; the
// new action belongs to the menu.
QAction* AddMeasurementAction(ZData::IDataSource* source, QMenu* menu, const QString& caption, bool setName)
{
    if (!source || !menu)
        return nullptr;
    const QString label = MeasurementLabel(source, caption);
    QAction* action = menu->addAction(ActionText(label));
    if (setName)
        action->setProperty(MeasurementNameProperty, label);
    return action;
}
