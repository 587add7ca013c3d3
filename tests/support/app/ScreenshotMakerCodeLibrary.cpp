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

namespace {

// A loop that lights an LED of a board, waits and writes the time into a data set, for the code tool's
// picture; its board and data set are not there, so their choices show as unknown.
QString SampleProgram()
{
    return QStringLiteral(
        "<xml xmlns=\"https://developers.google.com/blockly/xml\"><block type=\"controls_repeat_ext\" "
        "x=\"40\" "
        "y=\"40\"><value name=\"TIMES\"><shadow type=\"math_number\"><field name=\"NUM\">10</field></shadow>"
        "</value><statement name=\"DO\"><block type=\"set_kiwet_led\"><field name=\"X\">2</field><field "
        "name=\"Y\">0</field><value name=\"LEVEL\"><shadow type=\"math_number\"><field name=\"NUM\">5</field>"
        "</shadow></value><next><block type=\"wait_ms\"><value name=\"MS\"><shadow "
        "type=\"math_number\"><field "
        "name=\"NUM\">100</field></shadow></value><next><block type=\"write_numeric_data\"><value "
        "name=\"VALUE\"><block type=\"elapsed_time\"></block></value></block></next></block></next></block>"
        "</statement></block></xml>");
}

} // namespace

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
    if (tool != nullptr)
        emit tool->runJavaScript(QStringLiteral("app.SetXML('%1')").arg(SampleProgram()),
            RunJavaScriptCallback([](const QVariant&) {}));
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
