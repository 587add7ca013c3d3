/*
 * Builds the web view around one page and carries scripts and their results between that page and
 * the code tool. The constructor joins tool, bridge, channel and page first and sets the address
 * after that. Each finished load leads to finishedLoading, which passes the language and text
 * tables in; later scripts arrive through runJavaScript as a signal of the tool. PrepareEngine and
 * ReasonWithoutEngine are static and need no view, so they can be asked before one is made.
 */
#include "CrossPlatform/codetool/QtWebEngineWrapper.h"

#include "CrossPlatform/codetool/SenseAndControlBridge.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/codetool/SenseAndControlWebPage.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace {

const char* const SandboxVariable = "QTWEBENGINE_DISABLE_SANDBOX";

// Either route counts: a non-empty value of the variable, even "0", or the switch among the
// Chromium flags.
bool SandboxLeftOut()
{
    return !qEnvironmentVariableIsEmpty(SandboxVariable)
        || qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

QString HelperProgram()
{
    const QString chosen = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (!chosen.isEmpty())
        return chosen;
    return QLibraryInfo::location(QLibraryInfo::LibraryExecutablesPath)
        + QStringLiteral("/QtWebEngineProcess");
}

// Looked up anew on each call, so a finished load copes with a tool that was there at construction
// and is gone now.
SenseAndControlTool* CodeTool()
{
    PageToolManager* manager = PageToolManager::Instance();
    return manager != nullptr ? manager->GetSenseAndControlTool() : nullptr;
}

} // namespace

QtWebEngineWrapper::QtWebEngineWrapper(const QString& address, QWidget* parent)
    : QWidget(parent)
{
    SenseAndControlTool* tool = CodeTool();
    if (tool == nullptr)
        return;
    connect(tool, &SenseAndControlTool::runJavaScript, this, &QtWebEngineWrapper::runJavaScript);

    mBridge = new SenseAndControlBridge(this);
    connect(mBridge, &SenseAndControlBridge::SignalSendMessage, tool, &SenseAndControlTool::sendMessage);
    // Queued, so the page's call has returned before the tool starts its work on it.
    connect(mBridge, &SenseAndControlBridge::SignalLanguageLoaded, tool, &SenseAndControlTool::LanguageLoaded,
        Qt::QueuedConnection);

    auto* channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("javascriptBridge"), mBridge);

    // Accepts a plain path as well as a URL: "/opt/x/www/index.html" becomes a file URL with the
    // folder "/opt/x/www", while a web address leaves the folder empty.
    const QUrl url = QUrl::fromUserInput(address);
    const QString folder = url.isLocalFile() ? QFileInfo(url.toLocalFile()).absolutePath() : QString();
    auto* page = new SenseAndControlWebPage(folder, this);
    connect(page, &QWebEnginePage::loadFinished, this, &QtWebEngineWrapper::finishedLoading);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
        [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
            if (status == QWebEnginePage::NormalTerminationStatus)
                return;
            qWarning() << "code page: the web engine's page process ended, status" << status << "code"
                       << exitCode;
            emit PageStopped(ZResourceManager::GetString(PageProcessEndedText));
        });
    // The channel is set before the address, so that the bridge is in place when the page's first
    // scripts run.
    page->setWebChannel(channel);
    page->setUrl(url);
    page->setBackgroundColor(QColor(255, 255, 255));

    mView = new QWebEngineView(this);
    // The view does not take over a page that has another parent; the destructor relies on this
    // when it deletes the two separately.
    mView->setPage(page);
    // The local page needs no plug-ins, remote content or windows of its own; the engine opens
    // windows for scripts unless told not to.
    QWebEngineSettings* settings = mView->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    mView->setContextMenuPolicy(Qt::NoContextMenu);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
}

void QtWebEngineWrapper::PrepareEngine()
{
    if (geteuid() != 0 || SandboxLeftOut())
        return;
    qInfo("code page: the system administrator's account; the web engine starts without its sandbox");
    // The engine reads its environment when it starts, hence the call before the application
    // object. From here on SandboxLeftOut is true, so ReasonWithoutEngine no longer answers
    // SandboxText.
    qputenv(SandboxVariable, "1");
}

int QtWebEngineWrapper::ReasonWithoutEngine(const QString& platformName)
{
    // The first reason found wins: on "offscreen" the answer is NoDisplayText even if the helper
    // program is missing too.
    if (platformName == QLatin1String("offscreen"))
        return NoDisplayText;
    if (!QFileInfo(HelperProgram()).isExecutable())
        return NoHelperText;
    if (geteuid() == 0 && !SandboxLeftOut())
        return SandboxText;
    return 0;
}

QtWebEngineWrapper::~QtWebEngineWrapper()
{
    // The page outlives neither the view that shows it nor the channel it publishes.
    if (mView == nullptr)
        return;
    // Fetched while the view still exists; afterwards nothing else here leads to the page.
    QWebEnginePage* page = mView->page();
    delete mView;
    mView = nullptr;
    if (page != nullptr)
        page->setWebChannel(nullptr);
    // Deleting the page by hand also takes it off this widget's child list, so QObject does not
    // delete it again.
    delete page;
}

void QtWebEngineWrapper::finishedLoading(bool)
{
    // Also after a failed load: the page is told its language whatever it could show.
    SenseAndControlTool* tool = mView != nullptr && mView->page() != nullptr ? CodeTool() : nullptr;
    if (tool == nullptr)
        return;
    const auto ignore = [](const QVariant&) {};
    // The language goes in as a quoted string, the table as a bare object literal, as in
    // initialize("en",{"a":"b"}). Both are filled in by one arg call, so a "%2" inside a text is
    // not taken for a placeholder.
    mView->page()->runJavaScript(
        QStringLiteral("initialize(\"%1\",%2)")
            .arg(ZLocaleSettings::GetLanguageAbbreviation(), tool->BuildStringJSONObject()),
        ignore);
    mView->page()->runJavaScript(
        QStringLiteral("initializeUnitStrings(%1)").arg(tool->BuildRotationalUnitStringJSONObject()), ignore);
}

void QtWebEngineWrapper::runJavaScript(QString js, RunJavaScriptCallback completionCallback)
{
    QWebEnginePage* page = mView != nullptr ? mView->page() : nullptr;
    if (page == nullptr) {
        qWarning("code page: no page for a script");
        completionCallback(QVariant());
        return;
    }
    // The result comes later, so the lambda holds its own copy of the callback, which keeps the
    // shared function alive until then.
    page->runJavaScript(js, [completionCallback](const QVariant& result) { completionCallback(result); });
}
