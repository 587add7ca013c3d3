// From the code tool's page host being made to the tool's LanguageLoaded: the engine's page, the web
// channel, the editor's scripts, our blocks, the strings and the first requests. Against a plain web
// view in the same run loading a minimal page with the same editor scripts that makes an empty
// workspace and says so by changing its title. The engine is started once before either is timed.
#include "CrossPlatform/codetool/QtWebEngineWrapper.h"
#include "CrossPlatform/codetool/SenseAndControlBridge.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int LoadTimeoutMs = 30000;

QString PageFolder()
{
    return QStringLiteral(VELMARIN_CODE_PAGE_FOLDER);
}

// The engine wants its shared contexts and flags before the application object exists; then the
// tool with the hub and the repository it describes to the page.
bool Prepare()
{
    static const bool ready = [] {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        BenchGuiApplication();
        SetResourceDir(QDir(QStringLiteral(VELMARIN_RESOURCE_FOLDER)));
        // The page gets the strings of a language, as in the program.
        ZLocaleSettings::LoadLanguages(QStringLiteral("enu"), false,
            QDir(QStringLiteral(VELMARIN_RESOURCE_FOLDER)), QStringLiteral("Velmarin"));
        OrvikHardware::Create(true, HardwareBuses());
        ZDataRepository::CreateInstance();
        ZUndoStack::Initialize(true);
        PageToolManager::Create();
        return PageToolManager::Instance()->GetSenseAndControlTool() != nullptr
            && QFile::exists(PageFolder() + QStringLiteral("/index.html"));
    }();
    return ready;
}

// Runs the loop until the signal comes or the time is up; false on the time.
template <typename Sender, typename Signal>
bool WaitFor(Sender* sender, Signal signal, const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Queued as the tool's own slot is, so that it has run when the loop ends.
    QObject::connect(
        sender, signal, &loop,
        [&] {
            if (done())
                loop.quit();
        },
        Qt::QueuedConnection);
    timeout.start(LoadTimeoutMs);
    loop.exec();
    return timeout.isActive();
}

bool LoadProgramPage()
{
    QtWebEngineWrapper host(PageFolder() + QStringLiteral("/index.html"));
    SenseAndControlBridge* bridge = host.GetBridge();
    return bridge != nullptr
        && WaitFor(bridge, &SenseAndControlBridge::SignalLanguageLoaded, [] { return true; });
}

// The minimal page beside the editor's scripts, which it names by their absolute addresses.
QString WriteBaselinePage(const QTemporaryDir& folder)
{
    const QString scripts = QUrl::fromLocalFile(PageFolder() + QStringLiteral("/blockly/")).toString();
    const QString page = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>loading</title>"
        "<script src=\"%1blockly_compressed.js\"></script><script src=\"%1blocks_compressed.js\"></script>"
        "<script src=\"%1lua_compressed.js\"></script><script src=\"%1msg/en.js\"></script></head>"
        "<body style=\"margin:0\"><div id=\"w\" style=\"width:800px;height:600px\"></div><script>"
        "window.addEventListener('load', function () { Blockly.inject('w', {}); document.title = 'ready'; });"
        "</script></body></html>")
                             .arg(scripts);
    const QString path = folder.filePath(QStringLiteral("minimal.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(page.toUtf8()) < 0)
        return QString();
    return path;
}

bool LoadMinimalPage(const QString& path)
{
    QWebEngineView view;
    view.resize(800, 600);
    view.setUrl(QUrl::fromLocalFile(path));
    return WaitFor(&view, &QWebEngineView::titleChanged, [&view] { return view.title() == "ready"; });
}

// The engine's own start-up is paid once, outside both figures.
bool WarmUp(const QString& minimal)
{
    static const bool warm = LoadMinimalPage(minimal) && LoadProgramPage();
    return warm;
}

template <typename Load> void Run(benchmark::State& state, Load load)
{
    if (!Prepare()) {
        state.SkipWithError("no code tool or no page beside the program");
        return;
    }
    QTemporaryDir folder;
    const QString minimal = folder.isValid() ? WriteBaselinePage(folder) : QString();
    if (minimal.isEmpty() || !WarmUp(minimal)) {
        state.SkipWithError("a page did not load");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = load(minimal);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!loaded) {
            state.SkipWithError("a page did not load in time");
            break;
        }
    }
}

void CodePageStart(benchmark::State& state)
{
    Run(state, [](const QString&) { return LoadProgramPage(); });
}
BENCHMARK(CodePageStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void CodePageStart_Baseline(benchmark::State& state)
{
    Run(state, [](const QString& minimal) { return LoadMinimalPage(minimal); });
}
BENCHMARK(CodePageStart_Baseline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
