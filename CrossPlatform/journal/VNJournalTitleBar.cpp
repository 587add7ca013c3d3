#include "CrossPlatform/journal/VNJournalTitleBar.h"

#include <QHBoxLayout>
#include <QLabel>

VNJournalTitleBar::VNJournalTitleBar(QWidget* parent)
    : QWidget(parent)
    , mTitle(new QLabel(this))
{
    setObjectName(QStringLiteral("VNJournalTitleBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(mTitle);
    layout->addStretch();
}

void VNJournalTitleBar::SetTitle(const QString& title)
{
    mTitle->setText(title);
}

QString VNJournalTitleBar::GetTitle() const
{
    return mTitle->text();
}
