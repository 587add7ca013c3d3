/*
 * Couples a horizontal scroll bar with a label showing the voltage of its position. A change of
 * position, by the user or through SetValue, arrives as the bar's valueChanged signal;
 * SlotValueChanged then refreshes the label and reports the unrounded volts.
 */
#include "CrossPlatform/sensortools/ScrollBabel.h"

#include "hardware/catalog/ZHWResourceInfo.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>

#include <cmath>

namespace {
constexpr int VoltUnit = 1024;
}

ScrollBabel::ScrollBabel(const QString& caption, bool tracking, bool startAtMaximum, QWidget* parent)
    : QFrame(parent)
    , mCaptionLabel(new QLabel(caption, this))
    , mScrollBar(new QScrollBar(Qt::Horizontal, this))
    , mValueLabel(new QLabel(this))
    , mValueFormat(QStringLiteral("%1 %2"))
{
    mValueFormat.replace(QStringLiteral("%2"), ZHWResourceInfo::Instance().GetUnitName(VoltUnit));
    auto* layout = new QGridLayout(this);
    layout->addWidget(mCaptionLabel, 0, 0, 1, 2);
    layout->addWidget(mScrollBar, 0, 2, 1, 3);
    mValueLabel->setFrameShape(QFrame::Box);
    mValueLabel->setLineWidth(1);
    layout->addWidget(mValueLabel, 0, 5);
    mScrollBar->setRange(0, LastPosition);
    mScrollBar->setPageStep(4);
    mScrollBar->setSingleStep(1);
    mScrollBar->setValue(startAtMaximum ? LastPosition : 0);
    mScrollBar->setTracking(tracking);
    mScrollBar->setContextMenuPolicy(Qt::NoContextMenu);
    // The signal is connected only afterwards, so the start value is not reported and the label
    // has to be filled here.
    ShowPosition(mScrollBar->value());
    connect(mScrollBar, &QScrollBar::valueChanged, this, &ScrollBabel::SlotValueChanged);
}

ScrollBabel::~ScrollBabel() = default;

void ScrollBabel::SlotValueChanged(int value)
{
    ShowPosition(value);
    emit SignalValueChanged(VoltsAt(value));
}

void ScrollBabel::SetValue(double volts)
{
    // The cast below cuts off fractions, so 0.001 keeps a voltage on a step from slipping to the
    // one below through rounding error: 262.2 V gives position 10, and 270 V (10.95) does too.
    const double steps = (volts - LowestVolts) / StepVolts + 0.001;
    const int position = std::isfinite(steps) ? int(qBound(-1.0, steps, double(LastPosition + 1))) : 0;
    mScrollBar->setValue(position);
    // An unchanged position sends no signal, so the label is set here as well.
    ShowPosition(qBound(0, position, int(LastPosition)));
}

void ScrollBabel::SetControlsEnabled(bool enabled)
{
    mCaptionLabel->setEnabled(enabled);
    mScrollBar->setEnabled(enabled);
    mValueLabel->setEnabled(enabled);
}

void ScrollBabel::ShowPosition(int position)
{
    mValueLabel->setText(mValueFormat.arg(int(VoltsAt(position) + 0.5)));
}
