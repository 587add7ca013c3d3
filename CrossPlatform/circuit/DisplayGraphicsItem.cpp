#include "CrossPlatform/circuit/DisplayGraphicsItem.h"

#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"
#include "CrossPlatform/circuit/CircuitComponentLabelItem.h"
#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/DisplayOverlayText.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/ICircuitDisplay.h"
#include "CrossPlatform/circuit/UndoChangeDisplayForDisplayGraphicsItemComponent.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummaryDefinition.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IConnectedSensors.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QCursor>
#include <QDebug>
#include <QDomElement>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSignalMapper>
#include <QWidgetAction>

#include <cmath>

namespace {

const QString DisplayTypeKey = QStringLiteral("CircuitDisplayType");
const QString DisplayItemKey = QStringLiteral("CircuitDisplayItem");
const QString IdKey = QStringLiteral("ID");
constexpr int SourceEntryKind = 11;
constexpr int HeaderIconSize = 16;

bool IsGroupKind(int kind)
{
    return kind >= 2 && kind <= 5;
}

bool IsKnownType(int type)
{
    return type >= DisplayGraphicsItem::Symbol && type <= DisplayGraphicsItem::Digits;
}

ZDataToken GraphToken(const VNLineGraph* graph)
{
    if (!graph || graph->GetPlotAreas().isEmpty())
        return ZDataToken();
    QVector<ZLinearAxis*> axes;
    graph->GetPlotAreas().first()->GetDependentAxes(axes);
    ZLinearAxis* axis = axes.isEmpty() ? nullptr : axes.first();
    ZData::IDataBundle* bundle = axis ? axis->GetBundle() : nullptr;
    return bundle ? bundle->GetInputToken(axis->GetBundleInput()) : ZDataToken();
}

// The catalog icon of the sensor a summary group stands for; empty when it has none.
QString GroupIconPath(const ZDataSummary& group)
{
    Korvel::ISensor* sensor = group.GetSensor();
    ZData::IConnectedSensors* connected = ZData::IConnectedSensors::Current();
    if (!sensor || !connected)
        return QString();
    for (const ZData::IConnectedSensors::Sensor& each : connected->GetSensors()) {
        if (each.mSensor == sensor && each.mCatalogId != 0)
            return ZHWResourceInfo::Instance().GetIconPath(each.mCatalogId);
    }
    return QString();
}

QWidget* NewGroupHeader(const QString& name, const QString& iconPath)
{
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("MenuDataCategory"));
    auto* layout = new QHBoxLayout(frame);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel;
    icon->setFixedSize(HeaderIconSize, HeaderIconSize);
    if (!iconPath.isEmpty())
        icon->setPixmap(QIcon(iconPath).pixmap(HeaderIconSize, HeaderIconSize));
    layout->addWidget(icon);
    auto* label = new QLabel;
    // Names come from sensors and users: never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(label);
    return frame;
}

} // namespace

DisplayGraphicsItem::DisplayGraphicsItem(
    int unit, double value, const QString& symbolPath, QGraphicsItem* parent)
    : EditableComponentGraphicsItem(unit, value, symbolPath, parent)
    , mSignalMapper(new QSignalMapper(this))
    , mOverlayTimer(ZTimer::SingleShot)
{
    mPlaybackTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &DisplayGraphicsItem::OnPlaybackTimer));
    mOverlayTimer.SetInterval(OverlayMs);
    mOverlayTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &DisplayGraphicsItem::OnOverlayTimer));
    // Once, here: a connection per menu opening would run the slot once per opening.
    connect(mSignalMapper, &QSignalMapper::mappedString, this, &DisplayGraphicsItem::SlotChangeMeasurement);
}

DisplayGraphicsItem::~DisplayGraphicsItem()
{
    mPlaybackTimer.Stop();
    mOverlayTimer.Stop();
    mPlaybackTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &DisplayGraphicsItem::OnPlaybackTimer));
    mOverlayTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &DisplayGraphicsItem::OnOverlayTimer));
    // The embedded displays go while the item is whole: a display that reports its measurement as it
    // goes would otherwise reach an item already half destroyed.
    for (QGraphicsWidget* embedded :
        { static_cast<QGraphicsWidget*>(mGraph), static_cast<QGraphicsWidget*>(mDigits) }) {
        if (embedded) {
            disconnect(embedded, nullptr, this, nullptr);
            delete embedded;
        }
    }
    mGraph = nullptr;
    mDigits = nullptr;
    delete mSignalMapper;
    mSignalMapper = nullptr;
    delete mOverlayText;
    mOverlayText = nullptr;
    delete mMenu;
    mMenu = nullptr;
}

