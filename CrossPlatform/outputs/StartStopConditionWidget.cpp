/*
 * Edits one start or stop condition in five grid rows: type, measurement, comparison, value and
 * time. A user's choice enters through a slot, which builds an undo command from the old and new
 * value, updates the member and controls, pushes the command and emits ConditionChanged. Undo and
 * redo return through the Set methods, which push nothing. ReadFromCondition and WriteToCondition
 * translate between the members and a ZStartStopCondition, in which a time condition is one that
 * watches the repository's timer. When a chosen calculation is deleted, the widget clears it and
 * keeps a memento for RestoreMeasurementCondition.
 */
#include "CrossPlatform/outputs/StartStopConditionWidget.h"

#include "CrossPlatform/outputs/IConditionWidgetOwner.h"
#include "CrossPlatform/outputs/StartStopConditionMeasurementChangedCommand.h"
#include "CrossPlatform/outputs/StartStopConditionMeasurementConditionChangedCommand.h"
#include "CrossPlatform/outputs/StartStopConditionMeasurementValueChangedCommand.h"
#include "CrossPlatform/outputs/StartStopConditionTimeValueChangedCommand.h"
#include "CrossPlatform/outputs/StartStopConditionTypeChangedCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummaryDefinition.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartStopCondition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QAction>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>

#include <cmath>

namespace {
constexpr int NoneText = 10987;
constexpr int MeasurementTypeText = 10989;
constexpr int TimeTypeText = 10988;
constexpr int NoMeasurementText = 10087;
constexpr int StartLabelText = 12110;
constexpr int StopLabelText = 12118;
constexpr int SourceLabelText = 10994;
constexpr int BehaviourLabelText = 10997;
constexpr int ThresholdLabelText = 10991;
constexpr int StartDelayText = 10995;
constexpr int StopDelayText = 13134;
constexpr int StopDelayVariantText = 10996;
constexpr int SecondsUnit = 256;
constexpr int ModelRangeType = 1005;
// The number edits start at column 1 and span 5 columns, so they end at column 5 and leave column
// 6 to the unit label. Change this together with ValueSpan.
constexpr int LastColumn = 6;
constexpr int ValueSpan = 5;
// Stands in for a behaviour of 0 when a condition is read, and is the behaviour written for a time
// condition. It must be one of the values ComparisonText knows, or the button shows an empty text.
constexpr int DefaultComparison = 2;

QString SecondsName()
{
    return ZHWResourceInfo::Instance().GetUnitName(SecondsUnit);
}

// The id that marks a condition as a time condition. It is null when there is no repository or no
// timer, so callers must not take a match of two null ids for time.
QUuid TimeMeasurementId()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataTimer* timer = repository ? repository->GetTimer() : nullptr;
    return timer ? timer->GetEUID() : QUuid();
}

// Gives null for a null id, for an absent repository and for an id the repository does not find.
// Callers test the result before they use it.
ZData::IDataSource* FindConditionSource(const QUuid& id)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !id.isNull() ? repository->FindDataSource(id) : nullptr;
}

QString ConditionSourceLabel(ZData::IDataSource& source)
{
    return BuildMeasurementLabel(source.GetLongName(), source.GetUnitName(), false, false);
}

// The measurements a condition may watch: calculations other than model ranges, and sensor
// measurements.
bool IsOfferedSource(const ZData::IDataSource& source)
{
    const int type = source.GetSourceType();
    if (type == SourceTypeCodes::SensorMeasurement)
        return true;
    // Model ranges are ruled out by their own type number, because they too count as calculated
    // sources.
    return IsCalculatedSourceType(type) && type != ModelRangeType;
}
} // namespace

