#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include <QDebug>
#include <QDomDocument>
#include <QXmlStreamWriter>

ZPropertyMetaData::ZPropertyMetaData(const QString& propertyName)
    : mName(propertyName)
{
}

bool ZPropertyMetaData::SetAttribute(const QString& name, const QString& value)
{
    if (value.isEmpty())
        return false;
    mAttributes.insert(name, value);
    return true;
}

void ZPropertyMetaData::SetFlag(const QString& name, bool value)
{
    SetAttribute(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void ZPropertyMetaData::SetDisplayName(const QString& text)
{
    SetAttribute(QStringLiteral("displayName"), text);
}

void ZPropertyMetaData::SetToolTip(const QString& text)
{
    SetAttribute(QStringLiteral("toolTip"), text);
}

void ZPropertyMetaData::SetStatus(const QString& text)
{
    SetAttribute(QStringLiteral("status"), text);
}

void ZPropertyMetaData::SetWhatsThis(const QString& text)
{
    SetAttribute(QStringLiteral("whatsThis"), text);
}

void ZPropertyMetaData::SetCategory(const QString& text)
{
    SetAttribute(QStringLiteral("Category"), text);
}

void ZPropertyMetaData::SetIcon(const QString& fileName)
{
    SetAttribute(QStringLiteral("icon"), fileName);
}

void ZPropertyMetaData::SetEnabled(bool value)
{
    SetFlag(QStringLiteral("enabled"), value);
}

void ZPropertyMetaData::SetVisible(bool value)
{
    SetFlag(QStringLiteral("visible"), value);
}

void ZPropertyMetaData::SetCheckable(bool value)
{
    SetFlag(QStringLiteral("checkable"), value);
}

void ZPropertyMetaData::SetUserControlledUndoCommand(bool value)
{
    SetFlag(QStringLiteral("UserControlledUndoCommand"), value);
}

void ZPropertyMetaData::SetToolBarSeparatorBefore(bool value)
{
    SetFlag(QStringLiteral("toolBarSeparatorBefore"), value);
}

void ZPropertyMetaData::SetToolBarSeparatorAfter(bool value)
{
    SetFlag(QStringLiteral("toolBarSeparatorAfter"), value);
}

void ZPropertyMetaData::SetMenuSeparatorBefore(bool value)
{
    SetFlag(QStringLiteral("menuSeparatorBefore"), value);
}

void ZPropertyMetaData::SetMenuSeperatorAfter(bool value)
{
    SetFlag(QStringLiteral("menuSeperatorAfter"), value);
}

void ZPropertyMetaData::SetFacing(int value)
{
    SetAttribute(QStringLiteral("facing"), QString::number(value));
}

void ZPropertyMetaData::AddSignalSlotPair(const QString& signal, const QString& slot)
{
    mSignalSlotPairs.append({ signal, slot });
}

QString ZPropertyMetaData::ToXml()
{
    if (!mXml.isEmpty())
        return mXml;
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(mName);
    for (auto it = mAttributes.cbegin(); it != mAttributes.cend(); ++it)
        writer.writeTextElement(it.key(), it.value());
    for (const auto& pair : mSignalSlotPairs) {
        writer.writeStartElement(QStringLiteral("signalSlotPair"));
        writer.writeAttribute(QStringLiteral("signal"), pair.first);
        writer.writeAttribute(QStringLiteral("slot"), pair.second);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();

    QDomDocument check(QStringLiteral("tmpdoc"));
    QString message;
    if (check.setContent(text, false, &message)) {
        if (check.documentElement().hasChildNodes())
            mXml = text;
        else
            message = QStringLiteral("No content");
    }
    if (mXml.isEmpty())
        qDebug().noquote() << QStringLiteral("Bad XML: ") + message;
    return mXml;
}
