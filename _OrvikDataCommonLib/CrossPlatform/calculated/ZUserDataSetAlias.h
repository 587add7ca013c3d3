#pragma once

#include <QString>
#include <QUuid>

// An id handed out for a user data set made while runs are followed: the data panel keeps the alias
// while the data set behind it may be replaced (a run undone) or kept for undo.
struct ZUserDataSetAlias
{
    QUuid AliasId;
    QUuid DataSetId;
    QString Name;
    bool Deleted = false;
};
