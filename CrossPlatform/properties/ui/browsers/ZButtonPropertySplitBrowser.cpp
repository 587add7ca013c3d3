/*
 * Puts a read-only text box under the scroll area of the button panel and refills it whenever the
 * button browser reports another current item.
 */
#include "CrossPlatform/properties/ui/browsers/ZButtonPropertySplitBrowser.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/ui/browsers/QtButtonPropertyBrowser.h"

#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

ZButtonPropertySplitBrowser::ZButtonPropertySplitBrowser(QWidget* parent)
    : ZButtonPropertyBrowser(parent)
{
    // The base constructor has already made the button browser and the main layout, so both can be
    // used here. The box is added after the scroll area and so lies below it.
    connect(mButtonBrowser, &QtAbstractPropertyBrowser::currentItemChanged, this,
        &ZButtonPropertySplitBrowser::OnSelectionChanged);
    mDescriptionBox = new QTextEdit(this);
    mDescriptionBox->setObjectName(QStringLiteral("SplitBrowserDescriptionBox"));
    mDescriptionBox->setReadOnly(true);
    mDescriptionBox->setAcceptRichText(true);
    mDescriptionBox->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum));
    mDescriptionBox->setMaximumHeight(128);
    mMainLayout->addWidget(mDescriptionBox);
}

ZButtonPropertySplitBrowser::~ZButtonPropertySplitBrowser() = default;

void ZButtonPropertySplitBrowser::SetDescription(const QString& text)
{
    if (mDescriptionBox)
        mDescriptionBox->setText(text);
}

void ZButtonPropertySplitBrowser::OnSelectionChanged(QtBrowserItem* item)
{
    // No item, or one without a property, empties the box, so no earlier help text stays behind.
    SetDescription(item && item->property() ? item->property()->whatsThis() : QString());
}

QSize ZButtonPropertySplitBrowser::sizeHint() const
{
    QSize hint = ZButtonPropertyBrowser::sizeHint();
    // Only the width is replaced; the height stays the layout's.
    if (mScrollArea && mScrollArea->widget())
        hint.setWidth(mScrollArea->widget()->sizeHint().width());
    return hint;
}