void DisplayGraphicsItem::OnPlaybackTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    slottimeout();
}

void DisplayGraphicsItem::OnOverlayTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    SlotFadeOutSimulationString();
}

void DisplayGraphicsItem::Setup()
{
    const QRectF box = boundingRect();
    mTerminals = { QPointF(0, box.height() / 2), QPointF(box.width(), box.height() / 2) };
    if (!mSymbol)
        mSymbol = new ComponentImageSymbol(this);
    if (!mOverlayText)
        mOverlayText = new DisplayOverlayText(ZResourceManager::GetString(13583), this);
    ShowSimulationString();
    CreateEmbeddedDisplays();
    CreateLabel();
    connect(this, &CircuitGraphicsItem::NotifyRotateComponent, this,
        &CircuitGraphicsItem::SlotRotateComponentTriggered, Qt::UniqueConnection);
    connect(this, &DisplayGraphicsItem::NotifySwitchToGraph, this,
        &DisplayGraphicsItem::SlotGraphDisplayTriggered, Qt::UniqueConnection);
    connect(this, &DisplayGraphicsItem::NotifySwitchToDigits, this,
        &DisplayGraphicsItem::SlotDigitsDisplayTriggered, Qt::UniqueConnection);
    connect(this, &DisplayGraphicsItem::NotifySwitchToSymbol, this,
        &DisplayGraphicsItem::SlotSymbolDisplayTriggered, Qt::UniqueConnection);
    connect(this, &DisplayGraphicsItem::NotifySelectMeasurement, this,
        &DisplayGraphicsItem::SlotMeasurementPickerButtonTriggered, Qt::UniqueConnection);
    ShowFloatingButtons(false);
}

void DisplayGraphicsItem::CreateEmbeddedDisplays()
{
    const QRectF box = boundingRect();
    if (!mGraph) {
        mGraph = new VNLineGraph(nullptr);
        mGraph->setParentItem(this);
        mGraph->setGeometry(box);
        mGraph->setTransformOriginPoint(box.center());
        mGraph->hide();
        connect(mGraph, &VNLineGraph::NotifyDisplayMeasurementChanged, this,
            &DisplayGraphicsItem::SlotDisplayMeasurementChanged, Qt::UniqueConnection);
        if (ICircuitDisplay* display = mDiagram ? mDiagram->GetCircuitDisplay() : nullptr)
            mGraph->SetPageId(display->GetPageId());
    }
    if (!mDigits) {
        mDigits = new VNDataDigits(nullptr);
        mDigits->setParentItem(this);
        mDigits->setGeometry(box);
        mDigits->setTransformOriginPoint(box.center());
        mDigits->hide();
        connect(mDigits, &VNDataDigits::NotifyDisplayMeasurementChanged, this,
            &DisplayGraphicsItem::SlotDisplayMeasurementChanged, Qt::UniqueConnection);
    }
}

void DisplayGraphicsItem::SetPageId(const QUuid& pageId)
{
    if (mGraph)
        mGraph->SetPageId(pageId);
}

QString DisplayGraphicsItem::CarriedMeasurement(int oldType) const
{
    QUuid id;
    if (oldType == Graph && mGraph)
        id = GraphToken(mGraph).GetEUID();
    else if (oldType == Digits && mDigits)
        id = mDigits->GetDataToken().GetEUID();
    if (!id.isNull())
        return id.toString();
    return mMeasurementId;
}

void DisplayGraphicsItem::ShowEmbedded(QGraphicsWidget* shown, QGraphicsWidget* hidden)
{
    shown->show();
    shown->setFlag(QGraphicsItem::ItemStacksBehindParent, true);
    HideLabel();
    if (mOverlayText && mOverlayText->GetLabel())
        mOverlayText->GetLabel()->hide();
    if (hidden)
        hidden->hide();
    if (mSymbol) {
        mSymbol->HideImages();
        mSymbol->hide();
    }
}

