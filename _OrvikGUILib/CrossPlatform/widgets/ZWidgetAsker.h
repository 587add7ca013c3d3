#pragma once
#include "framework/core/ui/IUserAsker.h"

// The user asker of the running program: message boxes, file dialogs, modal dialogs, menus and drags
// on the screen. It is the only code that runs them; the application installs it at start-up.
// Main thread, with a QApplication.
class ZWidgetAsker final : public IUserAsker
{
public:
    ZAskAnswer Ask(const ZAskRequest& request) override;
    QString ChooseOpenFile(const ZFileRequest& request) override;
    QStringList ChooseOpenFiles(const ZFileRequest& request) override;
    QString ChooseSaveFile(const ZFileRequest& request) override;
    QString ChooseFolder(const ZFileRequest& request) override;
    int RunDialog(QDialog* dialog) override;
    QAction* ExecMenu(QMenu* menu, const QPoint& globalPosition, QAction* atAction = nullptr) override;
    Qt::DropAction ExecDrag(QDrag* drag, Qt::DropActions supported, Qt::DropAction defaultAction) override;
};
