/*
 * Fills the base dialog's layout with the split browser above the button box and stores that
 * browser in mBrowser, through which the base's SetObjects reaches it.
 */
#include "CrossPlatform/properties/ui/dialogs/ZButtonPropertySplitDialog.h"
#include "CrossPlatform/properties/ui/browsers/ZButtonPropertySplitBrowser.h"

#include <QKeyEvent>
#include <QVBoxLayout>

ZButtonPropertySplitDialog::ZButtonPropertySplitDialog(const QString& title, const QString& description,
    QDialogButtonBox::StandardButtons buttons, QWidget* parent)
    : ZPropertyDialog(title, buttons, parent)
{
    setObjectName(QStringLiteral("ButtonPropertySplitDialog"));
    mSplitBrowser = new ZButtonPropertySplitBrowser(this);
    mSplitBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    mSplitBrowser->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
    mSplitBrowser->SetDescription(description);
    mLayout->addWidget(mSplitBrowser);
    mLayout->addWidget(mButtonBox);
    mBrowser = mSplitBrowser;
    setFocusProxy(mSplitBrowser);
}

QSize ZButtonPropertySplitDialog::sizeHint() const
{
    // 360 is the width only while there is no split browser.
    return QSize(mSplitBrowser ? mSplitBrowser->sizeHint().width() : 360, 430);
}

void ZButtonPropertySplitDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        // The focus proxy passes this on to the split browser, so a field inside it that was being
        // edited loses the focus.
        setFocus(Qt::OtherFocusReason);
        return;
    }
    ZPropertyDialog::keyPressEvent(event);
}
