/*
 * Shows one bundle input as digits and turns panel, selector and drop actions into changes of that
 * input. Precision signals, selector requests and drops push undo commands, while SetDataToken,
 * ApplyDroppedData and ApplyQuickCalculation write to the bundle at once, with no undo step.
 * Changes of the input come back through the OnInput methods, which emit UpdateProperties. Without
 * a bundle the precision slots and these direct writers do nothing. Save and Load share element
 * names and must be changed together.
 */
#include "CrossPlatform/meters/VNDataDigits.h"

#include "CrossPlatform/meters/VNDataDigitsNumberFormatterCommand.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/PropertyDataSelectorAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyListTypeWithStateAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/renderers/DataBundleUndoAdapterTokenChange.h"
#include "_OrvikGUILib/CrossPlatform/renderers/DataBundleUndoDataTokenChange.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSetSelectorUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDomElement>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QtDebug>

namespace {

// Statistic names, in the order of the statistics record.
constexpr int DigitsStatisticNames[] = { 10188, 10189, 10190, 10191, 10192 };
// Index into the names above, counted from 0, so text 10190. Load falls back to it too, so
// reordering the names changes both the initial choice and the fallback.
constexpr int DigitsDefaultStatistic = 2;
constexpr int DigitsIncreaseText = 10801;
constexpr int DigitsDecreaseText = 10802;
constexpr int DigitsDefaultText = 10803;
constexpr int DigitsMeasurementPrompt = 10087;
constexpr int DigitsRunPrompt = 10081;
constexpr int DigitsSelectorSummaryFlags = 4;
// Passed to the statistics adapter one by one in Init, so the order matters.
constexpr int DigitsStatisticsAdapterTexts[] = { 10825, 10827, 10822 };
// Token aspects the selector requests compare.
constexpr int32_t DigitsMatchMeasurement = 16;
constexpr int32_t DigitsMatchRun = 32;
constexpr int32_t DigitsMatchUnit = 64;
constexpr int32_t DigitsSensorSource = 1000;
constexpr int DigitsIconSide = 20;
constexpr int DigitsIconTop = 10;

// Media tokens are never shown as digits.
constexpr int32_t DigitsVideoSource = 200;
constexpr int32_t DigitsSnapshotSource = 202;

// Returns true only for an attribute that is present and holds a whole number. The value is
// overwritten either way: for "abc" or a missing attribute it becomes 0 and the result is false,
// so callers must test the result before they use it.
bool ReadInt(const QDomElement& element, const QString& name, int& value)
{
    bool ok = false;
    value = element.attribute(name).toInt(&ok);
    return ok && element.hasAttribute(name);
}

} // namespace

VNDataDigits::VNDataDigits(QGraphicsItem* parent)
    : ZDataDigitsDisplay(parent)
{
    // A virtual call inside a constructor stops at the class being built, so this runs the Init
    // below even when a further derived class overrides it.
    Init();
}

// The adapters were given the selectors and the address of the statistics choice. Deleting them in
// this body ends them before the members of the base class are destroyed.
VNDataDigits::~VNDataDigits()
{
    delete mSelectorAdapter;
    delete mNumberFormatAdapter;
    delete mStatisticsAdapter;
}

QObject* VNDataDigits::Create()
{
    return new VNDataDigits(nullptr);
}

ZDataSelectorGraphicsItem* VNDataDigits::CreateDataSelector()
{
    return new VNDataSelector(this, DigitsSelectorSummaryFlags);
}