void DisplayGraphicsItem::ChangeDisplay(int oldType, int newType)
{
    mDisplayType = newType;
    const QString carried = CarriedMeasurement(oldType);
    switch (newType) {
    case Symbol:
        if (mSymbol) {
            mSymbol->UpdateOrientation();
            mSymbol->show();
        }
        ShowLabel();
        if (mDigits)
            mDigits->hide();
        if (mGraph)
            mGraph->hide();
        if (!carried.isEmpty())
            mMeasurementId = carried;
        HideFloatingButtons();
        ShowSimulationString();
        // The embedded display no longer shows: the diagram lets go of its measurement.
        SlotDisplayMeasurementChanged();
        break;
    case Graph:
        CreateEmbeddedDisplays();
        ShowEmbedded(mGraph, mDigits);
        mGraph->SetSimplifiedMode(true);
        if (!carried.isEmpty() && carried != GraphToken(mGraph).GetEUID().toString())
            mGraph->SetDataSource(carried);
        HideFloatingButtons();
        SlotDisplayMeasurementChanged();
        break;
    case Digits:
        CreateEmbeddedDisplays();
        ShowEmbedded(mDigits, mGraph);
        mDigits->SetEmbedded(true);
        if (!carried.isEmpty() && carried != mDigits->GetDataToken().GetEUID().toString())
            mDigits->SetDataSource(carried);
        HideFloatingButtons();
        SlotDisplayMeasurementChanged();
        break;
    default:
        break;
    }
    update();
}

void DisplayGraphicsItem::ShowSimulationString()
{
    if (!mOverlayText || !mOverlayText->GetLabel())
        return;
    mOverlayText->GetLabel()->show();
    mOverlayTimer.Stop();
    mOverlayTimer.Start();
}

void DisplayGraphicsItem::SlotFadeOutSimulationString()
{
    if (mOverlayText && mOverlayText->GetLabel())
        mOverlayText->GetLabel()->hide();
}

void DisplayGraphicsItem::PushDisplayChange(int newType, int text)
{
    HideFloatingButtons();
    const int present = mDisplayType;
    ZUndoStack* stack = ZUndoStack::Instance();
    if (!stack) {
        ChangeDisplay(present, newType);
        return;
    }
    stack->BeginMacro(ZResourceManager::GetString(text));
    stack->Push(new UndoChangeDisplayForDisplayGraphicsItemComponent(this, present, newType));
    stack->EndMacro();
}

void DisplayGraphicsItem::SlotGraphDisplayTriggered()
{
    PushDisplayChange(Graph, 13441);
}

void DisplayGraphicsItem::SlotDigitsDisplayTriggered()
{
    PushDisplayChange(Digits, 13442);
}

void DisplayGraphicsItem::SlotSymbolDisplayTriggered()
{
    PushDisplayChange(Symbol, 13443);
}

void DisplayGraphicsItem::SlotGraphSimplifiedModeTriggered()
{
    if (mDisplayType == Graph && mGraph) {
        const bool on = !mGraph->GetSimplifiedMode();
        mGraph->SetSimplifiedMode(on);
        mGraph->setFlag(QGraphicsItem::ItemStacksBehindParent, on);
    } else if (mDisplayType == Digits && mDigits) {
        const bool on = !mDigits->IsEmbedded();
        mDigits->SetEmbedded(on);
        mDigits->setFlag(QGraphicsItem::ItemStacksBehindParent, on);
    }
}

void DisplayGraphicsItem::SlotChangeMeasurement(const QString& measurementID)
{
    HideFloatingButtons();
    switch (mDisplayType) {
    case Graph:
        if (mGraph)
            mGraph->SetDataSource(measurementID);
        break;
    case Digits:
        if (mDigits)
            mDigits->SetDataSource(measurementID);
        break;
    case Symbol:
        ChangeDisplay(Symbol, Digits);
        if (mDigits)
            mDigits->SetDataSource(measurementID);
        break;
    default:
        break;
    }
}

