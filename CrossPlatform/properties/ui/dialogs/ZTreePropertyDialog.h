#pragma once
#include "CrossPlatform/properties/ui/dialogs/ZPropertyDialog.h"

// The property dialog over the tree form of the property panel, with an Ok button. Main thread.
class ZTreePropertyDialog : public ZPropertyDialog
{
    Q_OBJECT

public:
    explicit ZTreePropertyDialog(const QString& title, QWidget* parent = nullptr);
};
