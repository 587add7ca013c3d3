/*
 * Shows a capacitor whose plus and minus marks follow its charge. A series enters through
 * SetSimulatedValues, which fixes the full voltage, the total charge and the index to go on from;
 * outside real-time mode the timer then drives slottimeout, which hands one sample at a time to
 * SetVoltage. That turns the voltage into a charge and a mark count, and paint draws the marks in
 * columns. mVoltage and mCharge are magnitudes, while mMaxVoltage and mTotalCharge can be
 * negative, so comparisons between them take absolute values.
 */
#include "CrossPlatform/circuit/CapacitorGraphicsItem.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>
#include <QDomElement>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const QString PositiveOnLeftKey = QStringLiteral("CircuitCapacitorPositiveChargeOnLeft");
const QString VoltageKey = QStringLiteral("CircuitCapacitorVoltageValue");
const QString TotalChargeKey = QStringLiteral("CircuitCapacitorTotalCharge");
const QString NextIndexKey = QStringLiteral("CircuitCapacitorNextIndexValue");
const QString MaxSymbolsKey = QStringLiteral("CircuitCapacitorMaxNbrChargeSymbols");

int Columns(int marks)
{
    // Rounds up, so that marks left over after the full columns get a column too; paint stops at
    // this number of columns.
    return (marks + CapacitorGraphicsItem::MarksPerColumn - 1) / CapacitorGraphicsItem::MarksPerColumn;
}

} // namespace

CapacitorGraphicsItem::CapacitorGraphicsItem(const QString& symbolPath, QGraphicsItem* parent)
    : EditableComponentGraphicsItem(FaradUnit, DefaultCapacitance, symbolPath, parent)
{
    connect(this, &CapacitorGraphicsItem::NotifyResetCapacitor, this,
        &CapacitorGraphicsItem::SlotResetCapacitorTriggered);
    mPlaybackTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &CapacitorGraphicsItem::OnPlaybackTimer));
    mSymbol = new ComponentImageSymbol(this);
    mSymbol->SetSymbol(symbolPath);
}

CapacitorGraphicsItem::~CapacitorGraphicsItem()
{
    mPlaybackTimer.Stop();
    // Removed with a delegate for the same object and method as in the constructor, so that no
    // tick is sent to an item that is gone.
    mPlaybackTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &CapacitorGraphicsItem::OnPlaybackTimer));
}

QString CapacitorGraphicsItem::GetValueName() const
{
    return ZHWResourceInfo::Instance().GetGenericMeasurementName(38);
}

int CapacitorGraphicsItem::GetComponentType() const
{
    return VNCircuitLibrary::CircuitItemCapacitorType;
}

void CapacitorGraphicsItem::Setup()
{
    const QRectF box = boundingRect();
    mTerminals = { QPointF(0, box.height() / 2), QPointF(box.width(), box.height() / 2) };
    EditableComponentGraphicsItem::Setup();
    CreateLabel();
}

void CapacitorGraphicsItem::OnPlaybackTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    slottimeout();
}

// Gives the share of the full charge in whole marks, from 0 to maxMarks: with 10 marks, a charge
// of 0.3 out of 0.5 gives 6, and 0.02 rounds to none. The negated comparisons send NaN to 0 as
// well.
int CapacitorGraphicsItem::CountMarks(int maxMarks, double charge, double totalCharge)
{
    const double total = std::abs(totalCharge);
    if (maxMarks <= 0 || !(total > 0))
        return 0;
    const double count = std::round(maxMarks * std::abs(charge) / total);
    if (!(count > 0))
        return 0;
    return count >= maxMarks ? maxMarks : static_cast<int>(count);
}

void CapacitorGraphicsItem::SetVoltage(double voltage)
{
    if (!std::isfinite(voltage)) {
        qWarning().noquote() << "CapacitorGraphicsItem::SetVoltage: voltage" << voltage << "ignored";
        return;
    }
    mVoltage = std::abs(voltage);
    // Charge is voltage times capacitance: -5 volts on 0.001 farads is kept as 5 and 0.005, which
    // against a total of 0.01 and 10 marks shows 5.
    mCharge = std::abs(voltage * mValue);
    const int count = CountMarks(mMaxChargeSymbols, mCharge, mTotalCharge);
    // Voltage and charge are stored by now; an unchanged count saves only the repaint.
    if (count == mChargeSymbolCount)
        return;
    qDebug().noquote() << "Changed number of +/- from: " << mChargeSymbolCount << ", to: " << count;
    mChargeSymbolCount = count;
    update();
}

