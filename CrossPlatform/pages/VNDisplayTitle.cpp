#include "CrossPlatform/pages/VNDisplayTitle.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>
#include <QFont>

VNDisplayTitle::VNDisplayTitle(const QString& text, int titleStyle, const QFont& font, QGraphicsItem* parent)
    : ZTextItemWidget(parent)
    , mTitleStyle(titleStyle)
{
    SetTextFont(font);
    SetText(text);
}

int VNDisplayTitle::GetAlignmentIndex() const
{
    if (GetAlignment() & Qt::AlignLeft)
        return 0;
    return GetAlignment() & Qt::AlignHCenter ? 1 : 2;
}

void VNDisplayTitle::Save(QDomElement& parent)
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("DisplayTitle"));
    element.setAttribute(QStringLiteral("Font"), GetTextFont().toString());
    element.setAttribute(QStringLiteral("DisplayTitleText"), ToHtml());
    XmlWriteBoolAttribute(element, QStringLiteral("ReadOnly"), IsReadOnly());
    XmlWriteIntElement(element, QStringLiteral("Alignment"), GetAlignmentIndex());
    parent.appendChild(element);
}

void VNDisplayTitle::Load(QDomElement& element)
{
    QFont font;
    const QString fontText = element.attribute(QStringLiteral("Font"));
    if (!fontText.isEmpty() && font.fromString(fontText))
        SetTextFont(font);
    const QString html = element.attribute(QStringLiteral("DisplayTitleText"));
    if (!html.isEmpty())
        SetHtml(html);
    SetReadOnly(element.attribute(QStringLiteral("ReadOnly")) == QLatin1String("TRUE"));
    int index = GetAlignmentIndex();
    XmlReadIntElement(element, QStringLiteral("Alignment"), index);
    ApplyAlignment(index == 0 ? Qt::AlignLeft : index == 1 ? Qt::AlignHCenter : Qt::AlignRight);
}