// Builds all five rows at once and lets UpdateRowVisibility hide those the type does not need, so
// the other methods can use the controls without null checks. The owner is only kept as a pointer
// and is not deleted here.
StartStopConditionWidget::StartStopConditionWidget(
    bool isStart, bool labelVariant, IConditionWidgetOwner* owner, QWidget* parent)
    : VNFrame(parent)
    , mIsStart(isStart)
    , mOwner(owner)
{
    setObjectName(QStringLiteral("GenericToolPaletteWidgetSubFrame"));
    setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(1);

    auto* typeMenu = new QMenu(this);
    // The type number travels as the action's data, and SlotOnConditionTypeTriggered reads it back
    // from there, so the order of the entries can change freely.
    for (int type : { NoCondition, MeasurementCondition, TimeCondition })
        AddMenuActionWithData(typeMenu, TypeText(type), type);
    connect(typeMenu, &QMenu::triggered, this, &StartStopConditionWidget::SlotOnConditionTypeTriggered);
    mTypeLabel = CreateToolPaletteLabel(
        this, grid, 0, 0, ZResourceManager::GetString(isStart ? StartLabelText : StopLabelText), nullptr);
    mTypeButton = CreateToolPaletteToolButton(this, grid, 0, 1, typeMenu, "ConditionTypeButton");
    mTypeButton->setText(TypeText(mType));

    // The menu starts empty and is filled each time it is about to show, so it lists the
    // measurements that exist at that moment.
    mMeasurementMenu = new QMenu(this);
    connect(
        mMeasurementMenu, &QMenu::aboutToShow, this, &StartStopConditionWidget::SlotOnShowMeasurementMenu);
    connect(
        mMeasurementMenu, &QMenu::triggered, this, &StartStopConditionWidget::SlotOnMeasurementMenuTriggered);
    mMeasurementLabel
        = CreateToolPaletteLabel(this, grid, 1, 0, ZResourceManager::GetString(SourceLabelText), nullptr);
    mMeasurementButton
        = CreateToolPaletteToolButton(this, grid, 1, 1, mMeasurementMenu, "ConditionMeasurementButton");
    mMeasurementButton->setText(ZResourceManager::GetString(NoMeasurementText));

    auto* comparisonMenu = new QMenu(this);
    // These numbers are stored as mComparison and written as the condition's behaviour. A further
    // one needs its own text in ComparisonText.
    for (int comparison : { 2, 3, 4, 5 })
        AddMenuActionWithData(comparisonMenu, ComparisonText(comparison), comparison);
    connect(comparisonMenu, &QMenu::triggered, this,
        &StartStopConditionWidget::SlotOnMeasurementConditionTriggered);
    mComparisonLabel
        = CreateToolPaletteLabel(this, grid, 2, 0, ZResourceManager::GetString(BehaviourLabelText), nullptr);
    mComparisonButton
        = CreateToolPaletteToolButton(this, grid, 2, 1, comparisonMenu, "ConditionComparisonButton");
    mComparisonButton->setText(ComparisonText(mComparison));

    mValueLabel
        = CreateToolPaletteLabel(this, grid, 3, 0, ZResourceManager::GetString(ThresholdLabelText), nullptr);
    mValueEdit = CreateToolPaletteNumberEdit(this, grid, 3, 1, ValueSpan,
        SLOT(SlotOnMeasurementValueEdited(const QString&)), "ConditionValueEdit");
    mValueEdit->SetValue(mMeasurementValue);
    // The seconds unit is only a first text: row 3 stays hidden until a measurement is chosen, and
    // ShowMeasurementUnit then puts in the unit of the source it finds.
    mValueUnitLabel = CreateToolPaletteLabel(this, grid, 3, LastColumn, SecondsName(), nullptr);

    // The variant matters to a stop condition only. With isStart true the start text is taken,
    // whatever labelVariant says.
    const int timeText = isStart ? StartDelayText : (labelVariant ? StopDelayVariantText : StopDelayText);
    mTimeLabel = CreateToolPaletteLabel(this, grid, 4, 0, ZResourceManager::GetString(timeText), nullptr);
    mTimeEdit = CreateToolPaletteNumberEdit(
        this, grid, 4, 1, ValueSpan, SLOT(SlotOnTimeValueEdited(const QString&)), "ConditionTimeEdit");
    mTimeEdit->SetRange(SmallestTime, LargestTime);
    mTimeEdit->mClampToRange = true;
    mTimeEdit->SetValue(mTimeValue);
    mTimeUnitLabel = CreateToolPaletteLabel(this, grid, 4, LastColumn, SecondsName(), nullptr);

    UpdateRowVisibility(mType);
    emit ConditionChanged();
    // Subscribed last, when the controls that OnDataSourceDeleted writes to exist.
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->DataSourceDeleted.AddHandler(
            ZTwoArgDelegate(this, &StartStopConditionWidget::OnDataSourceDeleted));
}

