/*
 * Puts a tree browser and the inherited button box into the base dialog's layout, and stores the
 * browser in mBrowser, from where GetBrowser() gives it out.
 */
#include "CrossPlatform/properties/ui/dialogs/ZTreePropertyDialog.h"
#include "CrossPlatform/properties/ui/browsers/ZTreePropertyBrowser.h"

#include <QVBoxLayout>

ZTreePropertyDialog::ZTreePropertyDialog(const QString& title, QWidget* parent)
    : ZPropertyDialog(title, QDialogButtonBox::Ok, parent)
{
    setObjectName(QStringLiteral("TreePropertyDialog"));
    auto* browser = new ZTreePropertyBrowser(this);
    mBrowser = browser;
    browser->setContextMenuPolicy(Qt::NoContextMenu);
    browser->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
    // The layout stacks downwards, so the browser has to be added first.
    mLayout->addWidget(browser);
    mLayout->addWidget(mButtonBox);
    setFocusProxy(browser);
}