void CapacitorGraphicsItem::SetChargeMarks(int count)
{
    if (count < 0 || count > MaxChargeSymbols) {
        const int bounded = std::clamp(count, 0, MaxChargeSymbols);
        qWarning().noquote() << "CapacitorGraphicsItem: charge marks" << count << "taken as" << bounded;
        count = bounded;
    }
    mMaxChargeSymbols = count;
    mChargeColumns = Columns(count);
    // The count is only lowered here; the next SetVoltage works it out against the new maximum.
    mChargeSymbolCount = std::min(mChargeSymbolCount, count);
}

void CapacitorGraphicsItem::SetSimulatedValues(const QVector<double>& values)
{
    // The negated comparison also turns away a first value of NaN. A refused series leaves the
    // former one and its playback in place.
    if (values.isEmpty() || !(std::abs(values.first()) >= 1e-9))
        return;
    mSimulatedValues = values;
    Connector* first = GetFirstConnector();
    Connector* second = GetSecondConnector();
    // The polarity is read from the connectors only while charging; otherwise the plates keep the
    // sign they had.
    if (mIsCharging && first && second)
        mPositiveChargeOnLeft = first->GetVoltage() - second->GetVoltage() >= 1e-6;
    // The timer rests while full voltage, total charge and index are renewed, and stays stopped
    // unless the item has exactly two connectors.
    mPlaybackTimer.Stop();
    if (!mDiagram || mDiagram->GetConnectorsOf(this).size() != 2)
        return;
    // The larger by magnitude: a series charging negative has its full voltage at its end too.
    mMaxVoltage = std::abs(values.last()) >= std::abs(values.first()) ? values.last() : values.first();
    mTotalCharge = mMaxVoltage * mValue;
    // The playback goes on from the present state rather than starting over.
    mNextIndex = 0;
    double nearest = 0;
    // With samples 1, 3 and 5 and a present voltage of 3.2, the distances are 2.2, 0.2 and 1.8, so
    // playback goes on at index 1. On a tie the earlier sample wins.
    for (int i = 0; i < values.size(); ++i) {
        const double distance = std::abs(std::abs(values.at(i)) - mVoltage);
        if (i == 0 || distance < nearest) {
            mNextIndex = i;
            nearest = distance;
        }
    }
    if (!mDiagram->IsRealTimeMode()) {
        StartPlayback();
        update();
    }
}

void CapacitorGraphicsItem::StartPlayback()
{
    mPlaybackTimer.SetInterval(mDiagram ? std::max(1, mDiagram->GetAnimationInterval()) : 100);
    mPlaybackTimer.Start();
}

void CapacitorGraphicsItem::slottimeout()
{
    // In real-time mode a full capacitor keeps ticking; otherwise charging ends within 0.0001 of
    // the full voltage.
    const bool realTime = mDiagram && mDiagram->IsRealTimeMode();
    // Magnitudes: a capacitor charged negative reaches its full charge too.
    if (mIsCharging && std::abs(std::abs(mMaxVoltage) - mVoltage) < 1e-4 && !realTime) {
        mPlaybackTimer.Stop();
        return;
    }
    // The index can lie past the end: the last sample has been played, Reset has emptied the
    // series, or Load took the index from a file.
    if (mNextIndex < 0 || mNextIndex >= mSimulatedValues.size()) {
        mPlaybackTimer.Stop();
        return;
    }
    const double value = mSimulatedValues.at(mNextIndex);
    if (value != 0)
        SetVoltage(value);
    ++mNextIndex;
}

void CapacitorGraphicsItem::SetNextIndex(int index)
{
    if (index == mNextIndex)
        return;
    mPlaybackTimer.Stop();
    // The range is not checked here; an index outside the series makes the next tick stop the
    // timer.
    mNextIndex = index;
    StartPlayback();
}

void CapacitorGraphicsItem::Reset()
{
    // Full voltage and total charge are kept. A timer still running finds the series empty at its
    // next tick and stops.
    mCharge = 0;
    mVoltage = 0;
    mChargeSymbolCount = 0;
    mNextIndex = 0;
    mSimulatedValues.clear();
}