// The repository can outlive the widget, so the handler must go, or a later deletion would call
// into a destroyed object. The delegate is built again from the same object and method as the one
// added.
StartStopConditionWidget::~StartStopConditionWidget()
{
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->DataSourceDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &StartStopConditionWidget::OnDataSourceDeleted));
}

QString StartStopConditionWidget::TypeText(int type)
{
    switch (type) {
    case MeasurementCondition:
        return ZResourceManager::GetString(MeasurementTypeText);
    case TimeCondition:
        return ZResourceManager::GetString(TimeTypeText);
    default:
        return ZResourceManager::GetString(NoneText);
    }
}

// The numbers are the behaviours a condition stores. An unknown one, which ReadFromCondition lets
// through, gives an empty text and not an error.
QString StartStopConditionWidget::ComparisonText(int comparison)
{
    switch (comparison) {
    case 2:
        return ZResourceManager::GetString(11000);
    case 3:
        return ZResourceManager::GetString(11001);
    case 4:
        return ZResourceManager::GetString(10998);
    case 5:
        return ZResourceManager::GetString(10999);
    default:
        return QString();
    }
}

// Row 1 depends on the type alone, while rows 2 and 3 also need a chosen measurement. With type 1
// and a null mMeasurement only the measurement row joins the type row. Since mMeasurement is read
// here, set it before the call.
void StartStopConditionWidget::UpdateRowVisibility(int type)
{
    const bool measurement = type == MeasurementCondition;
    const bool chosen = measurement && !mMeasurement.isNull();
    const bool time = type == TimeCondition;
    // The casts give the braced list one element type. Labels, buttons and edits have different
    // pointer types, from which the loop could not deduce one.
    for (QWidget* widget :
        { static_cast<QWidget*>(mMeasurementLabel), static_cast<QWidget*>(mMeasurementButton) })
        widget->setVisible(measurement);
    for (QWidget* widget : { static_cast<QWidget*>(mComparisonLabel),
             static_cast<QWidget*>(mComparisonButton), static_cast<QWidget*>(mValueLabel),
             static_cast<QWidget*>(mValueEdit), static_cast<QWidget*>(mValueUnitLabel) })
        widget->setVisible(chosen);
    for (QWidget* widget : { static_cast<QWidget*>(mTimeLabel), static_cast<QWidget*>(mTimeEdit),
             static_cast<QWidget*>(mTimeUnitLabel) })
        widget->setVisible(time);
}

// Asks isHidden and not isVisible, because a child of a panel that is not on screen is never
// visible. This way rows 1 to 4 answer as UpdateRowVisibility last set them.
bool StartStopConditionWidget::IsRowShown(int row) const
{
    switch (row) {
    case 0:
        return !mTypeButton->isHidden();
    case 1:
        return !mMeasurementButton->isHidden();
    case 2:
        return !mComparisonButton->isHidden();
    case 3:
        return !mValueEdit->isHidden();
    case 4:
        return !mTimeEdit->isHidden();
    default:
        return false;
    }
}

QString StartStopConditionWidget::GetButtonText(int row) const
{
    switch (row) {
    case 0:
        return mTypeButton->text();
    case 1:
        return mMeasurementButton->text();
    case 2:
        return mComparisonButton->text();
    // Rows 3 and 4 hold number edits and no button, so they give an empty text, as does a row that
    // does not exist.
    default:
        return QString();
    }
}