// Runs once, from the constructor. A second call would connect the signals again and replace the
// three adapter pointers without deleting the old adapters.
void VNDataDigits::Init()
{
    ZCommand::RegisterMetaType();
    ZListWithStateType::RegisterMetaType();
    ZDataDigitsDisplay::Init();
    // Without an appearance object the font is refreshed only when UpdateAppearance is called
    // directly, as ApplyAppearance does.
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        connect(appearance, &IGUIAppearance::UpdateFontAppearance, this, &VNDataDigits::UpdateAppearance);
    setObjectName(QStringLiteral("VNDataDigits"));
    setAcceptDrops(true);
    // From here on the label and both selectors are used without a null check, so they must exist
    // once the base Init has returned.
    GetUnitsLabel()->SetText(QString());
    mMeasurementSelector->SetCustomName(ZResourceManager::GetString(DigitsMeasurementPrompt));
    mMeasurementSelector->setObjectName(QStringLiteral("Measurement Picker"));
    mRunSelector->SetCustomName(ZResourceManager::GetString(DigitsRunPrompt));
    mRunSelector->setObjectName(QStringLiteral("Run Picker"));

    // The choice is built complete before it replaces the member. It starts with a statistic
    // preselected but switched off, so turning it on needs no further pick.
    ZListWithStateType choice;
    for (int id : DigitsStatisticNames)
        choice.Append(ZResourceManager::GetString(id));
    choice.SetIndex(DigitsDefaultStatistic);
    choice.mState = false;
    mStatisticsChoice = choice;

    connect(
        this, &VNDataDigits::SignalIncreasePrecisionTriggered, this, &VNDataDigits::SlotIncreasePrecision);
    connect(
        this, &VNDataDigits::SignalDeacreasePrecisionTriggered, this, &VNDataDigits::SlotDecreasePrecision);
    connect(this, &VNDataDigits::SignalDefaultPrecisionTriggered, this, &VNDataDigits::SlotDefaultPrecision);
    for (ZDataSelectorGraphicsItem* selector : { mMeasurementSelector, mRunSelector })
        connect(selector, &ZDataSelectorGraphicsItem::UserRequestAdapterChange, this,
            &VNDataDigits::SlotUserRequestAdapterChange);

    mSelectorAdapter = new PropertyDataSelectorAdapter(mRunSelector, mMeasurementSelector);
    mNumberFormatAdapter = new PropertyNumberFormatterAdapter(mBundle, mInputIndex);
    // The adapter gets the address of the member, not a copy, so mStatisticsChoice must stay in
    // place for as long as the adapter lives.
    mStatisticsAdapter = new PropertyListTypeWithStateAdapter(&mStatisticsChoice,
        ZResourceManager::GetString(DigitsStatisticsAdapterTexts[0]),
        ZResourceManager::GetString(DigitsStatisticsAdapterTexts[1]),
        ZResourceManager::GetString(DigitsStatisticsAdapterTexts[2]));
    connect(mStatisticsAdapter, &PropertyListTypeWithStateAdapter::SignalListWithStateChanged, this,
        &VNDataDigits::SlotListWithStateChanged);
}

// Stricter than a test of mBundle: the bundle must also have a data source at this input.
// GetMetaData uses it to enable the precision commands.
bool VNDataDigits::IsBound() const
{
    return mBundle && mBundle->HasInputDataSource(mInputIndex);
}

// Describes one property to the panel as XML. The three precision commands come from a table and
// the two value properties from their own branches; a name that is none of these gets a
// description built from the name alone.
QString VNDataDigits::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    auto texts = [&data](int name, int tip, int whatsThis) {
        data.SetDisplayName(ZResourceManager::GetString(name));
        data.SetToolTip(ZResourceManager::GetString(tip));
        // Zero means no extra help text, as for the font colour below.
        if (whatsThis)
            data.SetWhatsThis(ZResourceManager::GetString(whatsThis));
    };
    struct Command
    {
        const char* mName;
        int mTip;
        int mText;
        const char* mIcon;
    };
    static const Command commands[] = {
        { "IncreasePrecision", 11719, DigitsIncreaseText, "display_IncreasePrecision.ico" },
        { "DecreasePrecision", 11720, DigitsDecreaseText, "display_DecreasePrecision.ico" },
        { "DefaultPrecision", 11721, DigitsDefaultText, "display_Digits.ico" },
    };
    for (const Command& command : commands) {
        // The names must match the Q_PROPERTY names in the header letter for letter, or the
        // command loses its text, icon and category.
        if (propertyName != QLatin1String(command.mName))
            continue;
        texts(command.mText, command.mTip, command.mText);
        data.SetFacing(2);
        data.SetIcon(QString::fromLatin1(command.mIcon));
        data.SetCheckable(false);
        data.SetCategory(QStringLiteral("PRECISION"));
        // Worked out at the time of the call. The panel has to ask again after the source changes,
        // which is why the OnInput methods emit UpdateProperties.
        data.SetEnabled(IsBound());
        return data.ToXml();
    }
    if (propertyName == QLatin1String("Statistics")) {
        texts(10822, 10823, 10824);
        data.SetFacing(2);
        data.SetIcon(QStringLiteral("general_Statistics.ico"));
        data.SetCheckable(true);
        data.SetSplitButton(true);
        data.SetMenuSeperatorAfter(true);
    } else if (propertyName == QLatin1String("DisplayFontColor")) {
        texts(10775, 10776, 0);
        data.SetFacing(1);
        data.SetCategory(ZResourceManager::GetString(11007));
    } else {
        return ZPropertyMetaData(propertyName).ToXml();
    }
    return data.ToXml();
}

