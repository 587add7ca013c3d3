#include "framework/core/ui/IUserAsker.h"

#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/ui/ZFileRequest.h"

#include <QDebug>
#include <QMetaObject>
#include <QObject>
#include <QPoint>

namespace {

// Stands in while no asker is installed (before start-up has made the widgets, or in a program
// without them): nobody is there to answer, so every request is logged and escaped.
class NoUserAsker final : public IUserAsker
{
public:
    ZAskAnswer Ask(const ZAskRequest& request) override
    {
        Log("question", request.mId, request.mText);
        return ZAskAnswer { request.EscapeButton(), request.mChecked };
    }
    QString ChooseOpenFile(const ZFileRequest& request) override { return LogFile(request); }
    QString ChooseSaveFile(const ZFileRequest& request) override { return LogFile(request); }
    QString ChooseFolder(const ZFileRequest& request) override { return LogFile(request); }
    // The widget types are out of reach here, so these name only what was asked for.
    int RunDialog(QDialog*) override
    {
        Log("dialog", QString(), QString());
        return 0;
    }
    QAction* ExecMenu(QMenu*, const QPoint&, QAction*) override
    {
        Log("menu", QString(), QString());
        return nullptr;
    }
    Qt::DropAction ExecDrag(QDrag*, Qt::DropActions, Qt::DropAction) override
    {
        Log("drag", QString(), QString());
        return Qt::IgnoreAction;
    }

private:
    static void Log(const char* kind, const QString& id, const QString& text)
    {
        QString line = QStringLiteral("IUserAsker : nobody to answer the ") + QLatin1String(kind);
        if (!id.isEmpty())
            line += QStringLiteral(" \"%1\"").arg(id);
        if (!text.isEmpty())
            line += QStringLiteral(": ") + text;
        qWarning().noquote() << line;
    }
    static QString LogFile(const ZFileRequest& request)
    {
        Log("file choice", request.mId, request.mTitle);
        return QString();
    }
};

NoUserAsker gNoUserAsker;
IUserAsker* gInstalledAsker = nullptr;

} // namespace

QStringList IUserAsker::ChooseOpenFiles(const ZFileRequest& request)
{
    const QString path = ChooseOpenFile(request);
    return path.isEmpty() ? QStringList() : QStringList { path };
}

IUserAsker& IUserAsker::Instance()
{
    return gInstalledAsker ? *gInstalledAsker : gNoUserAsker;
}

IUserAsker* IUserAsker::Install(IUserAsker* asker)
{
    IUserAsker* previous = gInstalledAsker;
    gInstalledAsker = asker;
    return previous;
}

QString IUserAsker::NameOf(const QObject* object)
{
    if (!object)
        return QString();
    if (!object->objectName().isEmpty())
        return object->objectName();
    return QString::fromLatin1(object->metaObject()->className());
}
