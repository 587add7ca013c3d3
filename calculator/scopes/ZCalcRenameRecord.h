#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUuid>

// What a data-source rename changed in a scope whose lines already used the new name while it was
// undefined: enough to take the rename back and give those lines their texts again.
struct ZCalcRenameRecord
{
    int newStype = 0;
    QByteArray newName;
    QUuid newId;
    QByteArray oldName;
    QUuid oldId;
    // By line index, ascending.
    QMap<int, QString> lineTexts;
    QMap<int, QUuid> lineIds;
};