// Without a bundle the choice is dropped, not kept for later. Load goes through here as well, so
// the bundle must be in place before a saved choice can take effect.
void VNDataDigits::SetStatistics(const ZListWithStateType& choice)
{
    if (!mBundle)
        return;
    ZDataDigitsDisplay::SetStatistics(choice);
    emit UpdateProperties(false);
}

// The slot takes no value: the adapter works on mStatisticsChoice through the address it got in
// Init, so what remains is to apply that choice and tell the panel.
void VNDataDigits::SlotListWithStateChanged()
{
    if (!mBundle)
        return;
    ApplyStatisticsChoice();
    emit UpdateProperties(false);
}

// Shared end of the three precision slots. Both formats travel in the command, so undo does not
// depend on what the bundle holds later. The command's text is set before it goes on the stack.
void VNDataDigits::PushFormat(
    const ZNumberFormatter& newFormat, const ZNumberFormatter& oldFormat, int textId)
{
    auto* command = new VNDataDigitsNumberFormatterCommand(this, newFormat, oldFormat);
    command->setText(ZResourceManager::GetString(textId));
    ZUndoStack::Instance()->Push(command);
}

void VNDataDigits::SlotIncreasePrecision()
{
    if (!mBundle)
        return;
    const ZNumberFormatter current = mBundle->GetInputNumberFormatter(mInputIndex);
    // A copy is changed, so the format read from the bundle stays intact as the undo value.
    ZNumberFormatter next = current;
    next.IncreaseDigits();
    // Also at the limit: every press is a step.
    PushFormat(next, current, DigitsIncreaseText);
}

void VNDataDigits::SlotDecreasePrecision()
{
    if (!mBundle)
        return;
    const ZNumberFormatter current = mBundle->GetInputNumberFormatter(mInputIndex);
    ZNumberFormatter next = current;
    next.DecreaseDigits();
    PushFormat(next, current, DigitsDecreaseText);
}

// Goes back to the format that the input's source supplies. Unlike the two slots above, it adds no
// undo step when that format is already in use.
void VNDataDigits::SlotDefaultPrecision()
{
    if (!mBundle)
        return;
    const ZNumberFormatter standard = mBundle->GetInputSourceNumberFormatter(mInputIndex);
    if (standard != GetNumberFormatter())
        PushFormat(standard, GetNumberFormatter(), DigitsDefaultText);
}

// The undo step is pushed only if the token differs from the input in its measurement. Choosing
// the measurement already shown leaves the undo history alone.
void VNDataDigits::SlotUserRequestMeasurementChange(IDataSelector*, ZDataToken& dataToken)
{
    if (!DiffersFromInput(dataToken, DigitsMatchMeasurement))
        return;
    auto* command = new DataSelectorUndoCommand(nullptr, mBundle, mInputIndex, dataToken);
    command->setText(ZResourceManager::GetString(MeasurementChangeText));
    ZUndoStack::Instance()->Push(command);
}

void VNDataDigits::SlotUserRequestUnitChange(IDataSelector*, ZData::UnitType::Enum unitID)
{
    // The request brings only a unit, while the command needs a full token, so one is made from
    // the current input with the unit exchanged.
    const ZDataToken requested = InputTokenWithUnit(unitID);
    if (!DiffersFromInput(requested, DigitsMatchUnit))
        return;
    auto* command = new DataSelectorUndoCommand(nullptr, mBundle, mInputIndex, requested);
    command->setText(ZResourceManager::GetString(UnitChangeText));
    ZUndoStack::Instance()->Push(command);
}

void VNDataDigits::SlotUserRequestRunChange(IDataSelector*, ZDataToken& dataToken)
{
    if (DiffersFromInput(dataToken, DigitsMatchRun))
        ZUndoStack::Instance()->Push(
            new DataSetSelectorUndoCommand(nullptr, mBundle, mInputIndex, dataToken, false));
}

// No comparison with the current input here: with a bundle present, each request becomes an undo
// step, even one that repeats the present adapter.
void VNDataDigits::SlotUserRequestAdapterChange(IDataSelector*, const ZAdapterToken& adapterToken)
{
    if (mBundle)
        ZUndoStack::Instance()->Push(
            new DataBundleUndoAdapterTokenChange(mBundle, mInputIndex, adapterToken));
}

