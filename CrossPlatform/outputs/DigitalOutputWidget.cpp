/*
 * Fills one port panel: it picks the interface's digital outputs that belong to the port, gives
 * each a label and a control row, and follows the hub's events to show, hide and rename them. A
 * voltage pick goes the other way and becomes an undo command with the stored voltage as its old
 * value; ShowVoltage is what replaces that stored value. mRows and mLabels run in parallel, so one
 * index serves both. Saving and loading address rows by the same index and so rest on the order in
 * which the constructor made them.
 */
#include "CrossPlatform/outputs/DigitalOutputWidget.h"

#include "CrossPlatform/outputs/ConfiguredOutputWidget.h"
#include "CrossPlatform/outputs/DigitalOutputVoltageWidget.h"
#include "CrossPlatform/outputs/DigitalOutputWidgetContainer.h"
#include "CrossPlatform/outputs/OutputVoltageChangedUndoCmd.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/OutputNameChangedEventArgs.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QApplication>
#include <QDebug>
#include <QDomElement>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {
const QString DigitalInfoElement = QStringLiteral("DigitalOutputInfo");
const QString DigitalIdAttribute = QStringLiteral("DigitalOutputID");
const QString DigitalAutoAttribute = QStringLiteral("UseAuto");
const QString DigitalExpressionAttribute = QStringLiteral("UseOutputExpression");
const QString DigitalSourceAttribute = QStringLiteral("ExpressionDataSourceID");
// Distance in volts within which a level counts as 5 V: 4.9995 does, 4.99 does not.
constexpr double DigitalHighTolerance = 0.001;
constexpr int PortOutputCount = 8;
constexpr double PortLowVolts = DigitalOutputVoltageWidget::LowVolts;
constexpr double PortHighVolts = DigitalOutputVoltageWidget::HighVolts;
constexpr int InfoLoadChange = -1;

const char* const RightToLeftLabelStyle
    = "border-top-left-radius: 0px 0px; border-bottom-left-radius: 0px 0px; border-top-right-radius: 8px "
      "8px; "
      "border-bottom-right-radius: 8px 8px; color:White; border-top:1px solid gray; border-bottom:1px solid "
      "gray; border-left:0px solid gray; border-right:1px solid gray;";
const char* const RightToLeftRowStyle
    = "#ConfiguredOutputWidget { border-top-left-radius: 8px 8px; border-bottom-left-radius: 8px 8px; "
      "border-top-right-radius: 0px 0px; border-bottom-right-radius: 0px 0px; color:White; border-top:1px "
      "solid grey; border-bottom:1px solid grey; border-left:1px solid grey; border-right:0px solid grey; }";

bool IsDigitalKind(Korvel::IOutput& output)
{
    return output.GetOutputID() == OrvikOutput::DigitalOutputId;
}

// An interface that names its first port channel has its port's eight outputs on the rows; its other
// digital outputs are not the port's.
bool IsPortChannel(Korvel::IInterface* iface, Korvel::IOutput& output)
{
    const int first = iface ? iface->GetFirstDigitalOutputChannel() : 0;
    // Without an interface or a positive first channel there is no port range to test against, so
    // the output is accepted.
    if (first <= 0)
        return true;
    for (Korvel::IInterfaceChannel* channel : iface->GetChannels()) {
        if (channel && channel->GetOutput() == &output) {
            const int number = channel->GetChannelNumber();
            // With a first channel of 5 the port covers channels 5 to 12; channel 13 is already
            // outside.
            return number >= first && number < first + PortOutputCount;
        }
    }
    // An output found on none of the interface's channels gets no row.
    return false;
}

// The port's level as one of the two choices: that of its first digital output with a level, else
// 3.3 V. Never 0, which would send the high outputs low on the undo of the first change.
double InitialStoredVoltage(const QVector<Korvel::IOutput*>& outputs)
{
    for (Korvel::IOutput* output : outputs) {
        if (!output || !IsDigitalKind(*output))
            continue;
        const double level = output->GetDCVoltage();
        // A zero, infinite or NaN level says nothing about the choice, so the search moves on to
        // the next digital output. A level of 4.9995 gives 5.0, while 4.9 or 2.5 gives 3.3.
        if (std::isfinite(level) && level != 0.0)
            return std::fabs(level - PortHighVolts) < DigitalHighTolerance ? PortHighVolts : PortLowVolts;
    }
    return PortLowVolts;
}
} // namespace