ZDataToken DisplayGraphicsItem::GetShownToken() const
{
    if (mDisplayType == Graph)
        return GraphToken(mGraph);
    if (mDisplayType == Digits && mDigits)
        return mDigits->GetDataToken();
    return ZDataToken();
}

void DisplayGraphicsItem::SlotDisplayMeasurementChanged()
{
    if (!mDiagram)
        return;
    const ZDataToken token = GetShownToken();
    if (token.GetEUID().isNull())
        mDiagram->RemoveMeterPath(this);
    else
        mDiagram->AddMeterPath(token, this);
}

void DisplayGraphicsItem::ShowMeasurementMenu()
{
    if (mMenu) {
        mMenu->clear();
    } else {
        mMenu = new QMenu;
        mMenu->setObjectName(QStringLiteral("DisplayGraphicsItemMenu"));
    }
    ZDataSummaryDefinition definition;
    ZDataRepository::BuildDefaultSummaryDefinition(&definition);
    ZDataSummary summary;
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->ConstructDataSummaryGroup(&summary, &definition, 0, 1, mQuantity, mMeterUnit, {});
    const QIcon warning(ZResourceManager::GetImagePath(QStringLiteral("general_Warning.ico")));
    const ZDataToken shown = GetShownToken();
    ZDataRepository* repository = ZDataRepository::Instance();
    for (int i = 0; i < summary.GetCount(); ++i) {
        const ZDataSummary* entry = summary.GetEntry(i);
        if (!entry)
            continue;
        const bool group = IsGroupKind(entry->GetKind());
        if (group && entry->GetCount() > 0) {
            auto* header = new QWidgetAction(mMenu);
            header->setDefaultWidget(NewGroupHeader(entry->GetDisplayText(), GroupIconPath(*entry)));
            mMenu->addAction(header);
        }
        for (int j = 0; j < entry->GetCount(); ++j) {
            const ZDataSummary* child = entry->GetEntry(j);
            ZData::IDataSource* source
                = child && child->GetKind() == SourceEntryKind ? child->GetDataSource() : nullptr;
            if (!source)
                continue;
            QAction* action = AddMeasurementAction(source, mMenu, child->GetDisplayText(), true);
            if (!action)
                continue;
            action->setProperty("IsMeasurement", true);
            auto* sensor = dynamic_cast<ZData::ISensorMeasurement*>(source);
            if (group && sensor && !sensor->IsAvailableForCollection())
                action->setIcon(warning);
            ZDataToken token;
            token.SetEUID(source->GetEUID());
            action->setCheckable(true);
            action->setChecked(
                !shown.GetEUID().isNull() && repository && repository->TokensMatch(token, shown, 16));
            connect(action, &QAction::triggered, mSignalMapper, qOverload<>(&QSignalMapper::map));
            mSignalMapper->setMapping(action, source->GetEUID().toString());
        }
    }
    IUserAsker::Instance().ExecMenu(mMenu, QCursor::pos());
}

QAction* DisplayGraphicsItem::AddMeasurementAction(
    ZData::IDataSource* source, QMenu* menu, const QString& name, bool storeName)
{
    return ::AddMeasurementAction(source, menu, name, storeName);
}

void DisplayGraphicsItem::StartPlayback(bool hasSeries)
{
    mPlaybackTimer.Stop();
    if (!hasSeries || !mDiagram || mDiagram->GetConnectorsOf(this).size() != 2)
        return;
    mPlaybackTimer.SetInterval(std::max(1, mDiagram->GetAnimationInterval()));
    mPlaybackTimer.Start();
}

void DisplayGraphicsItem::StepThrough(const QVector<double>& series, double& lastValue, bool magnitude)
{
    if (mPlaybackIndex >= 0 && mPlaybackIndex < series.size()) {
        lastValue = series.at(mPlaybackIndex++);
        SetComponentValue(magnitude ? std::abs(lastValue) : lastValue, mMeterUnit);
    } else {
        mPlaybackTimer.Stop();
    }
}

