#pragma once
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskButton.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/ui/ZFileRequest.h"
#include "framework/core/ui/ZUserAskerScope.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

// The user asker of a test: installed for its lifetime, it answers each request by the answers the
// test gave for that id, first given first used, and records every request with its texts. A request
// nobody scripted fails the test, naming its id and text, and is escaped, so a test never waits on a
// person; an answer left unused when the asker goes fails the test too. Main thread.
class ScriptedAsker final : public IUserAsker
{
public:
    enum class Kind { Question, OpenFile, SaveFile, Folder, Dialog, Menu, Drag, OpenFiles };

    // One request as it came.
    struct Request
    {
        Kind mKind;
        QString mId;
        QString mTitle;
        // The question's text, or the start of a file choice.
        QString mText;
        ZAskRequest mQuestion;
        ZFileRequest mFile;
        // Where a menu was to run.
        QPoint mPosition;
        // The title of the window a question was asked over, as it read then.
        QString mWindowTitle;
    };

    ScriptedAsker();
    ~ScriptedAsker() override;
    ScriptedAsker(const ScriptedAsker&) = delete;
    ScriptedAsker& operator=(const ScriptedAsker&) = delete;

    void Answer(const QString& id, ZAskButton::Enum button, bool checked = false);
    // For an open, save or folder choice of that id; empty cancels.
    void AnswerFile(const QString& id, const QString& path);
    // For a choice of several files of that id; empty cancels.
    void AnswerFiles(const QString& id, const QStringList& paths);
    // The script may edit the dialog's widgets; it gives the dialog's result.
    void AnswerDialog(const QString& id, std::function<int(QDialog&)> script);
    // Chooses an action of the menu, or null.
    void AnswerMenu(const QString& id, std::function<QAction*(QMenu&)> choose);
    void AnswerDrag(const QString& id, Qt::DropAction action);
    // Plays the drag (the script sends the drag and drop events it wants with the drag's data); it
    // gives the drop action that ended it.
    void PlayDrag(const QString& id, std::function<Qt::DropAction(QDrag&)> play);

    const QList<Request>& Requests() const { return mRequests; }
    // The requests of that id.
    QList<Request> RequestsOf(const QString& id) const;

    ZAskAnswer Ask(const ZAskRequest& request) override;
    QString ChooseOpenFile(const ZFileRequest& request) override;
    QStringList ChooseOpenFiles(const ZFileRequest& request) override;
    QString ChooseSaveFile(const ZFileRequest& request) override;
    QString ChooseFolder(const ZFileRequest& request) override;
    int RunDialog(QDialog* dialog) override;
    QAction* ExecMenu(QMenu* menu, const QPoint& globalPosition, QAction* atAction = nullptr) override;
    Qt::DropAction ExecDrag(QDrag* drag, Qt::DropActions supported, Qt::DropAction defaultAction) override;

private:
    // File choices of any kind share their answers.
    enum class Group { Question, File, Dialog, Menu, Drag };

    struct Script
    {
        Group mGroup = Group::Question;
        QString mId;
        ZAskButton::Enum mButton = ZAskButton::NoButton;
        bool mChecked = false;
        QString mPath;
        QStringList mPaths;
        std::function<int(QDialog&)> mDialog;
        std::function<QAction*(QMenu&)> mMenu;
        Qt::DropAction mDrop = Qt::IgnoreAction;
        std::function<Qt::DropAction(QDrag&)> mDrag;
    };

    static Script NewScript(Group group, const QString& id);
    // Takes the first answer of that group and id; false (and a test failure) when there is none.
    bool TakeScript(Group group, const QString& id, const QString& text, Script& script);
    QString ChooseFile(Kind kind, const ZFileRequest& request);

    QList<Script> mScripts;
    QList<Request> mRequests;
    ZUserAskerScope mScope;
};
