// ZDataSelector: the one popup menu, filled on each press for the part pressed, and the requests its
// choices become.
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorMenuEntries.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorMenuPlacement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "framework/core/ui/IUserAsker.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalMapper>

namespace {
constexpr int32_t SelectorCalibrationRunGroup = 1536;
constexpr int32_t SelectorRunDataSetFlags = 5;

void WarnMenus(int line, const char* message)
{
    qWarning().noquote() << QStringLiteral("ZDataSelectorMenus.cpp %1%2").arg(line).arg(message);
}
} // namespace

// Runs one press from start to end: fill the menu for the hot part, announce it, show it, then
// drop the hot part. The hot part must already be set when the press arrives, because it picks
// both the entries and the place of the menu.
void ZDataSelector::mousePressEvent(QMouseEvent* event)
{
    if (!mBundle) {
        // An ignored mouse event goes on to the parent widget, so a selector without a bundle lets
        // the press through.
        event->ignore();
        return;
    }
    if (event->button() != Qt::LeftButton || mHotPart == NoPart || mEditing) {
        event->ignore();
        return;
    }
    QAbstractButton::mousePressEvent(event);
    setDown(true);
    // DrawBevel takes its hover state from this attribute through initFrom, so the pressed part is
    // drawn as hovered.
    setAttribute(Qt::WA_UnderMouse, true);
    if (mMenu)
        FillMenuForHotPart();
    else
        WarnMenus(__LINE__, " - No menu is set on the data selector");
    // Sent after the filling and before the emptiness test, so a receiver can still add entries to
    // an empty menu or clear a filled one and thereby decide whether it opens. The menu argument
    // is null when none is set.
    emit AboutToShowMenu(this, mMenu);
    if (mMenu && !mMenu->actions().isEmpty()) {
        const QRectF anchor
            = DataSelectorMenuPlacement::PressAnchor(mHotPart, QRectF(GetUnitRect()), QRectF(GetTextRect()));
        const QPoint at = DataSelectorMenuPlacement::PressPoint(anchor, false).toPoint();
        // ShowMenu is the fallback for when the scene transformer reports that it did not run the
        // menu; it works out a global position of its own.
        if (!ZViewSceneTransformer::ExecContextMenu(this, mMenu, at))
            ShowMenu();
        setDown(false);
    }
    // Editing was off on entry, so it is on here only if something that ran during the press
    // started it; the hot part is then kept. The reset has to follow ShowMenu, which reads the hot
    // part to choose its anchor.
    if (!mEditing)
        mHotPart = NoPart;
    repaint();
    event->accept();
}

void ZDataSelector::PopulateMenu()
{
    if (!mMenu) {
        WarnMenus(__LINE__, " - No menu is set on the data selector");
        return;
    }
    FillMenuForHotPart();
}

// Old connections go before new ones are made. Measurement and run entries both arrive through
// mappedString, so without the disconnect a run chosen after an earlier measurement press would
// also reach SlotChangeMeasurement with a data set's ID. With no hot part the menu is left cleared
// and the mapper unconnected.
void ZDataSelector::FillMenuForHotPart()
{
    // One of the mapper's outputs leads to one slot at a time.
    mSignalMapper->disconnect();
    DataSelectorMenuEntries::ClearMappedMenu(mMenu, mSignalMapper);
    switch (mHotPart) {
    case DataSetPart:
        BuildRunMenu();
        break;
    case MeasurementPart:
        BuildMeasurementMenu();
        break;
    case UnitPart:
        BuildUnitMenu();
        break;
    default:
        break;
    }
}

// Places the menu against the unit rectangle when the unit is hot and against the text rectangle
// for the other parts, in global coordinates. If no screen is found, the placement gets an empty
// available area.
void ZDataSelector::ShowMenu()
{
    if (!mMenu)
        return;
    setDown(true);
    const QRect anchor = mHotPart == UnitPart ? GetUnitRect() : GetTextRect();
    const QRect global(mapToGlobal(anchor.topLeft()), anchor.size());
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect available = shown ? shown->availableGeometry() : QRect();
    const QPoint position = DataSelectorMenuPlacement::DefaultPosition(
        global, available, mMenu->sizeHint(), layoutDirection() == Qt::RightToLeft);
    IUserAsker::Instance().ExecMenu(mMenu, position);
}

