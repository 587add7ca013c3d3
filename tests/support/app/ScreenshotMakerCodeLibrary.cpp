// The code tool's window with its block page, and the code library's dialog with the shipped index,
// its first add-in clicked, over that window.
#include "tests/support/app/ScreenshotMaker.h"

#include "CrossPlatform/codetool/OrvikAddInDialog.h"
#include "CrossPlatform/codetool/SenseAndControlDialog.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QTest>

namespace Screenshots {

void ShootCodeAddIns()
{
    PageToolManager* manager = PageToolManager::Instance();
    SenseAndControlTool* tool = manager ? manager->GetSenseAndControlTool() : nullptr;
    SenseAndControlDialog window(tool);
    window.resize(900, 600);
    // Manual sampling, so that both buttons show.
    ExperimentControls::IExperimentSettings* settings = ZExperimentControl::Instance()->GetActiveSettings();
    const int mode = settings != nullptr ? settings->GetRecordingMode() : 0;
    if (settings != nullptr)
        settings->SetRecordingMode(SenseAndControlDialog::ManualSamplingMode);
    window.UpdateToolBar();
    window.show();
    if (tool != nullptr)
        emit tool->warningMessage(QStringLiteral("The program waits for a sensor."));
    // The page tells the tool when it has its texts.
    if (tool == nullptr || !QTest::qWaitFor([tool] { return tool->IsPageReady(); }, 20000))
        qWarning("screenshots: the code tool's page did not load");
    Settle();
    Write(window.grab(), QStringLiteral("code-tool.png"));
    if (settings != nullptr)
        settings->SetRecordingMode(mode);
    OrvikAddInDialog dialog(&window);
    dialog.resize(460, 400);
    dialog.show();
    if (QListWidgetItem* first = dialog.GetItemList()->item(0)) {
        dialog.GetItemList()->setCurrentItem(first);
        emit dialog.GetItemList()->itemClicked(first);
    } else {
        qWarning("screenshots: the code library lists no add-in");
    }
    Settle();
    QPixmap picture = window.grab();
    {
        QPainter painter(&picture);
        const QPixmap over = dialog.grab();
        painter.fillRect(picture.rect(), QColor(0, 0, 0, 60));
        painter.drawPixmap(
            (picture.width() - over.width()) / 2, (picture.height() - over.height()) / 2, over);
    }
    Write(picture, QStringLiteral("code-addins.png"));
    dialog.hide();
    window.hide();
}

} // namespace Screenshots
