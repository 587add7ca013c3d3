/*
 * Builds the hardware setup body as one column of child widgets and hands outside requests to
 * them. The constructor creates the children, connects the main widget's text signal to the
 * instruction label, fills the layout and then asks for the first text. Afterwards the methods
 * mostly make a single call on one child; Reset also clears the sensor property adapters.
 */
#include "CrossPlatform/hardwaresetup/ExperimentSetupView.h"

#include "CrossPlatform/hardwaresetup/HardwareSetupMainWidget.h"
#include "CrossPlatform/hardwaresetup/InstructionTextLabel.h"
#include "CrossPlatform/propertyadapters/sensors/SensorPropertyAdapterManager.h"
#include "CrossPlatform/sensorsetup/DisplacementSensorWidget.h"
#include "CrossPlatform/sensorsetup/VNHardwareSetupDisplayWidget.h"
#include "framework/core/language/ZResourceManager.h"

#include <QMessageLogger>
#include <QVBoxLayout>

namespace {

constexpr int ViewDisplacedText = 10469;

} // namespace

ExperimentSetupView::ExperimentSetupView(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ExperimentSetupView"));
    // Made without a parent; setLayout below gives it to this view.
    mLayout = new QVBoxLayout;
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);

    mInstructionLabel = new InstructionTextLabel(this);
    mInstructionLabel->setObjectName(QStringLiteral("ExperimentSetupDisplayInstructionalText"));
    mInstructionLabel->setContentsMargins(0, 0, 0, 0);
    mInstructionLabel->setWordWrap(true);
    mInstructionLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Hidden explicitly, so that showing the view does not show the label with it; a hidden widget
    // takes no room in the layout.
    mInstructionLabel->hide();

    mMainWidget = new HardwareSetupMainWidget(this);
    mMainWidget->setContentsMargins(0, 0, 0, 0);
    // A vertical Maximum policy keeps the blocks no taller than their size hint, so spare height
    // is not used to stretch them.
    mMainWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    mDisplacementWidget = new DisplacementSensorWidget(this);
    mDisplacementWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    mDisplacementWidget->hide();

    // Connected before UpdateInstructionalText is called at the end of the constructor, so a text
    // sent by that first call reaches the label.
    connect(mMainWidget, &HardwareSetupMainWidget::SignalUpdateInstructionalText, mInstructionLabel,
        &InstructionTextLabel::SetInstructionText);

    mDisplacedInstructionLabel = new InstructionTextLabel(this);
    mDisplacedInstructionLabel->setObjectName(
        QStringLiteral("ExperimentSetupDisplacedDisplayInstructionalText"));
    mDisplacedInstructionLabel->setText(ZResourceManager::GetString(ViewDisplacedText));
    mDisplacedInstructionLabel->setWordWrap(true);
    mDisplacedInstructionLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    mDisplacedInstructionLabel->hide();

    // The order of these calls is the order on screen from top to bottom, whatever order the
    // widgets were created in.
    mLayout->addWidget(mInstructionLabel);
    mLayout->addWidget(mMainWidget);
    mLayout->addWidget(mDisplacedInstructionLabel);
    mLayout->addWidget(mDisplacementWidget);
    mDisplayWidget = new VNHardwareSetupDisplayWidget(this);
    mDisplayWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    mLayout->addWidget(mDisplayWidget);
    setLayout(mLayout);

    mMainWidget->UpdateInstructionalText();
}

ExperimentSetupView::~ExperimentSetupView() = default;

void ExperimentSetupView::SlotShowText(bool showText)
{
    // Switches only the text; the displacement widget below it keeps its own visibility.
    mDisplacedInstructionLabel->setVisible(showText);
}

void ExperimentSetupView::SlotExitInstance()
{
    // The flag is never set back here, so repeated signals write one log line in the life of the
    // view.
    if (mExitInstance)
        return;
    qDebug("SlotExitInstance");
    mExitInstance = true;
}

void ExperimentSetupView::ScanningStarted()
{
    mDisplayWidget->SetShown(true);
}

void ExperimentSetupView::ScanningStopped()
{
    mDisplayWidget->SetShown(false);
}

void ExperimentSetupView::RefreshWirelessSensors()
{
    mDisplayWidget->Refresh();
}

void ExperimentSetupView::RefreshHardware()
{
    // A hardware change asks only for a new instruction text here; the blocks themselves are not
    // rebuilt by this call.
    mMainWidget->UpdateInstructionalText();
}

void ExperimentSetupView::Reset()
{
    // Without a main widget the adapters are left alone too.
    if (!mMainWidget)
        return;
    mMainWidget->Clear();
    SensorPropertyAdapterManager::ClearAllAdapters();
}