void ZDataSelector::BuildMeasurementMenu()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &mSummaryDefinition, 0, 1, -1, -1, {});
    // Without a bundle a default token stands in, so the list is still built but no input's source
    // is passed as the current one.
    const ZDataToken current = mBundle ? mBundle->GetInputToken(mInputIndex) : ZDataToken();
    DataSelectorMenuEntries::AddSourceEntries(mMenu, mSignalMapper, summary, current.GetEUID(), mMultiLine);
    connect(mSignalMapper, &QSignalMapper::mappedString, this, &ZDataSelector::SlotChangeMeasurement);
}

void ZDataSelector::BuildRunMenu()
{
    if (!mBundle) {
        WarnMenus(__LINE__, " - Data Channel not set.");
        return;
    }
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(ResolvedSource());
    // Sources that are not measurements have no runs to offer; the menu stays empty, and
    // mousePressEvent then opens nothing unless a receiver of AboutToShowMenu adds entries.
    if (!measurement)
        return;
    ZData::IDataInfo* currentDataSet = mBundle->GetInputDataInfo(mInputIndex);
    const QUuid current = currentDataSet ? currentDataSet->GetID() : QUuid();
    QList<ZDataSet*> dataSets;
    measurement->GetDataSets(dataSets, SelectorRunDataSetFlags);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        if (!dataSet) {
            WarnMenus(__LINE__, " - Null found in data set list while building menu.");
            continue;
        }
        // Calibration runs are left out of the choices, even when one of them is the current data
        // set.
        if (dataSet->GetDataGroup() == SelectorCalibrationRunGroup)
            continue;
        // The ID travels as text because the mapper carries strings; SlotChangeDataSet turns it
        // back into a QUuid.
        QAction* action = DataSelectorMenuEntries::AddMapped(mMenu, mSignalMapper,
            DataSelectorMenuEntries::MenuText(dataSet->GetName()), dataSet->GetID().toString());
        const QIcon symbol = ZDataSymbolRenderer::IconOf(dataSet->GetSymbol());
        if (!symbol.isNull())
            action->setIcon(symbol);
        // Only the current run carries a check mark.
        const bool isCurrent = dataSet->GetID() == current;
        action->setCheckable(isCurrent);
        action->setChecked(isCurrent);
    }
    connect(mSignalMapper, &QSignalMapper::mappedString, this, &ZDataSelector::SlotChangeDataSet);
}

void ZDataSelector::BuildUnitMenu()
{
    const int32_t current = mBundle ? mBundle->GetInputUnitCode(mInputIndex) : int32_t(-1);
    if (!mBundle) {
        WarnMenus(__LINE__, " - Data Channel not set.");
        return;
    }
    ZData::IDataSource* source = InputSource();
    // An input with a custom unit code gets no unit list, and neither does one without a source.
    if (DataSelectorLabel::IsCustomUnitCode(current) || !source)
        return;
    QList<ZUnitChoice> units;
    source->SetUnitList(units);
    for (const ZUnitChoice& unit : qAsConst(units)) {
        // A name supplied with the choice wins; the catalog is asked only when that name is empty.
        const QString name
            = unit.mName.isEmpty() ? ZHWResourceInfo::Instance().GetUnitName(unit.mUnit) : unit.mName;
        DataSelectorMenuEntries::AddMapped(
            mMenu, mSignalMapper, DataSelectorMenuEntries::MenuText(name), unit.mUnit)
            ->setChecked(unit.mUnit == current);
    }
    // Unit entries are mapped by their integer code, and QSignalMapper reports integer mappings
    // through mappedInt, not through the mappedString used by the other two menus.
    connect(mSignalMapper, &QSignalMapper::mappedInt, this, &ZDataSelector::SlotDataUnitChanged);
}

// Changes nothing itself: it looks the chosen source up again by ID and emits a request with its
// token. A source that has gone since the menu was filled ends the choice silently.
void ZDataSelector::SlotChangeMeasurement(QString measurementID)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = mBundle && repository ? repository->GetDataSource(QUuid(measurementID)) : nullptr;
    if (!source || mInputIndex == -1)
        return;
    ZDataToken token = source->GetDataToken();
    emit UserRequestMeasurementChange(this, token);
}

void ZDataSelector::SlotChangeDataSet(QString datasetID)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = ResolvedSource();
    if (!source || !repository || mInputIndex == -1)
        return;
    // The token is asked for with the input's present unit code, so a change of run carries the
    // unit along.
    ZDataToken token = repository->GetDataSetTokenWithUnit(
        source->GetEUID(), QUuid(datasetID), mBundle->GetInputUnitCode(mInputIndex));
    emit UserRequestRunChange(this, token);
}

void ZDataSelector::SlotDataUnitChanged(int unitID)
{
    emit UserRequestUnitChange(this, ZData::UnitType::Enum(unitID));
}