// Works on input 0, not on mInputIndex, and therefore checks that the bundle has at least one
// input.
void VNDataDigits::ApplyQuickCalculation(int parameter)
{
    if (mBundle && mBundle->GetNumberOfInputs() > 0)
        mBundle->ApplyAdapterToken(0, ZAdapterToken::MakeQuickCalc(parameter));
}

void VNDataDigits::UpdateAppearance()
{
    ApplyDisplayFont();
}

void VNDataDigits::SetRespondToNewDataSets(bool active)
{
    if (mBundle)
        mBundle->SetTrackNewDataSets(active);
}

void VNDataDigits::SetPartsFlag(bool flag)
{
    if (mBundle)
        mBundle->SetAuxiliaryFlag(flag);
}

void VNDataDigits::OnInputDataSetChanged(
    ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args)
{
    ZDataDigitsDisplay::OnInputDataSetChanged(bundle, args);
    emit UpdateProperties(true);
}

// The base class handles the change first, so whoever reacts to the signals finds the display
// already up to date. The second signal is sent only while embedded, for the item that holds the
// display.
void VNDataDigits::OnInputDataSourceChanged(
    ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args)
{
    ZDataDigitsDisplay::OnInputDataSourceChanged(bundle, args);
    emit UpdateProperties(true);
    if (mEmbedded)
        emit NotifyDisplayMeasurementChanged();
}

// The range includes both ends: 1000 and 1017 pass, 1018 does not. Below it only 100 and 101 pass.
bool VNDataDigits::IsShownKind(int32_t sourceType)
{
    return (sourceType >= 1000 && sourceType <= 1017) || sourceType == 100 || sourceType == 101;
}

// The token is filled in while it is being tested, so it may hold data even when the result is
// false. Use it only after true.
bool VNDataDigits::ReadDroppedToken(const QMimeData* data, ZDataToken& token) const
{
    if (!mBundle || !data || !token.ReadFromMimeData(*data))
        return false;
    const int32_t kind = token.GetDataSourceType();
    return IsShownKind(kind) && !(kind >= DigitsVideoSource && kind <= DigitsSnapshotSource);
}

// Drop handed over by the page. It sets the input directly, with no undo step, whereas dropEvent
// pushes a command for the same kind of data.
bool VNDataDigits::ApplyDroppedData(const QMimeData* data)
{
    ZDataToken token;
    if (!ReadDroppedToken(data, token))
        return false;
    mBundle->SetInput(mInputIndex, token);
    return true;
}

// Decides from the dragged data alone. The format test comes first, so data of another format is
// refused without being parsed. Whether there is a bundle to receive the token is checked in
// dropEvent.
void VNDataDigits::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    ZDataToken token;
    const bool shown = event->mimeData() && event->mimeData()->hasFormat(ZDataToken::MimeFormat)
        && token.ReadFromMimeData(*event->mimeData()) && IsShownKind(token.GetDataSourceType());
    event->setAccepted(shown);
}

void VNDataDigits::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    dragEnterEvent(event);
}

void VNDataDigits::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    ZDataToken token;
    const bool applied = ReadDroppedToken(event->mimeData(), token);
    if (applied)
        ZUndoStack::Instance()->Push(new DataBundleUndoDataTokenChange(mBundle, mInputIndex, token));
    // Accepted only if a command was pushed, so the event tells its source whether the drop was
    // used.
    event->setAccepted(applied);
}

void VNDataDigits::ConnectToDataToken(const ZDataToken& token)
{
    // The slot takes a changeable reference, so it gets a copy and the caller's token stays
    // untouched.
    ZDataToken run = token;
    SlotUserRequestRunChange(nullptr, run);
}

// Builds a token with just a measurement id and sends it the same way as a choice in the selector,
// so the change can be undone and is skipped if the measurement is already shown. Text that is not
// a valid id gives a null QUuid.
void VNDataDigits::SetDataSource(const QString& sourceId)
{
    ZDataToken token;
    token.SetEUID(QUuid(sourceId));
    token.SetUnitType(-1);
    SlotUserRequestMeasurementChange(mMeasurementSelector, token);
}

void VNDataDigits::GetPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    // The bundle's own adapter has no class yet; the other four are listed in the panel's order.
    objects.append({ mNumberFormatAdapter, true });
    objects.append({ mStatisticsAdapter, true });
    objects.append({ this, true });
    objects.append({ mSelectorAdapter, true });
}

// A default token stands for "no bundle", so callers need no check of their own before the call.
ZDataToken VNDataDigits::GetDataToken() const
{
    return mBundle ? mBundle->GetInputToken(mInputIndex) : ZDataToken();
}

