#include "_OrvikGUILib/CrossPlatform/widgets/ZWidgetAsker.h"
#include "_OrvikGUILib/CrossPlatform/widgets/FileDialogLanguageModel.h"
#include "framework/core/language/ZLocaleSettings.h"

#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/ui/ZFileRequest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QDialog>
#include <QDrag>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>

static_assert(int(ZAskButton::Ok) == int(QMessageBox::Ok) && int(ZAskButton::Save) == int(QMessageBox::Save)
        && int(ZAskButton::SaveAll) == int(QMessageBox::SaveAll)
        && int(ZAskButton::Open) == int(QMessageBox::Open) && int(ZAskButton::Yes) == int(QMessageBox::Yes)
        && int(ZAskButton::YesToAll) == int(QMessageBox::YesToAll)
        && int(ZAskButton::No) == int(QMessageBox::No)
        && int(ZAskButton::NoToAll) == int(QMessageBox::NoToAll)
        && int(ZAskButton::Abort) == int(QMessageBox::Abort)
        && int(ZAskButton::Retry) == int(QMessageBox::Retry)
        && int(ZAskButton::Ignore) == int(QMessageBox::Ignore)
        && int(ZAskButton::Close) == int(QMessageBox::Close)
        && int(ZAskButton::Cancel) == int(QMessageBox::Cancel)
        && int(ZAskButton::Discard) == int(QMessageBox::Discard)
        && int(ZAskButton::Help) == int(QMessageBox::Help)
        && int(ZAskButton::Apply) == int(QMessageBox::Apply)
        && int(ZAskButton::Reset) == int(QMessageBox::Reset)
        && int(ZAskButton::RestoreDefaults) == int(QMessageBox::RestoreDefaults),
    "the asker's buttons carry the message box's values");

namespace {

QMessageBox::Icon AskerIconOf(ZAskKind::Enum kind)
{
    switch (kind) {
    case ZAskKind::Question:
        return QMessageBox::Question;
    case ZAskKind::Warning:
        return QMessageBox::Warning;
    case ZAskKind::Critical:
        return QMessageBox::Critical;
    case ZAskKind::Information:
        break;
    }
    return QMessageBox::Information;
}

QWidget* AskerParentWidget(QObject* parent)
{
    return qobject_cast<QWidget*>(parent);
}

// The window and the widget that had the keyboard before a modal window opened, given back when it
// closes: Qt leaves that to the window manager, and without one the keys would go nowhere. Right after
// one modal window another may open before the window given back is active again: that window is the
// one to give back then, else the one the request opens over.
class KeyboardKeeper
{
public:
    explicit KeyboardKeeper(QObject* over)
        : mWindow(QApplication::activeWindow())
    {
        if (!mWindow)
            mWindow = sGivenBack;
        if (!mWindow && qobject_cast<QWidget*>(over))
            mWindow = static_cast<QWidget*>(over)->window();
        mFocus = mWindow ? mWindow->focusWidget() : nullptr;
    }
    ~KeyboardKeeper()
    {
        if (!mWindow || !mWindow->isVisible())
            return;
        sGivenBack = mWindow;
        if (QApplication::activeWindow() != mWindow)
            mWindow->activateWindow();
        if (mFocus && mFocus->isVisible() && mFocus->window() == mWindow)
            mFocus->setFocus(Qt::ActiveWindowFocusReason);
    }
    KeyboardKeeper(const KeyboardKeeper&) = delete;
    KeyboardKeeper& operator=(const KeyboardKeeper&) = delete;

private:
    static QPointer<QWidget> sGivenBack;
    QPointer<QWidget> mWindow;
    QPointer<QWidget> mFocus;
};

QPointer<QWidget> KeyboardKeeper::sGivenBack;

// A file dialog of the request, starting where it says; on the heap, since its parent may go while it
// runs.
QFileDialog* MakeAskerFileDialog(
    const ZFileRequest& request, QFileDialog::AcceptMode acceptMode, QFileDialog::FileMode fileMode)
{
    auto* dialog = new QFileDialog(AskerParentWidget(request.mParent));
    // The widget dialog, the same on every desktop: a desktop's own one may drop the request's filters
    // or start folder.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Sizes and dates in the program's language, as its texts are.
    const QString language = ZLocaleSettings::GetQtLocaleName();
    if (!language.isEmpty())
        dialog->setProxyModel(new FileDialogLanguageModel(QLocale(language), dialog));
    dialog->setObjectName(request.mId);
    dialog->setWindowTitle(request.mTitle);
    dialog->setAcceptMode(acceptMode);
    dialog->setFileMode(fileMode);
    if (!request.mFilter.isEmpty())
        dialog->setNameFilter(request.mFilter);
    // A folder is opened, not proposed as the name: proposed, it would start in the folder above with
    // the folder's name typed in, and a save dialog's button would read Open.
    if (!request.mStart.isEmpty()
        && (fileMode == QFileDialog::Directory || QFileInfo(request.mStart).isDir()))
        dialog->setDirectory(request.mStart);
    else if (!request.mStart.isEmpty())
        dialog->selectFile(request.mStart);
    return dialog;
}

// Runs a file dialog and deletes it; the one path chosen, or empty.
QString RunAskerFileDialog(QFileDialog* dialog)
{
    const KeyboardKeeper keyboard(dialog->parent());
    QPointer<QFileDialog> guard(dialog);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!guard)
        return QString();
    const QStringList files = dialog->selectedFiles();
    delete dialog;
    return accepted && !files.isEmpty() ? files.first() : QString();
}

} // namespace

