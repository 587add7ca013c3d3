/*
 * Gives a data selector its prompts, property descriptions, undoable edits and saved settings.
 * Typed names and units arrive in the Slot methods, which check them and push a command on the
 * shared undo stack instead of changing the data themselves. The part being edited (measurement,
 * parameter or run) decides which properties are shown and which settings are saved. Labels are
 * rebuilt when the input's Quick Calc adapter changes and fall back to a prompt when its source
 * goes. SubscribeEvents and UnsubscribeEvents work as a pair around the bundle's adapter event.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputAdapterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataUndoTargets.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataUndoRenameIDataInfo.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataGenericTypeUnitChange.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>
#include <QDomElement>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QUndoCommand>

#include <utility>

namespace {
constexpr int32_t ProductSensorSourceType = 1000;
constexpr int32_t ProductSnapshotSourceType = 202;

QString ProductSelectorText(int id)
{
    return ZResourceManager::GetString(id);
}

// The texts every selector shares, filled by the first one and again by the first one made after the
// program's language has changed (the program started anew in the same process): a German sheet shows
// German texts also where an English one was shown before.
void ProductFillSharedTexts()
{
    // These statics outlive a selector and are shared by all of them, so the language of the last
    // fill is remembered beside the texts.
    static bool filled = false;
    static QString filledIn;
    const QString language = ZLocaleSettings::GetLanguageAbbreviation();
    // After a fill in English, a first selector made in German sets this and all four texts are
    // replaced. In an unchanged language just the empty ones are filled, so a text already set
    // stays.
    const bool again = filled && language != filledIn;
    filled = true;
    filledIn = language;
    const std::pair<QString*, int> texts[] = { { &ZDataSelectorGraphicsItem::NoRunText, 10081 },
        { &ZDataSelectorGraphicsItem::NoDataText, 10087 },
        { &ZDataSelectorGraphicsItem::NoParameterText, 13378 },
        { &ZDataSelectorGraphicsItem::UnitBracketTemplate, 10153 } };
    for (const auto& text : texts) {
        if (again || text.first->isEmpty())
            *text.first = ProductSelectorText(text.second);
    }
}

QString ProductFlag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A decimal attribute; any value other than 0 means true.
bool ProductReadFlag(const QDomElement& element, const QString& name)
{
    // Missing or non-numeric text converts to 0, so "true" reads as false. The callers test
    // hasAttribute first, to tell a missing flag from one that is off.
    return element.attribute(name).toInt() != 0;
}

// The colour of one run's symbol, chosen in the property panel. It finds the run again by its token,
// so a run that has gone is left alone.
class ProductRunSymbolColorCommand : public QUndoCommand
{
public:
    // The old colour is read here, so the command must be made before the run is recoloured. It
    // holds a token and two numbers and no pointer to the run.
    ProductRunSymbolColorCommand(ZDataSet& run, uint32_t color)
        : QUndoCommand(ProductSelectorText(10603))
        , mRun(run.GetToken())
        , mOldColor(run.GetSymbol().GetColor())
        , mNewColor(color)
    {
    }
    void redo() override { Apply(mNewColor); }
    void undo() override { Apply(mOldColor); }

private:
    void Apply(uint32_t color)
    {
        ZDataSet* run = DataUndoTargets::FindDataSet(mRun);
        if (!run)
            return;
        // A local copy of the symbol is changed and handed back whole, so the colour is the one
        // thing that differs.
        ZDataSymbol symbol = run->GetSymbol();
        symbol.SetColor(color);
        run->SetSymbol(symbol);
    }

    ZDataToken mRun;
    uint32_t mOldColor;
    uint32_t mNewColor;
};
} // namespace

VNDataSelector::VNDataSelector(QGraphicsItem* parent, int summaryFlags)
    : ZDataSelectorGraphicsItem(parent, summaryFlags)
{
    setObjectName(QStringLiteral("VNDataSelector"));
    // ShowPrompt takes its texts from these shared strings, so they are filled before the selector
    // can need them.
    ProductFillSharedTexts();
    connect(this, &ZDataSelectorGraphicsItem::AboutToShowMenu, this, &VNDataSelector::AddExtraMenuOptions);
    SetCustomName(ProductSelectorText(10080));
    SetWarningIcon(ZImageIcon::Load(QStringLiteral("general_Warning.ico")));
    if (QMenu* secondary = GetAddMeasurementHostMenu())
        secondary->setTitle(ProductSelectorText(12256));
}

VNDataSelector::~VNDataSelector()
{
    // A selector destroyed while still subscribed would leave the bundle a handler that points at
    // freed memory. The bundle is not owned and must still exist here.
    if (mAdapterSubscribed && mAdapterBundle)
        mAdapterBundle->InputAdapterChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNDataSelector::OnInputAdapterChanged));
}

bool VNDataSelector::IsSensorTypeInput() const
{
    ZData::IDataBundle* bundle = GetDataBundle();
    ZData::IDataSource* source = InputSource();
    if (!bundle || !source)
        return false;
    // A snapshot source counts when the bundle has data info for this input: type 202 without it
    // gives false, type 1000 gives true either way.
    const int32_t type = source->GetSourceType();
    return type == ProductSensorSourceType
        || (type == ProductSnapshotSourceType && bundle->GetInputDataInfo(GetInputIndex()) != nullptr);
}

QColor VNDataSelector::GetRunColor() const
{
    ZData::IDataBundle* bundle = GetDataBundle();
    // Without a run of a sensor-type input the result is an invalid QColor. fromRgba keeps the
    // alpha part, which the plain QRgb constructor of QColor would drop.
    ZData::IDataInfo* info
        = bundle && IsSensorTypeInput() ? bundle->GetInputDataInfo(GetInputIndex()) : nullptr;
    return info ? QColor::fromRgba(info->GetSymbol().GetColor()) : QColor();
}

void VNDataSelector::SetRunColor(const QColor& color)
{
    ZData::IDataBundle* bundle = GetDataBundle();
    auto* run = bundle && IsSensorTypeInput()
        ? dynamic_cast<ZDataSet*>(bundle->GetInputDataInfo(GetInputIndex()))
        : nullptr;
    // An unchanged colour, alpha included, pushes nothing, so the undo stack gets no step without
    // effect.
    if (!run || !color.isValid() || run->GetSymbol().GetColor() == color.rgba())
        return;
    ZUndoStack::Instance()->Push(new ProductRunSymbolColorCommand(*run, color.rgba()));
}

// Describes one property as XML for the property panel. Visibility follows the mode: symbol and
// units belong to measurement and parameter editing, run name, symbol and colour to run editing. A
// name that matches no branch still returns XML, with just the default facing.
QString VNDataSelector::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetFacing(5);
    const bool measurementFlag = IsMeasurementMode() || IsFreeMode();
    const bool runFlag = IsDataSetMode();
    ZData::IDataSource* source = InputSource();
    // An input without a source is described with the same texts as one that takes part in
    // collection.
    const bool tracksRuns = !source || source->TakesPartInCollection();
    // A tip or help id of 0 leaves that text unset: RunColor passes 10603, 0, 0 and gets a display
    // name alone.
    auto texts = [&data](int display, int tip, int whatsThis) {
        data.SetDisplayName(ProductSelectorText(display));
        if (tip)
            data.SetToolTip(ProductSelectorText(tip));
        if (whatsThis)
            data.SetWhatsThis(ProductSelectorText(whatsThis));
    };
    if (propertyName == QLatin1String("ShowMeasurementSymbol")) {
        texts(10705, 10706, 10707);
        data.SetVisible(measurementFlag);
    } else if (propertyName == QLatin1String("ShowUnits")) {
        texts(10708, 10709, 10710);
        data.SetVisible(measurementFlag);
    } else if (propertyName == QLatin1String("ShowRunName")) {
        if (tracksRuns)
            texts(10711, 10712, 10713);
        else
            texts(12747, 12747, 12749);
        data.SetVisible(runFlag);
    } else if (propertyName == QLatin1String("ShowRunSymbol")) {
        if (tracksRuns)
            texts(10714, 10715, 10716);
        else
            texts(12748, 12748, 12750);
        data.SetVisible(runFlag);
    } else if (propertyName == QLatin1String("RunColor")) {
        texts(10603, 0, 0);
        data.SetVisible(runFlag);
        // Outside sensor-type input the colour stays listed but disabled, in line with
        // SetRunColor, which does nothing there.
        data.SetEnabled(IsSensorTypeInput());
    } else if (propertyName == QLatin1String("ShowProperties")) {
        texts(10857, 10857, 10858);
        data.SetMenuSeparatorBefore(true);
        data.SetFacing(4);
        data.SetIcon(QStringLiteral("general_Options.ico"));
    }
    return data.ToXml();
}

void VNDataSelector::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace) {
        // An ignored event is offered by the scene to the next item under the pointer, so the
        // selector does not swallow the click.
        event->ignore();
        return;
    }
    workspace->ShowPropertyContextMenu({ this });
    event->accept();
}

void VNDataSelector::SlotDataSetNameChanged(ZDataSelectorGraphicsItem* selector, QString& newName)
{
    ZData::IDataBundle* bundle = GetDataBundle();
    ZData::IDataInfo* info = bundle ? bundle->GetInputDataInfo(GetInputIndex()) : nullptr;
    // With no data info at this input there is nothing to rename here, and the base class deals
    // with the text.
    if (!info) {
        ZDataSelectorGraphicsItem::SlotDataSetNameChanged(selector, newName);
        return;
    }
    // Confirming an unchanged name must not add an undo step.
    if (info->GetName() == newName)
        return;
    // Every run rename is one undo step, whatever the input, so that the experiment shows it as changed.
    ZUndoStack::Instance()->Push(new VNDataUndoRenameIDataInfo(ProductSelectorText(10085), newName, info));
}

// Takes a typed measurement name through three gates before it becomes an undo step. Without a
// bundle, source or text the base handles it; an unchanged short or long name ends quietly; a
// short or long name that another measurement uses is refused with a message. Other naming
// conventions skip the last two checks.
void VNDataSelector::SlotDataMeasurementNameChanged(
    ZDataSelectorGraphicsItem* selector, QString& newName, ZData::NamingConventionID::Enum naming)
{
    ZData::IDataSource* source = InputSource();
    if (!GetDataBundle() || !source || newName.isEmpty()) {
        ZDataSelectorGraphicsItem::SlotDataMeasurementNameChanged(selector, newName, naming);
        return;
    }
    if ((naming == ZData::NamingConventionID::ShortName && newName == source->GetShortName())
        || (naming == ZData::NamingConventionID::LongName && newName == source->GetLongName()))
        return;
    if (naming == ZData::NamingConventionID::ShortName || naming == ZData::NamingConventionID::LongName) {
        ZDataRepository* repository = ZDataRepository::Instance();
        // The source's own id is passed along, so that the measurement's present name is not
        // counted as a clash with itself.
        if (repository && repository->IsNameInUseByOther(newName, naming, source->GetEUID())) {
            ZAskRequest request;
            request.mId = QStringLiteral("MeasurementNameInUse");
            request.mKind = ZAskKind::Information;
            request.mTitle = ProductSelectorText(11035);
            request.mText
                = ProductSelectorText(naming == ZData::NamingConventionID::ShortName ? 11038 : 11037);
            request.mButtons = ZAskButton::Ok;
            IUserAsker::Instance().Ask(request);
            // newName is a reference: the caller gets the current label text back in place of the
            // refused name, and the visible label is set to the same text.
            newName = FormatLabel(source, AreUnitsVisible(), false);
            Relabel(newName);
            return;
        }
    }
    ZUndoStack::Instance()->Push(new ZDataUndoRenameIDataMeasurement(
        ProductSelectorText(10084), newName, dynamic_cast<ZData::IDataMeasurement*>(source), naming));
}

// Turns a typed unit into an undoable unit change; outside unit editing or without a bundle the
// text is dropped.
void VNDataSelector::SlotDataMeasurementUnitNameChanged(ZDataSelectorGraphicsItem*, QString& newUnit)
{
    if (!GetDataBundle() || !IsUnitEditMode())
        return;
    ZData::IDataSource* source = InputSource();
    if (!source) {
        qWarning().noquote() << QStringLiteral("VNDataSelector.cpp(%1) - Failed to find data source from the "
                                               "data bundle.")
                                    .arg(__LINE__);
        return;
    }
    // Typed text: plain, one line, bounded; it only ever becomes a unit name.
    const QString unit = newUnit.simplified().left(MaxTypedNameLength);
    // This runs before the early return below, so retyping the present unit shows hidden units
    // again and clearing the text hides them, both without a unit change.
    SetShowUnits(!unit.isEmpty());
    if (unit.isEmpty() || unit == source->GetUnitName())
        return;
    const QMap<QString, QPair<int, int>>& known = ZHWResourceInfo::Instance().GetUnitNameMap();
    const auto found = known.constFind(unit);
    // The map's pair holds the unit first and the generic type second, the reverse of the
    // constructor's order: an entry (7, 3) is passed as type 3, unit 7. A name not in the map
    // keeps the source's generic type and becomes a custom unit with the typed text.
    auto* command = found != known.constEnd()
        ? new ZDataGenericTypeUnitChange(source, found->second, found->first, QString())
        : new ZDataGenericTypeUnitChange(
            source, source->GetGenericType(), ZDataGenericTypeUnitChange::CustomUnit, unit);
    command->setText(ProductSelectorText(10083));
    ZUndoStack::Instance()->Push(command);
}

void VNDataSelector::SubscribeEvents()
{
    ZDataSelectorGraphicsItem::SubscribeEvents();
    ZData::IDataBundle* bundle = GetDataBundle();
    // A selector that edits a run does not subscribe, even when it edits a parameter as well.
    if (!bundle || !(IsMeasurementMode() || IsFreeMode()) || IsDataSetMode())
        return;
    bundle->InputAdapterChanged.AddHandler(ZTwoArgDelegate(this, &VNDataSelector::OnInputAdapterChanged));
    mAdapterSubscribed = true;
    // The bundle is remembered because GetDataBundle may return another one by the time the
    // handler is removed.
    mAdapterBundle = bundle;
}

void VNDataSelector::UnsubscribeEvents()
{
    ZDataSelectorGraphicsItem::UnsubscribeEvents();
    if (mAdapterSubscribed && mAdapterBundle)
        mAdapterBundle->InputAdapterChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNDataSelector::OnInputAdapterChanged));
    // Clearing both fields keeps the destructor from removing the handler a second time.
    mAdapterSubscribed = false;
    mAdapterBundle = nullptr;
}

void VNDataSelector::OnInputAdapterChanged(ZData::IDataBundle&, ZData::ZInputAdapterChangedEventArgs& args)
{
    // The event reports every input and adapter of the bundle; just a Quick Calc change on this
    // selector's own input concerns its label.
    if (args.mInput != GetInputIndex() || args.mRank != QuickCalcAdapterType)
        return;
    if (ZData::IDataSource* source = InputSource())
        Relabel(FormatLabel(source, AreUnitsVisible(), false));
}

void VNDataSelector::OnInputDataSourceChanged(
    ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args)
{
    ZDataSelectorGraphicsItem::OnInputDataSourceChanged(bundle, args);
    // This comes after the base has handled the change, so that the prompt is the text left on the
    // label.
    if (args.mInput == GetInputIndex() && !args.mNewSource)
        ShowPrompt();
}

// Relabels an input without data. A selector that edits just the run matches neither branch and
// keeps its label.
void VNDataSelector::ShowPrompt()
{
    if (IsMeasurementMode())
        Relabel(NoDataText);
    else if (IsFreeMode())
        Relabel(NoParameterText);
}

void VNDataSelector::SaveState(QDomElement& element)
{
    if (!(IsMeasurementMode() || IsFreeMode()))
        return;
    element.setAttribute(QStringLiteral("NamingConvention"), QString::number(GetShowName()));
    element.setAttribute(QStringLiteral("ShowMeasurementSymbol"), ProductFlag(GetShowMeasurementSymbol()));
    element.setAttribute(QStringLiteral("ShowUnits"), ProductFlag(AreUnitsVisible()));
    element.setAttribute(QStringLiteral("CustomName"), GetCustomName());
}

// Puts back what SaveState wrote. An attribute that is missing leaves the present value alone, so
// settings saved without it still load.
void VNDataSelector::RestoreState(QDomElement& element)
{
    if (!(IsMeasurementMode() || IsFreeMode()))
        return;
    if (element.hasAttribute(QStringLiteral("ShowMeasurementSymbol")))
        SetShowMeasurementSymbol(ProductReadFlag(element, QStringLiteral("ShowMeasurementSymbol")));
    if (element.hasAttribute(QStringLiteral("ShowUnits")))
        SetShowUnits(ProductReadFlag(element, QStringLiteral("ShowUnits")));
    if (element.hasAttribute(QStringLiteral("CustomName")))
        SetCustomName(element.attribute(QStringLiteral("CustomName")));
    // Without a naming convention the method ends here and the label is left as it is, prompt
    // included.
    if (!element.hasAttribute(QStringLiteral("NamingConvention")))
        return;
    SetShowName(element.attribute(QStringLiteral("NamingConvention")).toInt());
    // The prompt is for an input that has no source; a label that already names data must not be
    // overwritten.
    ZData::IDataBundle* bundle = GetDataBundle();
    if (!bundle || !bundle->HasInputDataSource(GetInputIndex()))
        ShowPrompt();
}

// Adds the run settings to those of SaveState. When just the run is edited, SaveState writes
// nothing and the two run flags are the whole result.
void VNDataSelector::Save(QDomElement& element)
{
    SaveState(element);
    if (!IsDataSetMode())
        return;
    element.setAttribute(QStringLiteral("ShowRunName"), ProductFlag(GetShowRunName()));
    element.setAttribute(QStringLiteral("ShowRunSymbol"), ProductFlag(GetShowRunSymbol()));
}

void VNDataSelector::Load(QDomElement& element)
{
    RestoreState(element);
    if (!IsDataSetMode())
        return;
    if (element.hasAttribute(QStringLiteral("ShowRunName")))
        SetShowRunName(ProductReadFlag(element, QStringLiteral("ShowRunName")));
    if (element.hasAttribute(QStringLiteral("ShowRunSymbol")))
        SetShowRunSymbol(ProductReadFlag(element, QStringLiteral("ShowRunSymbol")));
}
