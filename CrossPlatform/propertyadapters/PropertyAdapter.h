#pragma once
#include <QObject>
#include <QString>

class ZPropertyMetaData;

// The shape every adapter of the property panel shares: a parentless QObject whose Qt properties are
// the editable settings of one model object, with the update signals that the object controllers find
// by their signature texts. An adapter is made with new and no parent and owned by its creator; the
// controllers only watch it. Main thread.
class PropertyAdapter : public QObject
{
    Q_OBJECT

public:
    // Rows that stand under another row carry these three blanks in front of their display names.
    static QString Indented(const QString& displayName);
    // The attributes every row of an adapter starts with: shown in the browsers of the panels and
    // dialogs (facing 1), the category, and level 7 unless withLevel is false.
    static ZPropertyMetaData CommonMetaData(
        const QString& propertyName, const QString& category, bool withLevel = true);

signals:
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    // Also declared without argument (false) for owners that connect the plain form by its text.
    void UpdateProperties(bool updateMeta = false);
    void ReinitializePropertyUI(QObject* object, const char* propertyName, bool updateMetaData);

protected:
    PropertyAdapter();

    // A refused entry stores nothing: the row is told to show the stored value again.
    void RefuseWrite(const char* propertyName, const QString& entry);
};