void DisplayGraphicsItem::SetComponentValue(double value, int unit)
{
    mDisplayValue = value;
    mUnit = unit;
    mValue = ConvertUnits(value, unit, mBaseUnit);
    if (!mLabel)
        return;
    const QString number = ZNumberFormatter::FormatDouble(value, true, 3, false, true);
    mLabel->SetLabelText(
        ZResourceManager::GetString(10126).arg(number, ZHWResourceInfo::Instance().GetUnitName(unit)));
    mLabel->PlaceLabel(rotation());
}

void DisplayGraphicsItem::ShowValueAfterSimulation()
{
    if (mDisplayType == Symbol && mDiagram && !mDiagram->IsAnimationStopped())
        ShowLabel();
}

void DisplayGraphicsItem::ClearSimulatedValues()
{
    mAmmeterValue = 0;
    mVoltmeterValue = 0;
}

void DisplayGraphicsItem::ResetSimulationState()
{
    if (!mDiagram)
        return;
    mPlaybackTimer.Stop();
    if (mDiagram->IsAnimationStopped())
        HideLabel();
    else
        ClearSimulatedValues();
}

void DisplayGraphicsItem::AddToDiagram()
{
    CircuitGraphicsItem::AddToDiagram();
    SlotDisplayMeasurementChanged();
    if (mDisplayType == Symbol)
        ShowLabel();
}

void DisplayGraphicsItem::RemoveFromDiagram()
{
    hide();
    CircuitGraphicsItem::RemoveFromDiagram();
    HideLabel();
    if (mDiagram)
        mDiagram->RemoveMeterPath(this);
}

void DisplayGraphicsItem::Save(QDomElement& element)
{
    EditableComponentGraphicsItem::Save(element);
    XmlWriteIntAttribute(element, DisplayTypeKey, mDisplayType);
    if (!IsKnownType(mDisplayType))
        return;
    QDomElement item = element.ownerDocument().createElement(DisplayItemKey);
    if (mDisplayType == Graph && mGraph) {
        mGraph->Save(item);
        element.appendChild(item);
    } else if (mDisplayType == Digits && mDigits) {
        mDigits->Save(item);
        element.appendChild(item);
    } else if (mDisplayType == Symbol && mSymbol) {
        item.setAttribute(IdKey, mMeasurementId);
        element.appendChild(item);
    }
}

void DisplayGraphicsItem::Load(const QDomElement& element)
{
    EditableComponentGraphicsItem::Load(element);
    int type = Symbol;
    if (!XmlReadIntAttribute(element, DisplayTypeKey, type))
        return;
    QDomElement item = element.firstChildElement(DisplayItemKey);
    if (!IsKnownType(type)) {
        qWarning().noquote() << "DisplayGraphicsItem::Load: display type" << type
                             << "unknown; loaded as a symbol";
        type = Symbol;
    }
    if (type == Symbol) {
        if (mSymbol)
            mMeasurementId = item.attribute(IdKey);
        if (mDisplayType != Symbol)
            ChangeDisplay(mDisplayType, Symbol);
        return;
    }
    ChangeDisplay(Symbol, type);
    if (type == Graph && mGraph) {
        QDomElement saved = item.firstChildElement(QStringLiteral("VNLineGraph"));
        if (!saved.isNull())
            mGraph->Load(saved);
    } else if (type == Digits && mDigits) {
        QDomElement saved = item;
        mDigits->Load(saved);
    }
    // A measurement that is not there, or of another quantity, leaves nothing to show.
    const ZDataToken token = GetShownToken();
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = repository && !token.GetEUID().isNull() ? repository->FindDataSource(token.GetEUID()) : nullptr;
    if (!source || (mQuantity >= 0 && source->GetGenericType() != mQuantity)) {
        qWarning().noquote() << "DisplayGraphicsItem::Load: measurement" << token.GetEUID().toString()
                             << (source ? "is of another quantity" : "does not exist")
                             << "; loaded as a symbol";
        ChangeDisplay(type, Symbol);
        mMeasurementId.clear();
    }
}