void CapacitorGraphicsItem::ResetSimulationState()
{
    mPlaybackTimer.Stop();
    update();
}

double CapacitorGraphicsItem::GetCurrent() const
{
    // Ohm's law: 5 volts over 100 ohms give 0.05 amperes.
    return mResistance > 0 ? mVoltage / mResistance : 0;
}

// Solves q = Q(1 - e^(-t/RC)) for t: at half charge with 1000 ohms and 0.001 farads, ln 0.5 is
// about -0.693, so time becomes 0.693 seconds. Answers true and leaves time untouched when the
// charge has reached the total or the total is 0, since no finite time exists then.
bool CapacitorGraphicsItem::GetTimeToPresentCharge(double& time) const
{
    const double rest = 1 - mCharge / std::abs(mTotalCharge);
    if (!(rest > 0))
        return true;
    time = std::abs(std::log(rest) * mResistance * mValue);
    return false;
}

// Can write mMaxVoltage: while that is 0, the signed difference between the two connectors becomes
// the full voltage. Charging starts from 0, discharging from the present voltage.
double CapacitorGraphicsItem::GetInitialVoltage()
{
    if (mDiagram && mMaxVoltage == 0 && mDiagram->GetConnectorsOf(this).size() == 2) {
        Connector* first = GetFirstConnector();
        Connector* second = GetSecondConnector();
        if (first && second)
            mMaxVoltage = first->GetVoltage() - second->GetVoltage();
    }
    return mIsCharging ? 0 : mVoltage;
}

void CapacitorGraphicsItem::SlotResetCapacitorTriggered()
{
    if (mDiagram)
        mDiagram->ResetCapacitors();
}

void CapacitorGraphicsItem::Save(QDomElement& element)
{
    EditableComponentGraphicsItem::Save(element);
    // Charge, mark count and column count are not written, because Load derives them from the
    // values below.
    XmlWriteBoolAttribute(element, PositiveOnLeftKey, mPositiveChargeOnLeft);
    XmlWriteDoubleAttribute(element, VoltageKey, mVoltage);
    XmlWriteDoubleAttribute(element, TotalChargeKey, mTotalCharge);
    XmlWriteIntAttribute(element, NextIndexKey, mNextIndex);
    XmlWriteIntAttribute(element, MaxSymbolsKey, mMaxChargeSymbols);
}

void CapacitorGraphicsItem::Load(const QDomElement& element)
{
    EditableComponentGraphicsItem::Load(element);
    bool onLeft = mPositiveChargeOnLeft;
    if (XmlReadBoolAttribute(element, PositiveOnLeftKey, onLeft))
        mPositiveChargeOnLeft = onLeft;
    double voltage = mVoltage;
    if (XmlReadDoubleAttribute(element, VoltageKey, voltage)) {
        if (std::isfinite(voltage) && voltage >= 0 && voltage <= MaxLoadedVolts)
            mVoltage = voltage;
        else
            qWarning().noquote() << "CapacitorGraphicsItem::Load: voltage" << voltage << "refused; kept"
                                 << mVoltage;
    }
    double total = mTotalCharge;
    if (XmlReadDoubleAttribute(element, TotalChargeKey, total)) {
        if (std::isfinite(total) && std::abs(total) <= MaxLoadedCharge)
            mTotalCharge = total;
        else
            qWarning().noquote() << "CapacitorGraphicsItem::Load: total charge" << total << "refused; kept"
                                 << mTotalCharge;
    }
    // Read as a double so that a fraction or a number too large for int is noticed before the
    // cast.
    double index = mNextIndex;
    if (XmlReadDoubleAttribute(element, NextIndexKey, index)) {
        if (index >= 0 && index <= INT_MAX && index == std::floor(index))
            mNextIndex = static_cast<int>(index);
        else
            qWarning().noquote() << "CapacitorGraphicsItem::Load: playback index" << index << "refused; kept"
                                 << mNextIndex;
    }
    // The paint loop runs to the mark count: a count from the file is kept within the box.
    double marks = mMaxChargeSymbols;
    if (XmlReadDoubleAttribute(element, MaxSymbolsKey, marks)) {
        // NaN is sorted out first, because clamp would not bound it and its cast to int is
        // undefined.
        if (std::isnan(marks)) {
            qWarning().noquote() << "CapacitorGraphicsItem::Load: charge marks" << marks << "refused; kept"
                                 << mMaxChargeSymbols;
        } else {
            const double bounded = std::clamp(std::floor(marks), 0.0, double(MaxChargeSymbols));
            if (bounded != marks)
                qWarning().noquote() << "CapacitorGraphicsItem::Load: charge marks" << marks << "taken as"
                                     << bounded;
            mMaxChargeSymbols = static_cast<int>(bounded);
        }
    }
    mChargeColumns = Columns(mMaxChargeSymbols);
    // Recomputed against the loaded full charge.
    mChargeSymbolCount = -1;
    // CountMarks never answers -1, so this call always sees a changed count and repaints; it also
    // restores mCharge.
    SetVoltage(mVoltage);
}