ZAskAnswer ZWidgetAsker::Ask(const ZAskRequest& request)
{
    const KeyboardKeeper keyboard(request.mParent);
    // On the heap: the parent may go while the box runs, and takes the box with it.
    QPointer<QMessageBox> box = new QMessageBox(AskerIconOf(request.mKind), request.mTitle, request.mText,
        QMessageBox::StandardButtons(int(request.mButtons)), AskerParentWidget(request.mParent));
    box->setObjectName(request.mId);
    box->setTextFormat(Qt::PlainText);
    for (auto it = request.mButtonTexts.cbegin(); it != request.mButtonTexts.cend(); ++it) {
        if (QAbstractButton* button = box->button(QMessageBox::StandardButton(it.key())))
            button->setText(it.value());
    }
    box->setDefaultButton(QMessageBox::StandardButton(request.mDefaultButton));
    const ZAskButton::Enum escape = request.EscapeButton();
    if (escape != ZAskButton::NoButton)
        box->setEscapeButton(QMessageBox::StandardButton(escape));
    QCheckBox* check = nullptr;
    if (!request.mCheckBoxText.isEmpty()) {
        check = new QCheckBox(request.mCheckBoxText, box);
        check->setChecked(request.mChecked);
        box->setCheckBox(check);
    }
    box->exec();
    ZAskAnswer answer { escape, request.mChecked };
    if (box) {
        if (QAbstractButton* clicked = box->clickedButton())
            answer.mButton = ZAskButton::Enum(box->standardButton(clicked));
        if (check)
            answer.mChecked = check->isChecked();
        delete box;
    }
    qDebug().noquote() << QStringLiteral("ZWidgetAsker::Ask : \"%1\" answered %2")
                              .arg(request.mId)
                              .arg(uint(answer.mButton), 0, 16);
    return answer;
}

QString ZWidgetAsker::ChooseOpenFile(const ZFileRequest& request)
{
    return RunAskerFileDialog(
        MakeAskerFileDialog(request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile));
}

QStringList ZWidgetAsker::ChooseOpenFiles(const ZFileRequest& request)
{
    const KeyboardKeeper keyboard(request.mParent);
    QPointer<QFileDialog> dialog
        = MakeAskerFileDialog(request, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return QStringList();
    const QStringList files = accepted ? dialog->selectedFiles() : QStringList();
    delete dialog;
    return files;
}

QString ZWidgetAsker::ChooseSaveFile(const ZFileRequest& request)
{
    QFileDialog* dialog = MakeAskerFileDialog(request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    dialog->setDefaultSuffix(request.mDefaultSuffix);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.mConfirmOverwrite);
    return RunAskerFileDialog(dialog);
}

QString ZWidgetAsker::ChooseFolder(const ZFileRequest& request)
{
    QFileDialog* dialog = MakeAskerFileDialog(request, QFileDialog::AcceptOpen, QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    return RunAskerFileDialog(dialog);
}

int ZWidgetAsker::RunDialog(QDialog* dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    const KeyboardKeeper keyboard(dialog->parent());
    return dialog->exec();
}

QAction* ZWidgetAsker::ExecMenu(QMenu* menu, const QPoint& globalPosition, QAction* atAction)
{
    if (!menu)
        return nullptr;
    return menu->exec(globalPosition, atAction);
}

Qt::DropAction ZWidgetAsker::ExecDrag(QDrag* drag, Qt::DropActions supported, Qt::DropAction defaultAction)
{
    if (!drag)
        return Qt::IgnoreAction;
    return drag->exec(supported, defaultAction);
}
