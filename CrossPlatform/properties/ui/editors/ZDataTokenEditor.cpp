/*
 * Lets the user pick a data source from a menu and keeps the choice as a token. Opening the menu
 * rebuilds it: SlotMenuAboutToShow filters the summary's groups, AddEntries their sources, and
 * AddEntry stores each source's token in its action. A triggered action goes back through
 * actionTriggered and SetToken into the held value. The value's further id limits the menu to one
 * interface and survives each choice made there.
 */
#include "CrossPlatform/properties/ui/editors/ZDataTokenEditor.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/constants/PanelToolConstants.h"
#include "framework/core/format/LabelTexts.h"
#include "hardware/manager/IInterface.h"

#include <QMenu>
#include <QVBoxLayout>

namespace {

// Source types and summary kinds the menu sorts by.
constexpr int32_t SensorMeasurementSourceType = 1000;
constexpr int32_t ModelRangeSourceType = 1005;
constexpr int32_t CalculatedGroupKind = 7;
constexpr int32_t SourceOwnerKind = 6;
constexpr int32_t UserEnteredKind = 17;
constexpr int32_t VideoAnalysisKind = 23;
constexpr int32_t SenseAndControlKind = 29;
constexpr int32_t TimeKind = 15;

QString SourceLabel(const ZData::IDataSource& source)
{
    return BuildMeasurementLabel(source.GetDisplayLongName(), source.GetUnitName(), false, false);
}

// Gives null without a repository too, so callers need a single check.
ZData::IDataSource* FindSource(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? repository->FindDataSource(euid) : nullptr;
}

} // namespace

ZDataTokenEditor::ZDataTokenEditor(QWidget* parent)
    : QWidget(parent)
    , mButton(new ZToolButton(this))
    , mMenu(new QMenu)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mButton->setPopupMode(QToolButton::InstantPopup);
    mButton->setMenu(mMenu);
    // The entries are made only at opening, so before the first one the menu is empty and SetToken
    // finds no action.
    connect(mMenu, &QMenu::aboutToShow, this, &ZDataTokenEditor::SlotMenuAboutToShow);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mButton);
    setLayout(layout);
}

ZDataTokenEditor::~ZDataTokenEditor()
{
    // The menu was made without a parent, so it has to be deleted here. The loop runs over a copy
    // of the action list, which actions leaving the menu as they die do not disturb.
    qDeleteAll(mMenu->actions());
    delete mMenu;
    delete mButton;
}

void ZDataTokenEditor::Initialize(QtProperty* property, const QVariant& value)
{
    // This already emits ValueChanged when the value converts, so a listener connected earlier
    // hears of the initial value too.
    SetValue(value);
    if (auto* item = dynamic_cast<ZProperty*>(property)) {
        // The two flags are read when the menu opens, so setting them after the value is early
        // enough.
        mShowHWTriggerMeasurement = item->GetShowHWTriggerMeasurement();
        mShowUEDMeasurement = item->GetShowUEDMeasurement();
    }
    ShowSourceLabel();
    SetToken(mValue);
}

void ZDataTokenEditor::SetValue(const QVariant& value)
{
    if (!value.canConvert<ZDataTokenProperty>())
        return;
    mValue = value.value<ZDataTokenProperty>();
    ShowSourceLabel();
    emit ValueChanged();
}

// Emits nothing; a caller that changes the value for the user reports it itself, as
// actionTriggered does.
void ZDataTokenEditor::SetToken(const ZDataTokenProperty& token)
{
    mValue = token;
    for (QAction* action : mMenu->actions()) {
        // Compared by source id alone: the actions' tokens come from the sources and know nothing
        // of the value's further id.
        if (ZDataToken(action->data().toByteArray()).GetEUID() != mValue.GetEUID())
            continue;
        // Making an action the default replaces the button's text with the action's, so the label
        // is written again afterwards.
        mButton->setDefaultAction(action);
        ShowSourceLabel();
        return;
    }
}

void ZDataTokenEditor::actionTriggered()
{
    // Null when the slot is not called through a signal of an action.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const ZDataToken token(action->data().toByteArray());
    ZDataTokenProperty chosen(token);
    // The action's data holds only the source's token. Without this copy, choosing a source for a
    // value bound to an interface would drop the binding, and the next opening would list every
    // interface's sources.
    chosen.SetFurtherId(mValue.GetFurtherId());
    SetToken(chosen);
    emit ValueChanged();
}