QString CapacitorGraphicsItem::GetMetaData(const QString& propertyName)
{
    if (propertyName != QLatin1String("PropResetCapacitor"))
        return EditableComponentGraphicsItem::GetMetaData(propertyName);
    ZPropertyMetaData data(propertyName);
    data.SetFacing(4);
    data.SetDisplayName(ZResourceManager::GetString(13437));
    data.SetVisible(true);
    data.SetEnabled(true);
    return data.ToXml();
}

void CapacitorGraphicsItem::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    // The base adds its buttons first, so that mButtonCount then gives the position for this one.
    EditableComponentGraphicsItem::CreateFloatingButtons(container);
    if (!container)
        return;
    ZToolFloatingButtonItem* reset
        = container->AddButton(ZResourceManager::GetImagePath(QStringLiteral("ResetCapacitor.svg")),
            ButtonParent(), GetFloatingButtonPosition(mButtonCount), true);
    if (!reset)
        return;
    reset->setZValue(100);
    reset->setToolTip(ZResourceManager::GetString(13438));
    connect(reset, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &CapacitorGraphicsItem::SlotResetCapacitorTriggered);
    // Counted only once the button exists, so that a failed one leaves no gap.
    ++mButtonCount;
}

void CapacitorGraphicsItem::DrawMarkColumn(QPainter* painter, int pairs, double xPlus, double xMinus) const
{
    const double height = boundingRect().height();
    painter->setBrush(Qt::white);
    for (int j = 0; j < pairs; ++j) {
        // A single mark sits in the middle, which also avoids dividing by pairs - 1 = 0. Three
        // marks at height 100 are (100 - 36 - 21) / 2 + 7 = 28.5 apart, at 21, 49.5 and 78.
        const double y = pairs == 1 ? height / 2 : 21 + j * ((height - 36 - 7.0 * pairs) / (pairs - 1) + 7);
        painter->fillRect(static_cast<int>(xPlus - 7), static_cast<int>(y - 5), 12, 12, Qt::white);
        painter->drawLine(QPointF(xPlus, y - 3), QPointF(xPlus, y + 3));
        painter->drawLine(QPointF(xPlus - 3, y), QPointF(xPlus + 3, y));
        painter->drawLine(QPointF(xMinus, y - 3), QPointF(xMinus, y + 3));
    }
}

void CapacitorGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    EditableComponentGraphicsItem::paint(painter, option, widget);
    if ((mDiagram && mDiagram->IsAnimationPaused()) || mChargeSymbolCount <= 0)
        return;
    painter->save();
    painter->setPen(QPen(Qt::blue, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    double xPlus = boundingRect().width() / 2;
    double xMinus = xPlus;
    int left = std::min(mChargeSymbolCount, MaxChargeSymbols);
    for (int column = 0; column < mChargeColumns && left > 0; ++column) {
        // Columns go outwards from the middle: at width 100 with plus on the left, the plus
        // columns lie at 39, 19 and 8, the minus columns at 61, 81 and 92.
        const double step = (column == 1 ? 20 : 11) * (mPositiveChargeOnLeft ? 1 : -1);
        xPlus -= step;
        xMinus += step;
        // The last column takes whatever is left, which may be less than a full one.
        DrawMarkColumn(painter, std::min(left, MarksPerColumn), xPlus, xMinus);
        left -= MarksPerColumn;
    }
    painter->restore();
}
