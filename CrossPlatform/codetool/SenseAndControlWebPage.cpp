/*
 * Puts the page's script dialogs and navigations under the application's control. Both dialog
 * callbacks block on the user asker and hand its answer back to the script. Navigations are judged
 * by IsPageAddress against the folder that the constructor stored in absolute, cleaned form;
 * tested addresses are brought to the same form, so a prefix comparison is enough.
 */
#include "CrossPlatform/codetool/SenseAndControlWebPage.h"

#include "CrossPlatform/codetool/SenseAndControlRequestInterceptor.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QInputDialog>
#include <QLabel>

SenseAndControlWebPage::SenseAndControlWebPage(const QString& pageFolder, QObject* parent)
    : QWebEnginePage(parent)
    , mPageFolder(QDir::cleanPath(QDir(pageFolder).absolutePath()))
{
    // Navigations are held below; every other request of the page by its interceptor.
    setUrlRequestInterceptor(new SenseAndControlRequestInterceptor(pageFolder, this));
}

bool SenseAndControlWebPage::IsPageAddress(const QUrl& url) const
{
    if (!url.isLocalFile() || mPageFolder.isEmpty())
        return false;
    const QString path = QDir::cleanPath(QDir(url.toLocalFile()).absolutePath());
    return path.startsWith(mPageFolder + QLatin1Char('/'));
}

bool SenseAndControlWebPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
    ZAskRequest request;
    request.mId = QStringLiteral("CodePageConfirm");
    request.mKind = ZAskKind::Question;
    request.mText = msg;
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    request.mDefaultButton = ZAskButton::NoButton;
    request.mParent = QApplication::activeWindow();
    return IUserAsker::Instance().Ask(request).mButton == ZAskButton::Yes;
}

bool SenseAndControlWebPage::javaScriptPrompt(
    const QUrl&, const QString& msg, const QString& defaultValue, QString* result)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("CodePagePrompt"));
    dialog.setWindowTitle(QString());
    dialog.setInputMode(QInputDialog::TextInput);
    // The label must exist before the loop below, because findChildren returns only labels that
    // are already there.
    dialog.setLabelText(msg);
    // The question comes from a block file.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(defaultValue);
    const bool accepted = IUserAsker::Instance().RunDialog(&dialog) == QDialog::Accepted;
    // On cancel the result stays untouched and the script's prompt() yields null; an accepted
    // empty text is still an answer.
    if (accepted && result != nullptr)
        *result = dialog.textValue();
    return accepted;
}

// The frame flag is ignored, so sub-frames obey the same rule as the main frame.
bool SenseAndControlWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool)
{
    if (IsPageAddress(url))
        return true;
    qWarning().noquote() << "navigation refused:" << url.toString();
    const QString scheme = url.scheme();
    if (type == NavigationTypeLinkClicked
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http")))
        QDesktopServices::openUrl(url);
    return false;
}

QWebEnginePage* SenseAndControlWebPage::createWindow(WebWindowType)
{
    qWarning("new window refused");
    return nullptr;
}