void VNDataDigits::SetDataToken(const ZDataToken& token)
{
    if (mBundle)
        mBundle->SetInput(mInputIndex, token);
}

// The text is stored in both cases, but shown only if custom is true; otherwise the selector shows
// the long name of the measurement.
void VNDataDigits::SetMeasurementName(const QString& text, bool custom)
{
    if (!mMeasurementSelector)
        return;
    mMeasurementSelector->SetCustomName(text);
    mMeasurementSelector->SetShowName(
        custom ? ZData::NamingConventionID::CustomName : ZData::NamingConventionID::LongName);
}

void VNDataDigits::HideRunNameAndSymbol()
{
    if (!mRunSelector)
        return;
    mRunSelector->SetShowRunName(false);
    mRunSelector->SetShowRunSymbol(false);
}

void VNDataDigits::DisableMeasurementSelector()
{
    if (mMeasurementSelector)
        mMeasurementSelector->setEnabled(false);
}

// The owner item must be set before this is switched on, or its title and border stay as they are.
// The selectors follow the flag both ways: hidden while embedded, visible otherwise.
void VNDataDigits::SetEmbedded(bool on)
{
    mEmbedded = on;
    if (on && mOwnerItem) {
        mOwnerItem->SetTitleVisible(false);
        mOwnerItem->SetBorderVisible(false);
    }
    SetMeasurementSelectorVisible(!on);
    SetRunSelectorVisible(!on);
}

// True only for a sensor source that says it cannot collect. No bundle, no source or a source of
// another type all give false, so the warning stays away when nothing is known.
bool VNDataDigits::IsSensorUnavailable() const
{
    ZData::IDataSource* source = mBundle ? mBundle->GetInputDataSource(mInputIndex) : nullptr;
    if (!source || source->GetSourceType() != DigitsSensorSource)
        return false;
    auto* sensor = dynamic_cast<ZData::ISensorMeasurement*>(source);
    return sensor && !sensor->IsAvailableForCollection();
}

// RefreshValue and paint both ask here, so the repaint and the drawing follow one rule. The tests
// before the icon also protect the use of the selector in paint.
bool VNDataDigits::IsWarningDrawn() const
{
    return mEmbedded && mMeasurementSelector && IsSensorUnavailable()
        && !mMeasurementSelector->GetWarningIcon().isNull();
}

// A new value alone causes no update() from this method. If the sensor goes missing, the first
// refresh finds true against the stored false and repaints; later ones find true twice and return
// early.
void VNDataDigits::RefreshValue()
{
    ZDataDigitsDisplay::RefreshValue();
    const bool warned = IsWarningDrawn();
    if (warned == mWarningDrawn)
        return;
    mWarningDrawn = warned;
    update();
}

// Draws the warning icon and nothing else. The selector pointer needs no check here because
// IsWarningDrawn has already made it.
void VNDataDigits::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!IsWarningDrawn())
        return;
    const QIcon& icon = mMeasurementSelector->GetWarningIcon();
    const QRectF bounds = rect();
    // The icon's left edge, not its middle, lies on the centre line. For bounds from 0,0 with a
    // width of 200 the icon covers x 100 to 120 and y 10 to 30.
    const QRect target(
        int(bounds.center().x()), int(bounds.top()) + DigitsIconTop, DigitsIconSide, DigitsIconSide);
    painter->save();
    icon.paint(painter, target, Qt::AlignCenter, QIcon::Normal);
    painter->restore();
}

void VNDataDigits::Save(QDomElement& parent)
{
    // DOM elements have to be created by the document they will live in, so it is taken from the
    // parent.
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(QStringLiteral("VNDataDigits"));
    // Appending before the children are added is fine: QDomElement is a handle to shared data, so
    // what is added below also appears under the parent.
    parent.appendChild(element);

    QDomElement statistics = document.createElement(QStringLiteral("Statistics"));
    statistics.setAttribute(QStringLiteral("Enabled"), mStatisticsChoice.mState ? 1 : 0);
    statistics.setAttribute(QStringLiteral("Index"), mStatisticsChoice.GetIndex());
    element.appendChild(statistics);

    QDomElement color = document.createElement(QStringLiteral("FontColor"));
    color.setAttribute(QStringLiteral("R"), mFontColor.red());
    color.setAttribute(QStringLiteral("G"), mFontColor.green());
    color.setAttribute(QStringLiteral("B"), mFontColor.blue());
    color.setAttribute(QStringLiteral("A"), mFontColor.alpha());
    element.appendChild(color);

    // Without a bundle the element is left out, and Load then leaves the input alone.
    if (mBundle) {
        QDomElement bundle = document.createElement(QStringLiteral("DataBundle"));
        mBundle->SaveInput(mInputIndex, bundle);
        element.appendChild(bundle);
    }
    const std::pair<const char*, ZDataSelectorGraphicsItem*> selectors[]
        = { { "MeasurementPicker", mMeasurementSelector }, { "RunPicker", mRunSelector } };
    for (const auto& [name, selector] : selectors) {
        if (!selector)
            continue;
        QDomElement child = document.createElement(QString::fromLatin1(name));
        selector->Save(child);
        element.appendChild(child);
    }
}

