/*
 * Tests queue answers, and each request from the program is logged first and then matched against
 * that queue by group and id. Logging comes first so that a request without an answer still shows
 * in Requests. A match leaves the queue, so one answer serves one request. Without a match the
 * caller gets the cancelled result of that request and runs on, while the test is marked as
 * failed.
 */
#include "tests/support/ui/ScriptedAsker.h"

#include "framework/core/ui/ZAskAnswer.h"

#include <QAction>
#include <QDialog>
#include <QDrag>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

// mScope is declared after both lists, so they are ready before it receives this object, and it is
// destroyed before them.
ScriptedAsker::ScriptedAsker()
    : mScope(*this)
{
}

ScriptedAsker::~ScriptedAsker()
{
    // ADD_FAILURE does not stop the function, so each leftover answer is reported on its own.
    for (const Script& script : mScripts)
        ADD_FAILURE() << "an answer for \"" << script.mId.toStdString() << "\" was never asked for";
}

ScriptedAsker::Script ScriptedAsker::NewScript(Group group, const QString& id)
{
    Script script;
    script.mGroup = group;
    script.mId = id;
    return script;
}

void ScriptedAsker::Answer(const QString& id, ZAskButton::Enum button, bool checked)
{
    Script script = NewScript(Group::Question, id);
    script.mButton = button;
    script.mChecked = checked;
    mScripts.append(script);
}

void ScriptedAsker::AnswerFile(const QString& id, const QString& path)
{
    Script script = NewScript(Group::File, id);
    script.mPath = path;
    mScripts.append(script);
}

void ScriptedAsker::AnswerFiles(const QString& id, const QStringList& paths)
{
    Script script = NewScript(Group::File, id);
    // value(0) gives an empty string for an empty list. With the paths a and b queued, a
    // single-file choice of this id returns a, and ChooseOpenFiles returns both.
    script.mPath = paths.value(0);
    script.mPaths = paths;
    mScripts.append(script);
}

void ScriptedAsker::AnswerDialog(const QString& id, std::function<int(QDialog&)> run)
{
    Script script = NewScript(Group::Dialog, id);
    script.mDialog = std::move(run);
    mScripts.append(script);
}

void ScriptedAsker::AnswerMenu(const QString& id, std::function<QAction*(QMenu&)> choose)
{
    Script script = NewScript(Group::Menu, id);
    script.mMenu = std::move(choose);
    mScripts.append(script);
}

void ScriptedAsker::AnswerDrag(const QString& id, Qt::DropAction action)
{
    Script script = NewScript(Group::Drag, id);
    script.mDrop = action;
    mScripts.append(script);
}

void ScriptedAsker::PlayDrag(const QString& id, std::function<Qt::DropAction(QDrag&)> play)
{
    Script script = NewScript(Group::Drag, id);
    script.mDrag = std::move(play);
    mScripts.append(script);
}

QList<ScriptedAsker::Request> ScriptedAsker::RequestsOf(const QString& id) const
{
    QList<Request> found;
    for (const Request& request : mRequests) {
        if (request.mId == id)
            found.append(request);
    }
    return found;
}

bool ScriptedAsker::TakeScript(Group group, const QString& id, const QString& text, Script& script)
{
    for (int i = 0; i < mScripts.size(); ++i) {
        // Both parts must match, so a question and a menu may share an id without taking each
        // other's answer. The scan runs from the front, which keeps the order of queuing for equal
        // ids.
        if (mScripts[i].mGroup == group && mScripts[i].mId == id) {
            script = mScripts.takeAt(i);
            return true;
        }
    }
    ADD_FAILURE() << "unscripted request \"" << id.toStdString() << "\": " << text.toStdString();
    return false;
}

ZAskAnswer ScriptedAsker::Ask(const ZAskRequest& request)
{
    // Null when the parent is not a widget; the recorded window title then stays empty.
    auto* over = qobject_cast<QWidget*>(request.mParent);
    mRequests.append(Request { Kind::Question, request.mId, request.mTitle, request.mText, request, {}, {},
        over ? over->window()->windowTitle() : QString() });
    Script script;
    if (!TakeScript(Group::Question, request.mId, request.mText, script))
        return ZAskAnswer { request.EscapeButton(), request.mChecked };
    // A question without check box text hands back its own checked state: Answer(id, button, true)
    // still returns false there if the request came with false.
    return ZAskAnswer { script.mButton,
        request.mCheckBoxText.isEmpty() ? request.mChecked : script.mChecked };
}

QString ScriptedAsker::ChooseFile(Kind kind, const ZFileRequest& request)
{
    // The start of the choice is stored as the text, whereas a failure message shows the title.
    mRequests.append(Request { kind, request.mId, request.mTitle, request.mStart, {}, request, {}, {} });
    Script script;
    if (!TakeScript(Group::File, request.mId, request.mTitle, script))
        return QString();
    return script.mPath;
}

QString ScriptedAsker::ChooseOpenFile(const ZFileRequest& request)
{
    return ChooseFile(Kind::OpenFile, request);
}

QStringList ScriptedAsker::ChooseOpenFiles(const ZFileRequest& request)
{
    mRequests.append(
        Request { Kind::OpenFiles, request.mId, request.mTitle, request.mStart, {}, request, {}, {} });
    Script script;
    if (!TakeScript(Group::File, request.mId, request.mTitle, script))
        return QStringList();
    // AnswerFile fills only the single path, so it is wrapped here: a queued a.txt gives a list of
    // one. An empty path gives an empty list, which means cancelled.
    return script.mPaths.isEmpty() && !script.mPath.isEmpty() ? QStringList { script.mPath } : script.mPaths;
}

QString ScriptedAsker::ChooseSaveFile(const ZFileRequest& request)
{
    return ChooseFile(Kind::SaveFile, request);
}

QString ScriptedAsker::ChooseFolder(const ZFileRequest& request)
{
    return ChooseFile(Kind::Folder, request);
}

int ScriptedAsker::RunDialog(QDialog* dialog)
{
    const QString id = NameOf(dialog);
    const QString title = dialog ? dialog->windowTitle() : QString();
    mRequests.append(Request { Kind::Dialog, id, title, QString(), {}, {}, {}, {} });
    Script script;
    // The null test comes first, so a null dialog is logged and rejected without using up an
    // answer.
    if (!dialog || !TakeScript(Group::Dialog, id, title, script))
        return QDialog::Rejected;
    // Calling an empty std::function throws, so an answer queued without one counts as rejected.
    return script.mDialog ? script.mDialog(*dialog) : QDialog::Rejected;
}

QAction* ScriptedAsker::ExecMenu(QMenu* menu, const QPoint& globalPosition, QAction*)
{
    const QString id = NameOf(menu);
    const QString title = menu ? menu->title() : QString();
    mRequests.append(Request { Kind::Menu, id, title, QString(), {}, {}, globalPosition, {} });
    Script script;
    if (!menu || !TakeScript(Group::Menu, id, title, script))
        return nullptr;
    return script.mMenu ? script.mMenu(*menu) : nullptr;
}

Qt::DropAction ScriptedAsker::ExecDrag(QDrag* drag, Qt::DropActions, Qt::DropAction)
{
    const QString id = NameOf(drag);
    mRequests.append(Request { Kind::Drag, id, QString(), QString(), {}, {}, {}, {} });
    Script script;
    if (!drag || !TakeScript(Group::Drag, id, QString(), script))
        return Qt::IgnoreAction;
    // A function from PlayDrag wins; an answer from AnswerDrag has none, so its fixed action is
    // returned.
    return script.mDrag ? script.mDrag(*drag) : script.mDrop;
}
