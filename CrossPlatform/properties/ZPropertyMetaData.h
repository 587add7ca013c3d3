#pragma once
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// How one property of an object is shown and edited: a record of named attributes and signal and slot
// pairs, built by an object's invokable GetMetaData(propertyName) and handed on as XML text. The text
// is fixed by the first ToXml that yields valid text; later setters no longer change it.
class ZPropertyMetaData
{
public:
    explicit ZPropertyMetaData(const QString& propertyName);

    // Stores the value under the name; false, storing nothing, for a null or empty value.
    bool SetAttribute(const QString& name, const QString& value);
    QString GetAttribute(const QString& name) const { return mAttributes.value(name); }

    void SetDisplayName(const QString& text);
    void SetToolTip(const QString& text);
    void SetStatus(const QString& text);
    void SetWhatsThis(const QString& text);
    void SetCategory(const QString& text);
    void SetIcon(const QString& fileName);
    void SetEnabled(bool value);
    void SetVisible(bool value);
    void SetCheckable(bool value);
    void SetUserControlledUndoCommand(bool value);
    void SetToolBarSeparatorBefore(bool value);
    void SetToolBarSeparatorAfter(bool value);
    void SetMenuSeparatorBefore(bool value);
    void SetMenuSeperatorAfter(bool value);
    // A bit mask of the views that show the property: 1 panels, 2 tool bars, 4 menus.
    void SetFacing(int value);
    void AddSignalSlotPair(const QString& signal, const QString& slot);

    // The record as XML text; empty, with a debug line, when it holds nothing or the property name is
    // no element name.
    QString ToXml();

private:
    void SetFlag(const QString& name, bool value);

    QString mName;
    QList<QPair<QString, QString>> mSignalSlotPairs;
    QMap<QString, QString> mAttributes;
    QString mXml;
};