// Tells two cases apart: no measurement chosen gives the "none" text, while an id whose source
// cannot be found gives an empty text.
QString StartStopConditionWidget::MeasurementText() const
{
    if (mMeasurement.isNull())
        return ZResourceManager::GetString(NoMeasurementText);
    ZData::IDataSource* source = FindConditionSource(mMeasurement);
    return source ? ConditionSourceLabel(*source) : QString();
}

void StartStopConditionWidget::ShowMeasurementUnit()
{
    // Without a source the label keeps its former unit. After a measurement is cleared this does
    // not show, since row 3 is hidden then.
    if (ZData::IDataSource* source = FindConditionSource(mMeasurement))
        mValueUnitLabel->setText(source->GetUnitName());
}

// Must agree with the cases in which WriteToCondition sets the condition active: a measurement
// type without a chosen measurement counts as no condition.
bool StartStopConditionWidget::HoldsCondition() const
{
    return mType == TimeCondition || (mType == MeasurementCondition && !mMeasurement.isNull());
}

// Hidden rows are switched too, so a row that appears later already has the right state. A new
// control has to be added to this list as well as to UpdateRowVisibility.
void StartStopConditionWidget::SetControlsEnabled(bool enabled)
{
    for (QWidget* widget : { static_cast<QWidget*>(mTypeLabel), static_cast<QWidget*>(mTypeButton),
             static_cast<QWidget*>(mMeasurementLabel), static_cast<QWidget*>(mMeasurementButton),
             static_cast<QWidget*>(mComparisonLabel), static_cast<QWidget*>(mComparisonButton),
             static_cast<QWidget*>(mValueLabel), static_cast<QWidget*>(mValueEdit),
             static_cast<QWidget*>(mValueUnitLabel), static_cast<QWidget*>(mTimeLabel),
             static_cast<QWidget*>(mTimeEdit), static_cast<QWidget*>(mTimeUnitLabel) })
        widget->setEnabled(enabled);
}

// A time condition is stored as a comparison against the timer: with a delay of 30 the condition
// gets the timer's id, behaviour 2 and threshold 30. ReadFromCondition recognises it by that id.
void StartStopConditionWidget::WriteToCondition(ZStartStopCondition& condition) const
{
    if (mType == TimeCondition) {
        condition.SetActive(true);
        condition.SetDataSourceId(TimeMeasurementId());
        condition.SetBehavior(DefaultComparison);
        condition.SetThreshold(ZPhysicalQuantity(mTimeValue, 0));
    } else if (mType == MeasurementCondition && !mMeasurement.isNull()) {
        condition.SetActive(true);
        condition.SetDataSourceId(mMeasurement);
        condition.SetBehavior(mComparison);
        condition.SetThreshold(ZPhysicalQuantity(mMeasurementValue, 0));
    } else {
        // Only the active flag is cleared, and the condition keeps its former source and
        // threshold. ReadFromCondition therefore checks the flag as well as the id.
        condition.SetActive(false);
    }
}

// Starts from no condition and moves on only for an active condition with a source. The number the
// condition does not carry stays as it was: reading a time condition leaves mMeasurementValue
// alone, and the other way round.
void StartStopConditionWidget::ReadFromCondition(ZStartStopCondition& condition)
{
    mType = NoCondition;
    mMeasurement = QUuid();
    const int behaviour = condition.GetBehavior();
    // Read even from an inactive condition, so the comparison is already there when the user picks
    // a measurement.
    mComparison = behaviour == 0 ? DefaultComparison : behaviour;
    const QUuid source = condition.GetDataSourceId();
    if (!source.isNull() && condition.GetActive()) {
        const ZPhysicalQuantity threshold = condition.GetThreshold();
        // An invalid threshold becomes NaN, so that it is not mistaken for a real value such as 0.
        const double value = threshold.IsValid() ? threshold.GetValue() : std::nan("");
        // The source is known not to be null here, so an absent timer, whose id is null, cannot
        // turn a measurement into a time condition.
        if (source == TimeMeasurementId()) {
            mType = TimeCondition;
            mTimeValue = value;
        } else {
            mType = MeasurementCondition;
            mMeasurementValue = value;
            mMeasurement = source;
            ShowMeasurementUnit();
        }
    }
    // The controls are refreshed only after all members are set, because the row visibility and
    // the measurement text are both worked out from them.
    UpdateRowVisibility(mType);
    mTypeButton->setText(TypeText(mType));
    mTimeEdit->SetValue(mTimeValue);
    mMeasurementButton->setText(MeasurementText());
    mComparisonButton->setText(ComparisonText(mComparison));
    mValueEdit->SetValue(mMeasurementValue);
}

