#pragma once
#include <QString>

// The texts a coordinates tool shows or gives its undo command: the framework answers with fixed
// English texts, the product's tools with texts of the text table.
class ZCoordinatesToolTextProvider
{
public:
    virtual ~ZCoordinatesToolTextProvider() = default;

    virtual QString GetMoveText() const
    {
        return QStringLiteral("ZCoordinatesToolTextProvider Tool moved by mouse");
    }
    // Two placeholders: the horizontal and the vertical value.
    virtual QString GetReadoutFormat() const { return QStringLiteral("ZCoordinatesToolTextProvider %1 %2"); }
};