DigitalOutputWidget::DigitalOutputWidget(Korvel::IInterface* iface, QWidget* parent)
    : QFrame(parent)
    , mInterface(iface)
{
    setObjectName(QStringLiteral("DigitalOutputWidget"));
    const QVector<Korvel::IOutput*> outputs = iface ? iface->GetOutputs() : QVector<Korvel::IOutput*>();
    // Kept as a value of its own, so the panel can still be named by EUID after ClearInterface has
    // dropped the pointer.
    if (iface)
        mInterfaceEuid = iface->GetEUID();
    mStoredVoltage = InitialStoredVoltage(outputs);

    auto* layout = new QVBoxLayout();
    mVoltageWidget = new DigitalOutputVoltageWidget(iface, this);
    connect(mVoltageWidget, &DigitalOutputVoltageWidget::signalVoltageComboBoxChanged, this,
        &DigitalOutputWidget::SlotVoltageComboBoxChanged);
    // The choice shows the stored level, so a 5 V port switches new outputs on at 5 V.
    SelectVoltage(mStoredVoltage);
    // Hidden until the end of the constructor finds an output on. Later changes of its visibility
    // come from DigitalOutputWidgetContainer, not from the handlers here.
    mVoltageWidget->hide();
    layout->addWidget(mVoltageWidget);

    auto* grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setVerticalSpacing(5);
    const bool rightToLeft = QApplication::layoutDirection() == Qt::RightToLeft;
    int row = 0;
    for (Korvel::IOutput* output : outputs) {
        // Skipped outputs use up no row number. If the first of three outputs is of another kind
        // and the other two belong to the port, those two get rows 0 and 1, not 1 and 2.
        if (!output || !IsDigitalKind(*output) || !IsPortChannel(iface, *output))
            continue;
        auto* label = new QLabel(this);
        // The label shows the name literally. A tooltip has no such format setting and Qt would
        // render markup in it, hence the escaping there.
        label->setTextFormat(Qt::PlainText);
        label->setText(output->GetName());
        label->setToolTip(output->GetName().toHtmlEscaped());
        label->setObjectName(QStringLiteral("digitalOutputLabel"));
        label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        auto* control = new ConfiguredOutputWidget(this, output);
        control->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        // The two styles draw label and control as one box: in right-to-left layout the label
        // rounds the right corners and the control the left ones.
        if (rightToLeft) {
            label->setStyleSheet(QString::fromLatin1(RightToLeftLabelStyle));
            control->setStyleSheet(QString::fromLatin1(RightToLeftRowStyle));
        }
        // Both have a fixed vertical size policy, so equal heights make their borders meet.
        label->setFixedHeight(control->sizeHint().height());
        // An explicitly hidden child stays hidden when its parent is shown; without these calls
        // every row would appear together with the panel.
        label->hide();
        control->hide();
        // Control and label are added as a pair, which keeps their indexes equal for RowOf and the
        // event handlers.
        mRows.push_back(control);
        mLabels.push_back(label);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        // A row that starts with its output on shows at once.
        if (output->IsEnabled()) {
            label->show();
            control->show();
        }
        ++row;
    }
    layout->addLayout(grid);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
    if (iface && iface->HasOutputOn())
        mVoltageWidget->show();
    // Comes last, when the rows and the voltage widget exist for the handlers to work on.
    Subscribe(true);
}

DigitalOutputWidget::~DigitalOutputWidget()
{
    // Takes the handlers off the hub before the members they use are destroyed.
    Subscribe(false);
}

// One list of events serves both directions, so a handler added here is also removed by the
// destructor. Without a hub there is nothing to do.
void DigitalOutputWidget::Subscribe(bool subscribe)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    const ZSubscriptionSwitch toggle(subscribe);
    toggle(hub->OnOutputEnabledChanged, ZTwoArgDelegate(this, &DigitalOutputWidget::OnOutputOnChanged));
    toggle(hub->OnOutputNameChanged, ZTwoArgDelegate(this, &DigitalOutputWidget::OnOutputNameChanged));
}

// Afterwards both event handlers return at their first test; the rows and the EUID stay as they
// are.
void DigitalOutputWidget::ClearInterface()
{
    mInterface = nullptr;
    mVoltageWidget->ClearInterface();
}

int DigitalOutputWidget::RowOf(Korvel::IOutput& output) const
{
    for (size_t i = 0; i < mRows.size() && i < mLabels.size(); ++i) {
        // Outputs are matched by address, not by name or channel number.
        if (mRows[i]->GetOutput() == &output)
            return int(i);
    }
    return -1;
}

void DigitalOutputWidget::OnOutputOnChanged(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args)
{
    // The hub's event is not tied to one interface, so changes on other interfaces and of other
    // output kinds are dropped here.
    if (!mInterface || args.mInterface != mInterface || !IsDigitalKind(output))
        return;
    const int index = RowOf(output);
    // A digital output of this interface can still lack a row when it lies outside the port's
    // channel range.
    if (index < 0)
        return;
    // The state is read from the output itself; the arguments serve only to identify the
    // interface.
    const bool on = output.IsEnabled();
    mRows[index]->setVisible(on);
    mLabels[index]->setVisible(on);
    if (on)
        mLabels[index]->setText(output.GetName());
}

void DigitalOutputWidget::OnOutputNameChanged(Korvel::IOutput& output, Korvel::OutputNameChangedEventArgs&)
{
    // The interface is taken from the output, as this handler makes no use of its arguments.
    if (!mInterface || !IsDigitalKind(output) || output.GetInterface() != mInterface)
        return;
    const int index = RowOf(output);
    if (index >= 0)
        mLabels[index]->setText(output.GetName());
}