// Restores what Save wrote. Missing parts are skipped and keep their present values, so older or
// partial elements can be read. The input is loaded before the selectors, and the selectors get
// the bundle before their own saved state.
void VNDataDigits::Load(QDomElement& given)
{
    // The page hands over the element that it gave Save, which holds the display's own element.
    QDomElement element = given.firstChildElement(QStringLiteral("VNDataDigits"));
    // The caller may also pass the display's own element; it is then read directly.
    if (element.isNull())
        element = given;
    QDomElement statistics = element.firstChildElement(QStringLiteral("Statistics"));
    if (!statistics.isNull()) {
        // Starts from the present choice, so an attribute that is missing or unreadable as
        // "Enabled" changes nothing.
        ZListWithStateType choice = mStatisticsChoice;
        int index = 0;
        int enabled = 0;
        if (ReadInt(statistics, QStringLiteral("Enabled"), enabled))
            choice.mState = enabled != 0;
        if (statistics.hasAttribute(QStringLiteral("Index"))) {
            // Init gave the choice five names, so 0 to 4 pass. An index of 7, or text that is no
            // number, is logged and replaced by the default, while a missing attribute keeps the
            // present index.
            if (ReadInt(statistics, QStringLiteral("Index"), index) && index >= 0
                && index < choice.GetNames().size()) {
                choice.SetIndex(index);
            } else {
                qWarning().noquote() << QStringLiteral("VNDataDigits: statistic index %1 is not one of the "
                                                       "statistics; the mean is shown")
                                            .arg(statistics.attribute(QStringLiteral("Index")));
                choice.SetIndex(DigitsDefaultStatistic);
            }
        }
        SetStatistics(choice);
    }

    QDomElement color = element.firstChildElement(QStringLiteral("FontColor"));
    int r = 0, g = 0, b = 0, a = 0;
    // All four components must be readable; one bad value and the present colour stays.
    if (!color.isNull() && ReadInt(color, QStringLiteral("R"), r) && ReadInt(color, QStringLiteral("G"), g)
        && ReadInt(color, QStringLiteral("B"), b) && ReadInt(color, QStringLiteral("A"), a)) {
        const QColor loaded(r, g, b, a);
        // A component outside 0..255 gives no colour at all; the current one stays.
        if (loaded.isValid() && std::max({ r, g, b, a }) <= 255 && std::min({ r, g, b, a }) >= 0)
            SetDisplayFontColor(loaded);
    }

    QDomElement bundle = element.firstChildElement(QStringLiteral("DataBundle"));
    if (mBundle && !bundle.isNull())
        mBundle->LoadInput(mInputIndex, bundle);
    // The loaded input may have brought another number format, so the adapter's index is brought
    // in line with it.
    if (mNumberFormatAdapter)
        mNumberFormatAdapter->UpdateNumberStyleIndex();
    // Has to follow LoadInput, so that the selectors are handed the bundle with its restored
    // input.
    if (mMeasurementSelector)
        mMeasurementSelector->SetData(mInputIndex, mBundle);
    if (mRunSelector)
        mRunSelector->SetData(mInputIndex, mBundle);
    QDomElement measurement = element.firstChildElement(QStringLiteral("MeasurementPicker"));
    if (mMeasurementSelector && !measurement.isNull())
        mMeasurementSelector->Load(measurement);
    QDomElement run = element.firstChildElement(QStringLiteral("RunPicker"));
    if (mRunSelector && !run.isNull())
        mRunSelector->Load(run);
    // Asked for last, when the input is the restored one; asked earlier, it would concern the
    // input from before loading.
    if (mBundle)
        mBundle->RequestInputStatistics(mInputIndex);
    // Also brings the embedded warning up to date for the loaded source.
    RefreshValue();
}
