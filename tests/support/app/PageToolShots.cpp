// Writes PNGs for people to look at under a virtual display: an output page tool with two
// sections, one flagged with the warning sign, under code control with its notice shown; the
// workbook's tab editor open over a tab with the whole name selected; and the calibration tool on its
// first step, then three steps on. The warning sign is also
// checked by its pixels: the flagged button's top-left corner must differ from the plain one's.
// Usage: velmarin_page_tool_shots OUTPUT_FOLDER
#include "tests/support/ui/ProgramPictures.h"
#include "tests/support/workbook/TestOutputTool.h"

#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void Settle()
{
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

bool Write(const QPixmap& picture, const QString& folder, const QString& name)
{
    const QString path = folder + QLatin1Char('/') + name;
    if (picture.isNull() || !picture.save(path)) {
        std::fprintf(stderr, "page tool shots: %s was not written\n", qPrintable(name));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The pixels of the button's top-left 16 by 16 corner that the plain button does not have.
int FlaggedPixels(const QImage& flagged, const QImage& plain)
{
    int differing = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            differing += flagged.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
    }
    return differing;
}

bool ShootOutputTool(const QString& folder)
{
    OrvikOutput first(9);
    first.SetName(QStringLiteral("Output 1"));
    OrvikOutput second(9);
    second.SetName(QStringLiteral("Output 2"));
    TestOutputTool tool(9);
    tool.AddOutput(&first);
    tool.AddOutput(&second);
    tool.SetCodeControlled(true, false);
    tool.resize(280, 260);
    tool.show();
    Settle();
    ZToolButtonController* flagged = tool.GetToolButtonController(second.GetEUID());
    if (!flagged)
        return false;
    const QImage plain = flagged->grab().toImage();
    tool.SetWarningIcon(true, flagged);
    Settle();
    const int pixels = FlaggedPixels(flagged->grab().toImage(), plain);
    std::printf("page tool shots: the warning sign changes %d of the corner's 256 pixels\n", pixels);
    return Write(tool.grab(), folder, QStringLiteral("output-tool-sections.png")) && pixels > 40;
}

bool ShootTabEditor(const QString& folder)
{
    ZUndoStack::Initialize(true);
    PageToolManager::Create();
    bool written = false;
    {
        Workbook workbook(nullptr, true);
        workbook.resize(700, 300);
        workbook.show();
        QMetaObject::invokeMethod(&workbook, "SlotAddNewPage");
        Settle();
        QMetaObject::invokeMethod(&workbook, "SignalRenamePage");
        Settle();
        ZLineEdit* editor = workbook.GetTabBar()->GetEditor();
        std::printf("page tool shots: the editor shows \"%s\", \"%s\" selected\n", qPrintable(editor->text()),
            qPrintable(editor->selectedText()));
        written = Write(workbook.grab(QRect(0, 0, 700, 80)), folder, QStringLiteral("tab-editor.png"))
            && editor->isVisible() && editor->selectedText() == editor->text();
    }
    PageToolManager::Destroy();
    ZUndoStack::DestroyInstance();
    return written;
}

bool ShootCalibrationTool(const QString& folder)
{
    ZUndoStack::Initialize(true);
    bool written = false;
    {
        CalibrationTool tool;
        tool.resize(300, 420);
        tool.show();
        Settle();
        written = Write(tool.grab(), folder, QStringLiteral("calibration-tool.png"));
        // Steps taken stack below each other; the wizard of a tool with no hardware follows the flow
        // of a two-point calibration.
        CalibrationWizard* wizard = tool.GetWizard();
        for (int step = 0; step < 3; ++step)
            wizard->next();
        Settle();
        std::printf("page tool shots: the calibration wizard stands on page %d\n", wizard->GetCurrentId());
        written = Write(tool.grab(), folder, QStringLiteral("calibration-tool-steps.png")) && written
            && wizard->GetCurrentId() == 4;
    }
    ZUndoStack::DestroyInstance();
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    UseProgramPictures();
    QFile strings(
        QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Strings/Velmarin_enu.txt"));
    if (!strings.open(QIODevice::ReadOnly) || !ZResourceManager::LoadStrings(strings)) {
        std::fprintf(stderr, "page tool shots: no texts beside the program\n");
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool tool = ShootOutputTool(folder);
    const bool editor = ShootTabEditor(folder);
    const bool calibration = ShootCalibrationTool(folder);
    return tool && editor && calibration ? 0 : 1;
}