void DigitalOutputWidget::SetOutputsEnabled(bool enabled)
{
    for (ConfiguredOutputWidget* row : mRows)
        row->GetModeWidget()->SetModeButtonsEnabled(enabled);
}

void DigitalOutputWidget::SelectVoltage(double volts)
{
    const bool high = std::fabs(volts - PortHighVolts) < DigitalHighTolerance;
    mVoltageWidget->SelectVoltageCode(
        high ? DigitalOutputVoltageWidget::HighVoltageCode : DigitalOutputVoltageWidget::LowVoltageCode);
}

void DigitalOutputWidget::ShowVoltage(double volts)
{
    mVoltageWidget->SelectVoltageCode(volts == PortHighVolts ? DigitalOutputVoltageWidget::HighVoltageCode
                                                             : DigitalOutputVoltageWidget::LowVoltageCode);
    // The next voltage command takes this as its old value. SelectVoltage leaves it alone, so only
    // this method moves it after construction.
    mStoredVoltage = volts;
}

void DigitalOutputWidget::SlotVoltageComboBoxChanged(int)
{
    // Relies on being run by the voltage widget's signal: in a direct call sender() is null and
    // nothing happens.
    auto* voltage = qobject_cast<DigitalOutputVoltageWidget*>(sender());
    if (!voltage)
        return;
    // The panel sits some levels below the container, so the parents are climbed until one has the
    // right type. The command gets null if none has.
    DigitalOutputWidgetContainer* container = nullptr;
    for (QWidget* up = parentWidget(); up && !container; up = up->parentWidget())
        container = qobject_cast<DigitalOutputWidgetContainer*>(up);
    // With 3.3 stored and the 5 V item picked, the command goes from 3.3 to 5.0. The stored
    // voltage is not changed here.
    ZUndoStack::PushOrRun(
        new OutputVoltageChangedUndoCmd(container, mInterfaceEuid, mStoredVoltage, voltage->GetVoltage()));
}

void DigitalOutputWidget::SaveOutputs(QDomElement& instance) const
{
    QDomDocument document = instance.ownerDocument();
    for (size_t i = 0; i < mRows.size(); ++i) {
        const ConfiguredOutputWidget* row = mRows[i];
        const bool expression = row->GetOutputMode() == ConfiguredOutputWidget::ExpressionMode;
        // A row that is not automatic, not in expression mode and has no source is in the state a
        // missing element stands for. A source alone is worth saving, even while the expression is
        // off.
        if (!row->IsAutomatic() && !expression && row->GetExpressionSourceId().isNull())
            continue;
        QDomElement info = document.createElement(DigitalInfoElement);
        // The identifier is the row index, not a channel number, so a changed row order would hand
        // saved settings to other outputs.
        XmlWriteIntAttribute(info, DigitalIdAttribute, int(i));
        XmlWriteBoolAttribute(info, DigitalAutoAttribute, row->IsAutomatic());
        XmlWriteBoolAttribute(info, DigitalExpressionAttribute, expression);
        info.setAttribute(DigitalSourceAttribute, row->GetExpressionSourceId().toString());
        instance.appendChild(info);
    }
}

void DigitalOutputWidget::LoadOutputs(const QDomElement& instance)
{
    for (QDomElement info = instance.firstChildElement(DigitalInfoElement); !info.isNull();
         info = info.nextSiblingElement(DigitalInfoElement)) {
        int id = -1;
        if (!XmlReadIntAttribute(info, DigitalIdAttribute, id)) {
            qWarning()
                << "DigitalOutputWidget : a DigitalOutputInfo without a readable DigitalOutputID is skipped";
            continue;
        }
        // The saved identifier need not fit this panel: with 8 rows only 0 to 7 are accepted, and
        // one that does not fit costs its own element, not the rest.
        if (id < 0 || id >= int(mRows.size())) {
            qWarning() << "DigitalOutputWidget : DigitalOutputInfo of no row" << id << "is skipped";
            continue;
        }
        bool automatic = false;
        bool expression = false;
        XmlReadBoolAttribute(info, DigitalAutoAttribute, automatic);
        XmlReadBoolAttribute(info, DigitalExpressionAttribute, expression);
        const QUuid source(info.attribute(DigitalSourceAttribute));
        ConfiguredOutputWidget* row = mRows[size_t(id)];
        ToolPaletteExpressionModeWidget* mode = row->GetModeWidget();
        // Keeps the row from writing to its output while the saved mode is restored. The early
        // continues all lie above this line, so suppression is lifted again for each row it was
        // set on.
        row->SetOutputWritesSuppressed(true);
        if (automatic)
            mode->SetAutoMode(true, InfoLoadChange);
        // The source is selected before the expression is switched on. A saved expression flag
        // without a valid source is ignored.
        if (!source.isNull()) {
            mode->SelectExpression(source, nullptr, true);
            if (expression)
                mode->SetExpressionState(true, false, true);
        }
        row->SetOutputWritesSuppressed(false);
    }
}
