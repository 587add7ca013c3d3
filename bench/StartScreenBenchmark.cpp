// The start screen of the only page of a workbook rebuilt from index files in a temporary folder: six
// entry buttons and the eight quick starts of the connected interface, against making and deleting the
// same number of plain text items in a scene; and switching among the ten pages of a workbook whose
// start screens read the same files.
#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "tests/support/hardware/CallJournal.h"
#include "tests/support/hardware/RecordingInterface.h"

#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int EntryButtons = 6;
constexpr int QuickStarts = 8;
constexpr int PageCount = 10;
// The type of the connected interface whose quick starts are offered.
constexpr int InterfaceType = 4;

bool WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The two index files in a temporary folder, made the program's folders while it lives.
class IndexFolders
{
public:
    explicit IndexFolders(int deviceId)
    {
        const QString root = mRoot.path() + QStringLiteral("/Resources/Templates/");
        QDir().mkpath(root + QStringLiteral("EntryButtons"));
        QDir().mkpath(root + QStringLiteral("QuickStart"));
        QByteArray buttons = "<EntryButtons>";
        for (int i = 1; i <= EntryButtons; ++i)
            buttons += QByteArray("<EntryButtonIcon ButtonID='") + QByteArray::number(i)
                + "' StringID='13322' ImageName='display_Graph.ico'><Experiment FileName='a.vlm'/>"
                  "<Experiment FileName='b.vlm'/></EntryButtonIcon>";
        buttons += "<EntryButtonText StringID='13330' ButtonID='15'/><EntryButtonText StringID='13329' "
                   "ButtonID='16'/></EntryButtons>";
        QByteArray quick = "<QuickStarts><QuickStart DeviceID='" + QByteArray::number(deviceId) + "'>";
        for (int i = 1; i <= QuickStarts; ++i)
            quick += "<Experiment FileName='q" + QByteArray::number(i) + ".vlm' StringID='13324'/>";
        quick += "</QuickStart></QuickStarts>";
        mWritten = WriteFile(root + QStringLiteral("EntryButtons/_Index.xml"), buttons)
            && WriteFile(root + QStringLiteral("QuickStart/qsIndex.xml"), quick);
        ApplicationPaths& paths = GetApplicationPaths();
        const QDir program(paths.GetApplicationDirectory());
        paths.SetFolderBesideProgram(
            ApplicationPaths::EntryButtons, program.relativeFilePath(root + "EntryButtons") + "/");
        paths.SetFolderBesideProgram(
            ApplicationPaths::QuickStarts, program.relativeFilePath(root + "QuickStart") + "/");
    }
    bool IsWritten() const { return mWritten; }

private:
    QTemporaryDir mRoot;
    bool mWritten = false;
};

// The services a workbook stands on, and the hub with one connected interface.
class Services
{
public:
    Services()
    {
        BenchGuiApplication();
        ZUndoStack::Initialize(true);
        PageToolManager::Create();
        OrvikHardware::Create(true, HardwareBuses());
        auto* iface = new RecordingInterface(mJournal, QStringLiteral("Bench"), InterfaceType);
        iface->SetConnected(true);
        OrvikHardware::Instance()->AppendInterface(iface);
    }
    ~Services()
    {
        OrvikHardware::Destroy();
        PageToolManager::Destroy();
        ZUndoStack::DestroyInstance();
    }

private:
    CallJournal mJournal;
};

void StartScreenUpdate(benchmark::State& state)
{
    Services services;
    IndexFolders folders(InterfaceType);
    Workbook workbook(nullptr, true);
    workbook.resize(1200, 800);
    workbook.show();
    WorkbookPageEmptyStartup* start = workbook.GetActivePage()->GetContentScene()->GetStartScreen();
    start->ShowEntryForm();
    if (!folders.IsWritten() || start->GetEntryButtons().size() < EntryButtons
        || start->GetQuickStarts().size() != QuickStarts) {
        state.SkipWithError("the start screen did not show 6 entry buttons and 8 quick starts");
        return;
    }
    for (auto _ : state)
        start->UpdateStartUp();
}
BENCHMARK(StartScreenUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

void StartScreenUpdate_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    QGraphicsScene scene(0, 0, 1200, 800);
    QList<QGraphicsSimpleTextItem*> items;
    for (auto _ : state) {
        qDeleteAll(items);
        items.clear();
        // The buttons with their two experiments each, the text buttons and the quick starts.
        for (int i = 0; i < EntryButtons * 3 + 2 + QuickStarts; ++i)
            items.append(scene.addSimpleText(QStringLiteral("Collect Sensor Data")));
    }
    qDeleteAll(items);
}
BENCHMARK(StartScreenUpdate_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void StartScreenPageSwitch(benchmark::State& state)
{
    Services services;
    IndexFolders folders(InterfaceType);
    Workbook workbook(nullptr, true);
    workbook.resize(1200, 800);
    workbook.show();
    while (workbook.count() < PageCount)
        QMetaObject::invokeMethod(&workbook, "SlotAddNewPage");
    int index = 0;
    for (auto _ : state) {
        index = (index + 1) % workbook.count();
        workbook.setCurrentIndex(index);
        workbook.repaint();
    }
}
BENCHMARK(StartScreenPageSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