void ZDataTokenEditor::SlotMenuAboutToShow()
{
    // Deletes the entries the menu owns, except one that is also the button's default action: the
    // button still holds that one, so it lives on.
    mMenu->clear();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    // A further id that is not null names the interface the value is bound to.
    const bool interfaceOnly = !mValue.GetFurtherId().isNull();
    ZDataRepository::BuildDefaultSummaryDefinition(&mDefinition);
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &mDefinition, 0, 1, -1, -1, {});
    for (int i = 0; i < summary.GetCount(); ++i) {
        const ZDataSummary* group = summary.GetEntry(i);
        if (!group)
            continue;
        const int32_t kind = group->GetKind();
        // These groups are left out whatever the item asks for; the next test drops two more kinds
        // unless the item wants them.
        if (kind == TimeKind || kind == VideoAnalysisKind || kind == SourceOwnerKind)
            continue;
        if ((kind == UserEnteredKind || kind == SenseAndControlKind) && !mShowUEDMeasurement)
            continue;
        AddEntries(*group, interfaceOnly);
    }
}

// Looks two levels deep: sources directly below the group, and those inside a calculated group
// below it. A value bound to an interface gets no calculated sources, since only sensor
// measurements can belong to one.
void ZDataTokenEditor::AddEntries(const ZDataSummary& group, bool interfaceOnly)
{
    for (int i = 0; i < group.GetCount(); ++i) {
        const ZDataSummary* child = group.GetEntry(i);
        if (!child)
            continue;
        ZData::IDataSource* source = child->GetDataSource();
        if (child->GetKind() == ZDataSummary::DataSourceKind && source) {
            // Both filters must pass: with a bound interface and the trigger flag set, a sensor on
            // the right interface that cannot trigger is still left out.
            if (interfaceOnly && !FitsInterface(*source))
                continue;
            if (mShowHWTriggerMeasurement && !CanTriggerHardware(*source))
                continue;
            AddEntry(*source, SourceLabel(*source));
        } else if (child->GetKind() == CalculatedGroupKind && !interfaceOnly) {
            for (int j = 0; j < child->GetCount(); ++j) {
                const ZDataSummary* entry = child->GetEntry(j);
                ZData::IDataSource* calculated = entry ? entry->GetDataSource() : nullptr;
                // Calculated sources skip the trigger test and are listed by their long name
                // without the unit.
                if (calculated && calculated->GetSourceType() != ModelRangeSourceType)
                    AddEntry(*calculated, calculated->GetDisplayLongName());
            }
        }
    }
}

// Follows the source to its measurement, the hardware measurement, the sensor and that sensor's
// interface. A link missing anywhere means the source does not fit.
bool ZDataTokenEditor::FitsInterface(ZData::IDataSource& source) const
{
    if (source.GetSourceType() != SensorMeasurementSourceType)
        return false;
    auto* measurement = dynamic_cast<ZData::ISensorMeasurement*>(&source);
    Korvel::IMeasurement* hardware = measurement ? measurement->GetHardwareMeasurement() : nullptr;
    ZData::ISensorHardware* answers = ZData::ISensorHardware::Current();
    ZData::ISensorHardware::Sensor sensor;
    // The order matters: ReadSensor fills the record whose two pointers are tested after it.
    if (!hardware || !answers || !answers->ReadSensor(*hardware, sensor) || !sensor.mSensor
        || !sensor.mInterface)
        return false;
    return sensor.mInterface->GetEUID() == mValue.GetFurtherId();
}

bool ZDataTokenEditor::CanTriggerHardware(ZData::IDataSource& source) const
{
    // Only sensor measurements are held to the trigger test.
    auto* measurement = source.GetSourceType() == SensorMeasurementSourceType
        ? dynamic_cast<ZData::ISensorMeasurement*>(&source)
        : nullptr;
    // Other sources pass, whereas a sensor measurement whose hardware cannot be asked is refused
    // below.
    if (!measurement)
        return true;
    Korvel::IMeasurement* hardware = measurement->GetHardwareMeasurement();
    ZData::ISensorHardware* answers = ZData::ISensorHardware::Current();
    if (!hardware || !answers)
        return false;
    ZData::ISensorHardware::Measurement facts;
    answers->ReadMeasurement(*hardware, facts);
    return facts.mSupportsHWTrigger;
}

void ZDataTokenEditor::AddEntry(ZData::IDataSource& source, const QString& text)
{
    // Owned by the menu, so that clearing the menu at the next opening can delete it.
    auto* action = new QAction(mMenu);
    action->setText(EditorSupport::MenuEntryText(text));
    action->setIcon(QIcon());
    // The token travels as bytes; actionTriggered and SetToken rebuild it from them to learn which
    // source the entry stands for.
    action->setData(source.GetDataToken().ToByteArray());
    mMenu->addAction(action);
    connect(action, &QAction::triggered, this, &ZDataTokenEditor::actionTriggered);
}

void ZDataTokenEditor::ShowSourceLabel()
{
    // A source the repository no longer finds (deleted, or undone away) is no choice: the button must
    // not go on naming it.
    ZData::IDataSource* source = mValue.GetEUID().isNull() ? nullptr : FindSource(mValue.GetEUID());
    mButton->setText(EditorSupport::MenuEntryText(
        source ? SourceLabel(*source) : PropertyFrameworkTexts::PropertyNoneChoice));
}
