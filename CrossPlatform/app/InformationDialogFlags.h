#pragma once

class QDialog;

// The title bar of the information dialogs: customised, without system menu and context-help
// button; no size grip.
void SetInformationDialogFlags(QDialog& dialog);
