#include "CrossPlatform/app/InformationDialogFlags.h"

#include <QDialog>

void SetInformationDialogFlags(QDialog& dialog)
{
    Qt::WindowFlags flags = dialog.windowFlags();
    flags |= Qt::CustomizeWindowHint;
    flags &= ~Qt::WindowContextHelpButtonHint;
    flags &= ~Qt::WindowSystemMenuHint;
    dialog.setWindowFlags(flags);
    dialog.setSizeGripEnabled(false);
}