QPointF DisplayGraphicsItem::GetFloatingButtonPosition(int index) const
{
    // A meter keeps its row on the reading's side, above the reading.
    QPointF at = CircuitGraphicsItem::GetFloatingButtonPosition(index);
    const QGraphicsItem* label = GetLabelItem();
    if (!label || !label->isVisible() || !mDiagram)
        return at;
    // The whole row is moved, so that it stays one row: the base puts button k at k button sizes
    // from the first, at most five buttons.
    const double size = ZToolFloatingButtonItem::ButtonSize;
    const bool horizontal = IsHorizontal();
    const QPointF first
        = horizontal ? at - QPointF(mButtonCount * size, 0) : at - QPointF(0, mButtonCount * size);
    const QRectF row(first, horizontal ? QSizeF(5 * size, size) : QSizeF(size, 5 * size));
    const QRectF reading = mDiagram->mapRectFromScene(label->sceneBoundingRect());
    if (!row.intersects(reading))
        return at;
    if (horizontal)
        at.setY(reading.top() - size);
    else
        at.setX(reading.right());
    return at;
}

void DisplayGraphicsItem::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    CircuitGraphicsItem::CreateFloatingButtons(container);
    if (!container)
        return;
    struct Row
    {
        bool mShown;
        QString mIcon;
        int mText;
        void (DisplayGraphicsItem::*mSlot)();
    };
    const Row rows[] = {
        { mDisplayType != Graph, ZResourceManager::GetImagePath(QStringLiteral("ToolGraphDisplay.svg")),
            13441, &DisplayGraphicsItem::SlotGraphDisplayTriggered },
        { mDisplayType != Digits, ZResourceManager::GetImagePath(QStringLiteral("ToolDigitsDisplay.svg")),
            13442, &DisplayGraphicsItem::SlotDigitsDisplayTriggered },
        { mDisplayType != Symbol, mSymbolIconPath, 13443, &DisplayGraphicsItem::SlotSymbolDisplayTriggered },
        { true, ZResourceManager::GetImagePath(QStringLiteral("ToolMeasPickerDisplay.svg")), 13444,
            &DisplayGraphicsItem::SlotMeasurementPickerButtonTriggered },
    };
    for (const Row& row : rows) {
        if (row.mShown) {
            ZToolFloatingButtonItem* button = container->AddButton(
                row.mIcon, ButtonParent(), GetFloatingButtonPosition(mButtonCount), true);
            if (button) {
                button->setZValue(100);
                button->setToolTip(ZResourceManager::GetString(row.mText));
                connect(button, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this, row.mSlot);
            }
        }
        ++mButtonCount;
    }
}

QString DisplayGraphicsItem::GetMetaData(const QString& propertyName)
{
    struct Entry
    {
        const char* mName;
        int mText;
        bool mVisible;
    };
    const Entry entries[] = {
        { "PropSwitchToGraph", 13441, mDisplayType != Graph },
        { "PropSwitchToDigits", 13442, mDisplayType != Digits },
        { "PropSwitchToSymbol", 13443, mDisplayType != Symbol },
        { "PropSwitchMeasurement", 13444, mDisplayType != Symbol },
    };
    for (const Entry& entry : entries) {
        if (propertyName != QLatin1String(entry.mName))
            continue;
        ZPropertyMetaData data(propertyName);
        data.SetFacing(4);
        data.SetEnabled(true);
        data.SetDisplayName(ZResourceManager::GetString(entry.mText));
        data.SetVisible(entry.mVisible);
        return data.ToXml();
    }
    return CircuitGraphicsItem::GetMetaData(propertyName);
}

void DisplayGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent*)
{
    SwallowClick();
}

void DisplayGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    EditableComponentGraphicsItem::mouseReleaseEvent(event);
    if (mDisplayType == Symbol)
        ShowSimulationString();
}

QVariant DisplayGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemRotationHasChanged) {
        const double angle = value.toDouble();
        if (mGraph)
            mGraph->setRotation(-angle);
        if (mDigits)
            mDigits->setRotation(-angle);
        if (mOverlayText)
            mOverlayText->SetRotation(angle);
        if (mSymbol && mDisplayType == Symbol)
            mSymbol->UpdateOrientation();
        update();
    }
    return EditableComponentGraphicsItem::itemChange(change, value);
}

void DisplayGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    EditableComponentGraphicsItem::paint(painter, option, widget);
    if ((mDisplayType != Graph && mDisplayType != Digits) || (mDiagram && mDiagram->IsDragMode()))
        return;
    painter->save();
    painter->setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(boundingRect());
    painter->restore();
}
