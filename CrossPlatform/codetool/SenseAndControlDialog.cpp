#include "CrossPlatform/codetool/SenseAndControlDialog.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/codetool/QtWebEngineWrapper.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

MainWindow* FindMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainWindow*>(widget))
            return window;
    }
    return nullptr;
}

} // namespace

SenseAndControlDialog::SenseAndControlDialog(QObject* tool, QWidget* parent)
    : QDialog(parent)
    , mTool(tool)
{
    setObjectName(QStringLiteral("SenseAndControlDialog"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowTitle(ZResourceManager::GetString(TitleText));

    auto* layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    mMessageLabel = new QLabel(QString(), this);
    mMessageLabel->setObjectName(QStringLiteral("IndentedDisabledToolLabel"));
    mMessageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    mMessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mMessageLabel->setWordWrap(true);
    // The tool's warnings name blocks and devices from files.
    mMessageLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(mMessageLabel);
    setLayout(layout);

    PageToolManager* manager = PageToolManager::Instance();
    if (SenseAndControlTool* codeTool = manager != nullptr ? manager->GetSenseAndControlTool() : nullptr)
        connect(codeTool, &SenseAndControlTool::warningMessage, this, &SenseAndControlDialog::warningMessage);

    mToolBarFrame = new QFrame(this);
    auto* frameLayout = new QHBoxLayout(mToolBarFrame);
    mRecordButton = new ZToolButton(this);
    mRecordButton->setObjectName(QStringLiteral("SenseAndControlRecordButton"));
    mKeepButton = new ZToolButton(this);
    mKeepButton->setObjectName(QStringLiteral("SenseAndControlKeepButton"));
    for (ZToolButton* button : { mRecordButton, mKeepButton }) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        frameLayout->addWidget(button);
    }
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->setAlignment(Qt::AlignLeft);
    mToolBarFrame->setObjectName(QStringLiteral("PaletteToolBarFrame"));
    mToolBarFrame->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(mToolBarFrame);

    resize(1024, 768);
    hide();
}

QString SenseAndControlDialog::PageAddress()
{
    return GetCommonResourcePath() + QStringLiteral("/www/index.html");
}

void SenseAndControlDialog::showEvent(QShowEvent* event)
{
    // The web engine starts with the first page host, so not with the main window. A shown web view
    // needs a GL context, which the offscreen platform lacks; where the engine cannot start the window
    // opens without its page and its message line says why.
    if (mPageHost == nullptr && !mPageHostRefused) {
        if (const int reason = QtWebEngineWrapper::ReasonWithoutEngine(QGuiApplication::platformName())) {
            mPageHostRefused = true;
            mPageReason = ZResourceManager::GetString(reason);
            qInfo().noquote() << "code tool: no block page:" << mPageReason;
            if (mMessageLabel->text().isEmpty())
                mMessageLabel->setText(mPageReason);
            // The message line and the tool bar stay at the top, where the page would begin.
            static_cast<QVBoxLayout*>(layout())->addStretch(1);
        } else {
            mPageHost = new QtWebEngineWrapper(PageAddress(), this);
            auto* box = static_cast<QVBoxLayout*>(layout());
            box->insertWidget(1, mPageHost, 1);
        }
    }
    QDialog::showEvent(event);
}

void SenseAndControlDialog::UpdateToolBar()
{
    MainWindow* window = FindMainWindow();
    if (mRecordButton == nullptr || mKeepButton == nullptr || window == nullptr)
        return;
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::IExperimentSettings* settings
        = control != nullptr ? control->GetActiveSettings() : nullptr;
    const int mode = settings != nullptr ? settings->GetRecordingMode() : -1;
    Workbook* workbook = window->GetWorkbook();
    WorkbookPage* page = workbook != nullptr ? workbook->GetPage(workbook->currentIndex()) : nullptr;
    PageControlBar* bar = page != nullptr ? page->GetControlBar() : nullptr;
    mRecordButton->setDefaultAction(bar != nullptr ? bar->GetViewModelAction(RecordActionId) : nullptr);
    mKeepButton->setDefaultAction(bar != nullptr ? bar->GetViewModelAction(KeepSampleActionId) : nullptr);
    mKeepButton->setVisible(mode == ManualSamplingMode);
}

void SenseAndControlDialog::warningMessage(QString message)
{
    // Without its page the window keeps saying why when the tool has nothing else to say.
    if (mMessageLabel != nullptr)
        mMessageLabel->setText(message.isEmpty() ? mPageReason : message);
}
