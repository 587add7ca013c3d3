#pragma once
#include "CrossPlatform/properties/ui/dialogs/ZPropertyDialog.h"

class ZButtonPropertySplitBrowser;

// The property dialog over the button form with its description box, which shows an introductory text
// until an item is pressed. Return and Enter never reach the default button: an edit ends, the dialog
// stays. Other dialogs derive from it and add their buttons. Main thread.
class ZButtonPropertySplitDialog : public ZPropertyDialog
{
    Q_OBJECT

public:
    ZButtonPropertySplitDialog(const QString& title, const QString& description,
        QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok, QWidget* parent = nullptr);

    ZButtonPropertySplitBrowser* GetSplitBrowser() const { return mSplitBrowser; }

    // As wide as the split browser needs, 430 high.
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

    ZButtonPropertySplitBrowser* mSplitBrowser = nullptr;
};