// The chosen measurement and both numbers are kept, so a change from measurement to time and back
// shows the former choice again.
void StartStopConditionWidget::SetConditionType(int type)
{
    mType = type;
    mTypeButton->setText(TypeText(type));
    UpdateRowVisibility(type);
    emit ConditionChanged();
}

// Accepts a null id, which undoing the first choice brings: the button then shows the "none" text
// and rows 2 and 3 disappear.
void StartStopConditionWidget::SetMeasurement(const QUuid& measurement)
{
    mMeasurement = measurement;
    mMeasurementButton->setText(MeasurementText());
    ShowMeasurementUnit();
    UpdateRowVisibility(mType);
    emit ConditionChanged();
}

void StartStopConditionWidget::SetComparison(int comparison)
{
    mComparison = comparison;
    mComparisonButton->setText(ComparisonText(comparison));
    emit ConditionChanged();
}

void StartStopConditionWidget::SetMeasurementValue(double value)
{
    mMeasurementValue = value;
    mValueEdit->SetValue(value);
    emit ConditionChanged();
}

void StartStopConditionWidget::SetTimeValue(double value)
{
    mTimeValue = value;
    mTimeEdit->SetValue(value);
    emit ConditionChanged();
}

// Brings back measurement, comparison and value together. The memento holds no type, so if the
// user has since switched to time, the measurement returns to its member while its rows stay
// hidden.
void StartStopConditionWidget::RestoreMeasurementCondition(const MeasurementConditionMemento& memento)
{
    // Set first, because the visibility, the button text and the unit below are all derived from
    // it.
    mMeasurement = memento.mMeasurement;
    UpdateRowVisibility(mType);
    mComparison = memento.mComparison;
    mMeasurementValue = memento.mValue;
    mMeasurementButton->setText(MeasurementText());
    mComparisonButton->setText(ComparisonText(mComparison));
    mValueEdit->SetValue(mMeasurementValue);
    ShowMeasurementUnit();
    emit ConditionChanged();
}

// Runs for each source the repository deletes and acts only if it is the chosen one and a
// calculation. The type is not checked, so a measurement remembered behind a time condition is
// cleared and kept in a memento too.
void StartStopConditionWidget::OnDataSourceDeleted(
    ZData::IRepository&, ZData::ZDataSourceDeletedEventArgs& args)
{
    ZData::IDataSource* source = args.mSource;
    if (!source || mMeasurement.isNull() || source->GetEUID() != mMeasurement
        || !IsCalculatedSourceType(source->GetSourceType()))
        return;
    // Must come before the id is cleared, or the memento would hold a null measurement.
    mMementos.Push(MeasurementConditionMemento(this, mMeasurement, mComparison, mMeasurementValue));
    mMeasurement = QUuid();
    UpdateRowVisibility(mType);
    mMeasurementButton->setText(MeasurementText());
    emit ConditionChanged();
}

void StartStopConditionWidget::SlotOnConditionTypeTriggered(QAction* action)
{
    if (!action)
        return;
    const int type = action->data().toInt();
    // Built before mType changes, since it takes the old type from there. From none to time it
    // records 0 and 2.
    auto* command = new StartStopConditionTypeChangedCommand(this, mOwner, mType, type);
    mTypeButton->setText(action->text());
    // The slot applies the change itself, because the first redo of a
    // StartStopConditionWidgetCommand leaves the widget as it is.
    mType = type;
    UpdateRowVisibility(type);
    emit ConditionChanged();
    ZUndoStack::PushOrRun(command);
}

