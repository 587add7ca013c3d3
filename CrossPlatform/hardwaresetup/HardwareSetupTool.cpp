#include "CrossPlatform/hardwaresetup/HardwareSetupTool.h"

#include "CrossPlatform/app/VelmarinApp.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int ToolIconSize = 24;
constexpr int ToolBarSlack = 20;

VelmarinApp* Application()
{
    return qobject_cast<VelmarinApp*>(QCoreApplication::instance());
}

QPushButton* MakeToolButton(QWidget* parent, int toolTip, const char* icon)
{
    auto* button = new QPushButton(parent);
    button->setToolTip(ZResourceManager::GetString(toolTip));
    button->setIcon(ZImageIcon::Load(QString::fromLatin1(icon)));
    button->setIconSize(QSize(ToolIconSize, ToolIconSize));
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

} // namespace

HardwareSetupTool::HardwareSetupTool(QWidget* parent)
    : WorkbookPageTool(parent)
{
    setObjectName(QStringLiteral("HardwareSetupTool"));
    InitializeFrame();
    SubscribeToRepository();
}

HardwareSetupTool::~HardwareSetupTool()
{
    if (ZDataRepository* repository = ZDataRepository::Instance()) {
        repository->DataCollectionStarted.RemoveHandler(
            ZTwoArgDelegate(this, &HardwareSetupTool::OnDataCollectionStarted));
        repository->DataCollectionStopped.RemoveHandler(
            ZTwoArgDelegate(this, &HardwareSetupTool::OnDataCollectionStopped));
    }
}

void HardwareSetupTool::InitializeFrame()
{
    WorkbookPageTool::InitializeFrame();
    mTitleLabel->setText(ZResourceManager::GetString(10006));

    mAddSensorButton = MakeToolButton(this, 10478, "addsensor.png");
    mAddSensorButton->setObjectName(QStringLiteral("addSensorButton"));
    connect(mAddSensorButton, &QPushButton::clicked, this, &HardwareSetupTool::SlotAddSensorOrInstrument);
    mChooseInterfaceButton = MakeToolButton(this, 10479, "chooseinterface.png");
    mChooseInterfaceButton->setObjectName(QStringLiteral("chooseInterfaceButton"));
    connect(mChooseInterfaceButton, &QPushButton::clicked, this, &HardwareSetupTool::SlotChooseInterface);
    if (VelmarinApp* app = Application()) {
        connect(app, &VelmarinApp::SensorOrInstrumentChanged, this,
            &HardwareSetupTool::SlotSensorOrInstrumentChanged);
        connect(app, &VelmarinApp::InterfaceChanged, this, &HardwareSetupTool::SlotInterfaceChanged);
    }

    mToolBar = new QFrame(this);
    mToolBar->setObjectName(QStringLiteral("hardwareSetupToolBar"));
    mToolBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mScanningLabel = new QLabel(ZResourceManager::GetString(12983), mToolBar);
    mScanningLabel->setObjectName(QStringLiteral("WirelessScanningLabel"));
    mScanningLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    mScanningLabel->hide();
    mScanningMovie = new QMovie(this);
    mScanningMovie->setFileName(ZResourceManager::GetImagePath(QStringLiteral("wait.gif")));
    mScanningMovie->setScaledSize(QSize(ToolIconSize, ToolIconSize));
    mScanningMovieLabel = new QLabel(mToolBar);
    mScanningMovieLabel->setMargin(0);
    mScanningMovieLabel->setContentsMargins(0, 0, 0, 0);
    mScanningMovieLabel->setFrameShape(QFrame::NoFrame);
    mScanningMovieLabel->setMovie(mScanningMovie);
    mScanButton = MakeToolButton(mToolBar, 12982, "bluetooth.png");
    mScanButton->setObjectName(QStringLiteral("scanButton"));
    mScanButton->setCheckable(true);

    auto* bar = new QHBoxLayout(mToolBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    bar->addWidget(mScanningLabel);
    bar->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Preferred));
    bar->addWidget(mScanningMovieLabel);
    bar->addWidget(mScanButton);
    bar->addWidget(mChooseInterfaceButton);
    bar->addWidget(mAddSensorButton);

    mLayout->setSpacing(1);
    mLayout->addWidget(mToolBar);
    mLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Maximum, QSizePolicy::Expanding));
    setLayout(mLayout);
}

void HardwareSetupTool::ResetTool()
{
    Reset();
}

void HardwareSetupTool::Reset()
{
    // The set-up view below the tool bar keeps what an experiment leaves; the bar keeps nothing.
}

void HardwareSetupTool::ReconnectToExperiment()
{
    SubscribeToRepository();
}

void HardwareSetupTool::SubscribeToRepository()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository == nullptr)
        return;
    repository->DataCollectionStarted.AddHandler(
        ZTwoArgDelegate(this, &HardwareSetupTool::OnDataCollectionStarted));
    repository->DataCollectionStopped.AddHandler(
        ZTwoArgDelegate(this, &HardwareSetupTool::OnDataCollectionStopped));
}

int HardwareSetupTool::GetToolBarWidth() const
{
    return mAddSensorButton->width() + mScanButton->width() + mScanningMovieLabel->width()
        + mChooseInterfaceButton->width() + ToolBarSlack
        + mScanningLabel->fontMetrics().horizontalAdvance(mScanningLabel->text());
}

void HardwareSetupTool::SlotSensorOrInstrumentChanged()
{
}

void HardwareSetupTool::SlotInterfaceChanged()
{
}

void HardwareSetupTool::SlotAddSensorOrInstrument()
{
    if (VelmarinApp* app = Application())
        app->SlotAddSensorOrInstrument();
}

void HardwareSetupTool::SlotChooseInterface()
{
    if (VelmarinApp* app = Application())
        app->SlotChooseInterface();
}

void HardwareSetupTool::SlotAddInterface()
{
}

void HardwareSetupTool::SlotWirelessDeviceSelected(QAction*)
{
}

void HardwareSetupTool::OnDataCollectionStarted(ZData::IRepository&, ZData::DataCollectionEventArgs&)
{
    mChooseInterfaceButton->setEnabled(false);
    mAddSensorButton->setEnabled(false);
    mScanButton->setEnabled(false);
}

void HardwareSetupTool::OnDataCollectionStopped(ZData::IRepository&, ZData::DataCollectionEventArgs&)
{
    mChooseInterfaceButton->setEnabled(true);
    mAddSensorButton->setEnabled(true);
    mScanButton->setEnabled(true);
}
