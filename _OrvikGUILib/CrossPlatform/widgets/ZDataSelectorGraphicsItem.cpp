/*
 * Binds a label to one input of a data bundle, composes its text and keeps the text, size and
 * repaint in step with the display settings. SetData drops the old subscriptions, stores the
 * input, subscribes again and labels it from the source or the run. The setters then change one
 * setting and build the text anew, mostly through FormatLabel, which gathers names and units from
 * the bundle and leaves the composing to DataSelectorLabel. The text ends up in the hidden text
 * item, from which GetText reads it back. Static helpers at the end trace a source to its
 * hardware, and the slots pass menu choices on as signals without changing the bundle.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/IHardwareHubEvents.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "video/services/datasources/ZVideoSnapshotDataSource.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSignalMapper>
#include <QStyle>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <QWidgetAction>

QString ZDataSelectorGraphicsItem::NoRunText;
QString ZDataSelectorGraphicsItem::NoDataText;
QString ZDataSelectorGraphicsItem::NoParameterText;
QString ZDataSelectorGraphicsItem::UnitBracketTemplate;

namespace {
// What may be typed into names, and into run names.
const QString NameCharacters = QStringLiteral("[^\\[\\]]");
// Run names exclude parentheses and commas as well as square brackets; the expression describes
// one character, not a whole name.
const QString RunNameCharacters = QStringLiteral("[^\\[\\]\\)\\(,]");

// Summary groups that the construction flags add.
constexpr int32_t SourceEntryKind = 11;
constexpr int32_t IndexGroupKind = 14;
constexpr int32_t TimeGroupKind = 15;
constexpr int32_t Group16Kind = 16;
constexpr int32_t TrialParametersKind = 25;
constexpr int32_t TrialParameterKind = 26;
constexpr int32_t RunParametersKind = 27;
constexpr int32_t RunParameterKind = 28;

// Gives the group source entries of its own and, beside them, one child group that holds source
// entries again. Create returns the new node, which is why the second line can be chained.
void AddParameterGroup(ZDataSummaryDefinition* group, int32_t childKind)
{
    group->Create(SourceEntryKind);
    group->Create(childKind)->Create(SourceEntryKind);
}

void FillSelectorSummaryDefinition(ZDataSummaryDefinition& definition, int flags)
{
    // The default groups must exist first, because the parameter groups are placed relative to the
    // time group found among them.
    ZDataRepository::BuildDefaultSummaryDefinition(&definition);
    if (flags & ZDataSelectorGraphicsItem::ParameterGroups) {
        // Looked up once, before anything is inserted. With the time group at 3, the trial group
        // is inserted at 3 and the run group at 4, so the trials stay ahead of the runs. A
        // negative index means there is no time group, and both are appended in that same order.
        const int timeGroup = definition.LastIndexOfKind(TimeGroupKind);
        ZDataSummaryDefinition* trials = timeGroup < 0 ? definition.Create(TrialParametersKind)
                                                       : definition.InsertAt(timeGroup, TrialParametersKind);
        AddParameterGroup(trials, TrialParameterKind);
        ZDataSummaryDefinition* runs = timeGroup < 0 ? definition.Create(RunParametersKind)
                                                     : definition.InsertAt(timeGroup + 1, RunParametersKind);
        AddParameterGroup(runs, RunParameterKind);
    }
    // The flags are independent bits: a value of 5 adds the parameter groups above and then this
    // group at the end.
    if (flags & ZDataSelectorGraphicsItem::IndexGroup)
        definition.Create(IndexGroupKind)->Create(SourceEntryKind);
    if (flags & ZDataSelectorGraphicsItem::Group16)
        definition.Create(Group16Kind)->Create(SourceEntryKind);
}
} // namespace

ZDataSelectorGraphicsItem::ZDataSelectorGraphicsItem(
    QGraphicsItem* parent, int summaryFlags, bool queuedEditorResize)
    : QGraphicsWidget(parent)
{
    setObjectName(QStringLiteral("ZDataSelectorGraphicsItem"));
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    const int iconExtent = QApplication::style()->pixelMetric(QStyle::PM_ButtonIconSize);
    mIconSize = QSize(iconExtent, iconExtent);
    setAcceptHoverEvents(true);
    setAcceptDrops(true);

    mTextItem = new ZTextItemWidget(this);
    mTextItem->SetTextFont(font());
    // Filling in the label must not leave undo steps; ApplyOrientation switches undo on again once
    // it has set the format.
    mTextItem->GetDocument()->setUndoRedoEnabled(false);
    mTextItem->setAcceptHoverEvents(false);
    // Lets this item see the editor's events before the editor handles them, in eventFilter.
    mTextItem->installEventFilter(this);
    mTextItem->SetReadOnly(true);
    mTextItem->SetValidator(new QRegularExpressionValidator(QRegularExpression(NameCharacters)));
    mTextItem->hide();
    // A direct call would change geometry while the document is still laying itself out; the
    // queued form waits for the event loop. EditorSizeChanged tests mEditing when it runs, so a
    // queued change that arrives after editing has ended is dropped.
    connect(mTextItem->GetDocument()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
        this, &ZDataSelectorGraphicsItem::EditorSizeChanged,
        queuedEditorResize ? Qt::QueuedConnection : Qt::AutoConnection);

    // Made first, so that the selector's own answers run before any owner's.
    connect(this, &ZDataSelectorGraphicsItem::DataSetNameChanged, this,
        &ZDataSelectorGraphicsItem::SlotDataSetNameChanged);
    // These signals pass the new name by reference, so a change made by one slot is seen by the
    // slots connected after it.
    connect(this, &ZDataSelectorGraphicsItem::DataMeasurementNameChanged, this,
        &ZDataSelectorGraphicsItem::SlotDataMeasurementNameChanged);
    connect(this, &ZDataSelectorGraphicsItem::DataMeasurementUnitNameChanged, this,
        &ZDataSelectorGraphicsItem::SlotDataMeasurementUnitNameChanged);

    mMainMapper = new QSignalMapper(this);
    mAddMapper = new QSignalMapper(this);
    // The menus have no parent, since a graphics item is not a QWidget that could own them; the
    // destructor deletes them. The mappers above are children of this object and go with it.
    mMainMenu = new QMenu;
    mMainMenu->setObjectName(QStringLiteral("ZDataSelectorMenu"));
    mAddHostMenu = new QMenu;
    mAddMeasurementMenu = new QMenu;
    mAddHostAction = new QWidgetAction(mAddHostMenu);
    // The action owns the menu it shows.
    mAddHostAction->setDefaultWidget(mAddMeasurementMenu);
    mAddHostMenu->addAction(mAddHostAction);

    FillSelectorSummaryDefinition(mSummaryDefinition, summaryFlags);
    // Limits both painting and mouse, hover and drop events to what shape() returns.
    setFlag(QGraphicsItem::ItemClipsToShape);
}

ZDataSelectorGraphicsItem::~ZDataSelectorGraphicsItem()
{
    // The add menu's action belongs to mAddHostMenu, so it is taken out of the main menu before
    // that menu is destroyed. Removing it does nothing if it was not in there.
    mMainMenu->removeAction(mAddHostMenu->menuAction());
    delete mMainMenu;
    // This also deletes the widget action, a child of the host menu, and with it the measurement
    // menu it shows. A separate delete of mAddMeasurementMenu would free it twice.
    delete mAddHostMenu;
    // The host drops the delegates; the hub must also learn that one listener fewer is left.
    UnsubscribeHub();
}

void ZDataSelectorGraphicsItem::SetData(int inputIndex, ZData::IDataBundle* bundle)
{
    // Must run while mBundle and mInputIndex still describe the old binding.
    UnsubscribeEvents();
    mInputIndex = inputIndex;
    mBundle = bundle;
    // A null bundle unbinds the selector but leaves the last text standing; a caller that wants it
    // gone must set another.
    if (!bundle)
        return;
    SubscribeEvents();
    // The name, parameter and unit parts take precedence over the run part. With none of the four
    // on, the text stays as it is.
    if (mMeasurementPart || mParameterPart || mUnitPart) {
        ZData::IDataSource* source = bundle->GetInputRepositoryDataSource(inputIndex);
        if (!source) {
            Relabel(mParameterPart ? GetNoParameterText() : GetNoDataText());
            return;
        }
        // The source proposes the channel name and the owner can forbid it. This has to be settled
        // before FormatLabel, which reads mShowChannelName for its name flags.
        mShowChannelName = source->GetShowChannelIDName() && mChannelNameAllowed;
        // Composed with the units setting in force before this call; the value set on the next
        // line counts from the next composed label. Swapping the two lines would change what a
        // rebind shows.
        const QString text = FormatLabel(source, AreUnitsVisible(), false);
        mShowUnits = DataSelectorLabel::UnitsOnForSource(source->GetBaseUnit(), source->GetUnitName());
        Relabel(text);
    } else if (mRunPart) {
        ZData::IDataInfo* info = bundle->GetInputDataInfo(inputIndex);
        Relabel(info ? info->GetName() : NoRunText);
    }
}

// Switching the part on ends run mode and shows the units; switching it off restores neither. The
// label text is not rebuilt here, only its format and geometry.
void ZDataSelectorGraphicsItem::SetNameEditMode(bool on)
{
    mMeasurementPart = on;
    if (on) {
        mRunPart = false;
        mShowUnits = true;
        mTextItem->SetValidatorExpression(QRegularExpression(NameCharacters));
    }
    ApplyOrientation(mOrientation, mWrap);
}

// Leaves the name part and the validator alone, so name and unit can be active together.
void ZDataSelectorGraphicsItem::SetUnitEditMode(bool on)
{
    mUnitPart = on;
    if (on) {
        mRunPart = false;
        mShowUnits = true;
    }
    ApplyOrientation(mOrientation, mWrap);
}

void ZDataSelectorGraphicsItem::SetRunEditMode(bool on)
{
    mRunPart = on;
    if (on) {
        mMeasurementPart = false;
        mUnitPart = false;
        mShowRunName = true;
        mShowRunSymbol = true;
        mTextItem->SetValidatorExpression(QRegularExpression(RunNameCharacters));
    }
    ApplyOrientation(mOrientation, mWrap);
}

// Does not touch the unit part, so a parameter label can keep an active unit.
void ZDataSelectorGraphicsItem::SetParameterEditMode(bool on)
{
    mParameterPart = on;
    if (on) {
        mMeasurementPart = false;
        mRunPart = false;
    }
    ApplyOrientation(mOrientation, mWrap);
}

// Stores the two settings and brings rotation, alignment and wrapping of the document in line with
// them. The edit mode setters call it with the stored values just to refresh the format.
void ZDataSelectorGraphicsItem::ApplyOrientation(Qt::Orientation orientation, bool wrap)
{
    QTextDocument* document = mTextItem->GetDocument();
    // Switching undo off also clears the undo history, so the user can't undo these format changes
    // while editing; it is switched on again at the end.
    document->setUndoRedoEnabled(false);
    mOrientation = orientation;
    mWrap = wrap;
    if (orientation == Qt::Vertical) {
        if (rotation() != -90)
            setRotation(-90);
    } else {
        setRotation(0);
    }
    QTextOption option = document->defaultTextOption();
    // The choice is kept twice, in mAlignment and mTextFlags and in the document's text option,
    // and the two must agree. WrapAnywhere may break inside a word, so even one long word fits a
    // narrow width.
    if (wrap) {
        mAlignment = Qt::AlignHCenter;
        mTextFlags = GetWrapTextFlags();
        option.setAlignment(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WrapAnywhere);
    } else {
        mAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        mTextFlags = Qt::TextSingleLine;
        option.setAlignment(Qt::AlignLeft);
        option.setWrapMode(QTextOption::NoWrap);
    }
    // The option, like the frame format below, is a copy; it has no effect until it is set back.
    document->setDefaultTextOption(option);
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter);
    document->rootFrame()->setFrameFormat(frame);
    document->setUndoRedoEnabled(true);
    updateGeometry();
    update();
}

void ZDataSelectorGraphicsItem::SetLocked(bool locked)
{
    mLocked = locked;
    if (mNamingMode == ZData::NamingConventionID::CustomName)
        Relabel(mCustomName);
}

void ZDataSelectorGraphicsItem::SetCustomName(const QString& name)
{
    // Kept in every naming mode, so that a later switch to the custom name finds it.
    mCustomName = name;
    if (mNamingMode != ZData::NamingConventionID::CustomName)
        return;
    ZData::IDataSource* source = InputSource();
    // The full label needs a source and no unit choices set by the owner; otherwise the bare name
    // is shown, without units or decoration.
    Relabel(source && mUnitChoices.isEmpty() ? FormatLabel(source, AreUnitsVisible(), false) : name);
}

void ZDataSelectorGraphicsItem::SetTextColor(const QColor& color)
{
    mTextColor = color;
    update();
}

void ZDataSelectorGraphicsItem::SetPlainText(const QString& text)
{
    mTextItem->SetText(text);
    // A wrapped label keeps the width its layout gave it, so only a single line is fitted to its
    // text.
    if (!mWrap)
        AdjustSize();
    updateGeometry();
    update();
}

void ZDataSelectorGraphicsItem::Relabel(const QString& text)
{
    SetPlainText(text);
}

QString ZDataSelectorGraphicsItem::GetText() const
{
    return mTextItem ? mTextItem->GetText() : QString();
}

// Null without a bundle or when the input has no source; callers rely on that instead of testing
// the bundle themselves.
ZData::IDataSource* ZDataSelectorGraphicsItem::InputSource() const
{
    return mBundle && mBundle->HasInputDataSource(mInputIndex) ? mBundle->GetInputDataSource(mInputIndex)
                                                               : nullptr;
}

// Reads the names straight from the source, whereas FormatLabel asks the bundle for them. A null
// source gives an empty string.
QString ZDataSelectorGraphicsItem::GetNameForMode(ZData::IDataSource* source, int mode) const
{
    if (!source)
        return QString();
    DataSelectorLabel::SourceNames names;
    names.mGenericType = source->GetGenericTypeName();
    names.mShort = source->GetShortName();
    names.mLong = source->GetLongName();
    names.mSymbol = source->GetDisplaySymbolName();
    names.mMeasurement = source->GetMeasurementName();
    return DataSelectorLabel::NameForMode(names, mode, mCustomName, source->GetDefaultUnit());
}

// Accepts the index of another input too, but names it in this selector's own naming mode.
QString ZDataSelectorGraphicsItem::GetInputSourceName(int inputIndex) const
{
    if (!mBundle || !mBundle->HasInputDataSource(inputIndex))
        return QString();
    return GetNameForMode(mBundle->GetInputDataSource(inputIndex), mNamingMode);
}

QString ZDataSelectorGraphicsItem::GetSelectedUnitName() const
{
    return mBundle ? mBundle->GetInputUnitName(mInputIndex) : QString();
}

QString ZDataSelectorGraphicsItem::FormatLabelForSource(ZData::IDataSource* source) const
{
    return FormatLabel(source, AreUnitsVisible(), false);
}

QString ZDataSelectorGraphicsItem::FormatLabel(ZData::IDataSource* source, bool withUnits, bool force) const
{
    DataSelectorLabel::LabelInputs inputs;
    inputs.mBound = source && mBundle;
    inputs.mNamingMode = mNamingMode;
    inputs.mCustomName = mCustomName;
    inputs.mWithUnits = withUnits;
    inputs.mForce = force;
    inputs.mWrap = mWrap;
    // Names and unit text come from the bundle for mInputIndex; the source passed in adds just its
    // default unit and generic type. Unbound, these stay empty and Compose has the custom name to
    // work with.
    if (inputs.mBound) {
        // One set of flags serves both the name and the unit text, so that the two match.
        const int32_t flags
            = DataSelectorLabel::NameFlags(mShowChannelName, mNamingMode, mShowMeasurementSymbol);
        if (mNamingMode == ZData::NamingConventionID::CustomName)
            inputs.mCustomDisplayName = mBundle->DecorateInputName(mInputIndex, mCustomName, flags);
        else
            inputs.mNames.Set(mNamingMode, mBundle->GetInputName(mInputIndex, mNamingMode, flags));
        inputs.mDefaultUnit = source->GetDefaultUnit();
        inputs.mGenericType = source->GetGenericType();
        if (withUnits)
            inputs.mUnitText = mBundle->GetInputUnitText(mInputIndex, flags);
    }
    return DataSelectorLabel::Compose(inputs).mText;
}

void ZDataSelectorGraphicsItem::SetShowName(int mode)
{
    if (mode == mNamingMode)
        return;
    mNamingMode = mode;
    // Emitted after the mode is stored but before the label is rebuilt, so what a listener changes
    // here, such as the custom name, is already in the new text. Setting the same mode again emits
    // nothing.
    emit NamingConventionChanged(this, ZData::NamingConventionID::Enum(mode));
    if (ZData::IDataSource* source = InputSource())
        Relabel(FormatLabel(source, AreUnitsVisible(), false));
}

void ZDataSelectorGraphicsItem::SetShowUnits(bool show)
{
    // Stored first, because AreUnitsVisible reads it. While the owner suppresses units, a true
    // value is remembered but the label still shows none.
    mShowUnits = show;
    // A measurement without a unit keeps its name alone, also when its state is read from a file.
    if (ZData::IDataSource* source = InputSource())
        Relabel(FormatLabel(source, AreUnitsVisible(), false));
}

void ZDataSelectorGraphicsItem::SetShowMeasurementSymbol(bool show)
{
    mShowMeasurementSymbol = show;
    // With a bundle but no source this composes the unbound label, whereas SetShowUnits leaves the
    // text alone in that case.
    if (mBundle)
        Relabel(FormatLabel(InputSource(), AreUnitsVisible(), false));
}

namespace {
// A run counts as present only if the bundle exists, a data set backs the input and its info is
// not null. Otherwise mHasRun is false and the text for no run is there to use.
DataSelectorLabel::RunInputs RunInputsOf(ZData::IDataBundle* bundle, int index, bool name, bool symbol)
{
    DataSelectorLabel::RunInputs inputs;
    inputs.mShowRunName = name;
    inputs.mShowRunSymbol = symbol;
    inputs.mNoRunText = ZDataSelectorGraphicsItem::NoRunText;
    ZData::IDataInfo* info
        = bundle && bundle->IsInputBackedByDataSet(index) ? bundle->GetInputDataInfo(index) : nullptr;
    inputs.mHasRun = info != nullptr;
    if (info)
        inputs.mRunName = info->GetName();
    return inputs;
}
} // namespace

void ZDataSelectorGraphicsItem::SetShowRunName(bool show)
{
    mShowRunName = show;
    Relabel(
        DataSelectorLabel::RunLabelAfterNameSwitch(RunInputsOf(mBundle, mInputIndex, show, mShowRunSymbol)));
}

void ZDataSelectorGraphicsItem::SetShowRunSymbol(bool show)
{
    mShowRunSymbol = show;
    SetPlainText(
        DataSelectorLabel::RunLabelAfterSymbolSwitch(RunInputsOf(mBundle, mInputIndex, mShowRunName, show)));
    // SetPlainText does not fit the size of a wrapped label, so the item is brought to its
    // preferred size here in either case.
    resize(sizeHint(Qt::PreferredSize));
}

bool ZDataSelectorGraphicsItem::InputHasRunData() const
{
    ZData::IDataSource* source = InputSource();
    return source && DataSelectorLabel::SourceTypeRecordsRuns(source->GetSourceType());
}

// Run mode alone is not enough: the input must also be backed by a data set.
bool ZDataSelectorGraphicsItem::IsRunSelector() const
{
    return mRunPart && mBundle && mBundle->IsInputBackedByDataSet(mInputIndex);
}

bool ZDataSelectorGraphicsItem::IsSourceDisconnected() const
{
    return IsDisconnectedSource(mBundle ? mBundle->GetInputRepositoryDataSource(mInputIndex) : nullptr);
}

bool ZDataSelectorGraphicsItem::IsDisconnectedSource(ZData::IDataSource* source)
{
    // A sensor answers for itself, and the camera test below is not reached.
    if (auto* sensor = dynamic_cast<ZData::ISensorMeasurement*>(source))
        return !sensor->IsAvailableForCollection();
    Korvel::IVideoSensor* camera = VideoSensorOf(source);
    ZData::IHardwareHubEvents* hub = ZData::IHardwareHubEvents::Current();
    // A null source, a source with no camera behind it or a missing hub all give false, so what
    // cannot be checked counts as connected.
    return camera && hub && !hub->IsVideoSensorConnected(*camera);
}

// Follows the chain from snapshot source to video measurement to the hardware's facts about it. A
// break at any link gives null, and the facts are read only after ReadVideoMeasurement reports
// success.
Korvel::IVideoSensor* ZDataSelectorGraphicsItem::VideoSensorOf(ZData::IDataSource* source)
{
    auto* snapshot = dynamic_cast<ZVideoSnapshotDataSource*>(source);
    Korvel::IVideoMeasurement* measurement = snapshot ? snapshot->GetVideoMeasurement() : nullptr;
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    ZData::ISensorHardware::VideoMeasurement facts;
    return measurement && hardware && hardware->ReadVideoMeasurement(*measurement, facts) ? facts.mSensor
                                                                                          : nullptr;
}

// The same chain for a sensor source, ending at the interface its measurement belongs to; null if
// a link is missing.
Korvel::IInterface* ZDataSelectorGraphicsItem::InterfaceOf(ZData::IDataSource* source)
{
    auto* sensor = dynamic_cast<ZData::ISensorMeasurement*>(source);
    Korvel::IMeasurement* measurement = sensor ? sensor->GetHardwareMeasurement() : nullptr;
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    ZData::ISensorHardware::Sensor facts;
    return measurement && hardware && hardware->ReadSensor(*measurement, facts) ? facts.mInterface : nullptr;
}

void ZDataSelectorGraphicsItem::SlotDataUnitChanged(int unitID)
{
    emit UserRequestUnitChange(this, ZData::UnitType::Enum(unitID));
}

void ZDataSelectorGraphicsItem::SlotParameterChanged(QString parameterID)
{
    emit UserRequestParameterChange(this, parameterID);
}

void ZDataSelectorGraphicsItem::EditorSizeChanged(QSizeF size)
{
    // Outside editing the document only mirrors the label, whose size the layout already knows.
    if (!mEditing)
        return;
    // Tells the layout that the size hint is out of date, so it can make room while the user
    // types.
    if (parentLayoutItem())
        updateGeometry();
    if (mWrap) {
        // A wrapped name grows downwards as the user types; the layout keeps the width.
        QRectF frame = geometry();
        frame.setHeight(size.height());
        setGeometry(frame);
    }
    // Sent for wrapped and single-line labels alike, with the document's size and not the item's
    // geometry.
    emit SizeChanged(this, size);
}