void StartStopConditionWidget::SlotOnShowMeasurementMenu()
{
    // Cleared before the repository check, so without a repository the menu is empty and offers no
    // stale entries.
    mMeasurementMenu->clear();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository) {
        qWarning() << "StartStopConditionWidget : no repository to list the measurements";
        return;
    }
    ZDataSummaryDefinition definition;
    definition.Create(ZDataSummary::DataSourceKind);
    ZDataSummary summary;
    repository->ConstructDataSummaryGroup(&summary, &definition, 2, 1, -1, -1, {});
    for (int i = 0; i < summary.GetCount(); ++i) {
        auto* entry = dynamic_cast<ZDataSummary*>(summary.EntryAt(i));
        // The kind is checked before the source is asked for, and an entry that is no data summary
        // gives null and is skipped below.
        ZData::IDataSource* source
            = entry && entry->GetKind() == ZDataSummary::DataSourceKind ? entry->GetDataSource() : nullptr;
        if (!source || !IsOfferedSource(*source))
            continue;
        // The id is stored as text, and SlotOnMeasurementMenuTriggered turns it back into a QUuid.
        AddMenuActionWithData(mMeasurementMenu, ConditionSourceLabel(*source), source->GetEUID().toString());
    }
}

void StartStopConditionWidget::SlotOnMeasurementMenuTriggered(QAction* action)
{
    if (!action)
        return;
    const QUuid measurement(action->data().toString());
    auto* command = new StartStopConditionMeasurementChangedCommand(this, mMeasurement, measurement);
    // Assigned after the command has taken the old id and before the unit and the rows are
    // refreshed, since both read it.
    mMeasurement = measurement;
    ShowMeasurementUnit();
    mMeasurementButton->setText(action->text());
    UpdateRowVisibility(MeasurementCondition);
    emit ConditionChanged();
    ZUndoStack::PushOrRun(command);
}

void StartStopConditionWidget::SlotOnMeasurementConditionTriggered(QAction* action)
{
    if (!action)
        return;
    const int comparison = action->data().toInt();
    auto* command = new StartStopConditionMeasurementConditionChangedCommand(this, mComparison, comparison);
    mComparison = comparison;
    mComparisonButton->setText(action->text());
    ZUndoStack::PushOrRun(command);
    emit ConditionChanged();
}

// Turns a NaN or infinite result into the fallback. The edit slots pass the held value, so with 5
// held such a text leaves 5 in place.
double StartStopConditionWidget::ParseTyped(const QString& text, double fallback)
{
    const double value = ZNumberFormatter::ParseNumberText(text);
    return std::isfinite(value) ? value : fallback;
}

void StartStopConditionWidget::SlotOnMeasurementValueEdited(const QString& text)
{
    const double value = ParseTyped(text, mMeasurementValue);
    auto* command = new StartStopConditionMeasurementValueChangedCommand(this, mMeasurementValue, value);
    mMeasurementValue = value;
    ZUndoStack::PushOrRun(command);
    emit ConditionChanged();
}

void StartStopConditionWidget::SlotOnTimeValueEdited(const QString& text)
{
    double value = ParseTyped(text, mTimeValue);
    // The limit is applied before the command is built, so redo brings back the held value. A
    // typed 90000 is recorded, shown and stored as 86400.
    if (value > LargestTime) {
        qInfo() << "StartStopConditionWidget : a delay of" << value << "s is held at" << LargestTime << "s";
        value = LargestTime;
        mTimeEdit->SetValue(value);
    }
    auto* command = new StartStopConditionTimeValueChangedCommand(this, mTimeValue, value);
    mTimeValue = value;
    emit ConditionChanged();
    ZUndoStack::PushOrRun(command);
}
