#pragma once
#include <QString>
#include <QStringList>
#include <Qt>

class QAction;
class QDialog;
class QDrag;
class QMenu;
class QObject;
class QPoint;
struct ZAskAnswer;
struct ZAskRequest;
struct ZFileRequest;

// The one seam through which the program waits on a person: message boxes, file and folder choices,
// its own modal dialogs, context menus and drags. Every one of them runs a nested event loop, so only
// the asker runs them: the program installs the widget asker at start-up, a test installs a scripted
// one for its scope (ZUserAskerScope). Without an installed asker nobody is asked: each request is
// logged and answered as if the user had escaped it. Dialogs, menus and drags are named by their
// object name (their class name when they have none). Main thread only.
class IUserAsker
{
public:
    virtual ~IUserAsker() = default;

    virtual ZAskAnswer Ask(const ZAskRequest& request) = 0;
    // The chosen path; empty for Cancel.
    virtual QString ChooseOpenFile(const ZFileRequest& request) = 0;
    // Several existing files at once; empty for Cancel. By default the choice of one.
    virtual QStringList ChooseOpenFiles(const ZFileRequest& request);
    virtual QString ChooseSaveFile(const ZFileRequest& request) = 0;
    virtual QString ChooseFolder(const ZFileRequest& request) = 0;
    // Runs the dialog modally; its result code (accepted or rejected).
    virtual int RunDialog(QDialog* dialog) = 0;
    // Runs the menu at a point of the screen; the chosen action, or null.
    virtual QAction* ExecMenu(QMenu* menu, const QPoint& globalPosition, QAction* atAction = nullptr) = 0;
    // Runs the drag; the drop action that ended it.
    virtual Qt::DropAction ExecDrag(QDrag* drag, Qt::DropActions supported, Qt::DropAction defaultAction) = 0;

    // The installed asker; never null.
    static IUserAsker& Instance();
    // Installs an asker (null: none) and returns the one installed before (null: none).
    static IUserAsker* Install(IUserAsker* asker);

    // The name under which a dialog, menu or drag is asked for.
    static QString NameOf(const QObject* object);
};
