/*
 * Builds the label and combo box in which a port's high level is chosen. Item data carries the
 * voltage code: GetVoltage turns it into volts and SelectVoltageCode finds an item by it, so
 * neither depends on the translated item texts. A user's pick leaves through the widget's signal,
 * while a selection made by code stays silent.
 */
#include "CrossPlatform/outputs/DigitalOutputVoltageWidget.h"

#include "framework/core/language/ZResourceManager.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>

namespace {
constexpr int VoltageLabelText = 16501;
constexpr int VoltageComboTip = 16502;
constexpr int LowVoltageText = 16503;
constexpr int HighVoltageText = 16504;
} // namespace

DigitalOutputVoltageWidget::DigitalOutputVoltageWidget(Korvel::IInterface* iface, QWidget* parent)
    : QFrame(parent)
    , mInterface(iface)
{
    setObjectName(QStringLiteral("DigitalOutputVoltageWidget"));
    mLabel = new QLabel(ZResourceManager::GetString(VoltageLabelText), this);
    mCombo = new QComboBox(this);
    mCombo->installEventFilter(this);
    mCombo->setToolTip(ZResourceManager::GetString(VoltageComboTip));
    mCombo->addItem(ZResourceManager::GetString(LowVoltageText), int(LowVoltageCode));
    mCombo->addItem(ZResourceManager::GetString(HighVoltageText), int(HighVoltageCode));
    mCombo->setCurrentIndex(0);
    mCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mCombo->setView(new QListView(mCombo));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mLabel);
    layout->addWidget(mCombo);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->setContentsMargins(0, 0, 0, 0);
    // Unlike currentIndexChanged, activated is not emitted by setCurrentIndex, which is what keeps
    // SelectVoltageCode silent.
    connect(mCombo, QOverload<int>::of(&QComboBox::activated), this,
        &DigitalOutputVoltageWidget::signalVoltageComboBoxChanged);
}

double DigitalOutputVoltageWidget::GetVoltage() const
{
    bool ok = false;
    const int code = mCombo->currentData().toInt(&ok);
    // With no current item the data is an invalid QVariant and toInt returns 0, which equals
    // LowVoltageCode; without this test an empty choice would read as 3.3 V.
    if (!ok)
        return 0.0;
    if (code == LowVoltageCode)
        return LowVolts;
    if (code == HighVoltageCode)
        return HighVolts;
    return 0.0;
}

void DigitalOutputVoltageWidget::SelectVoltageCode(int code)
{
    if (mCombo->currentData().toInt() == code)
        return;
    // findData gives -1 for a code that no item carries, and the choice then stays as it was.
    const int index = mCombo->findData(code);
    if (index >= 0)
        mCombo->setCurrentIndex(index);
}

bool DigitalOutputVoltageWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mCombo && event->type() == QEvent::Wheel)
        return true;
    return QFrame::eventFilter(watched, event);
}
