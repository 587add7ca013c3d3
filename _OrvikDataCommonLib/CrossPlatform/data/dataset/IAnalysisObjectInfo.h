#pragma once
#include <QString>

namespace ZData {

// An object tracked in a movie's analysis overlay, as the data panel names it. Renaming a point
// tracker renames the data sets of its track too; an unchanged name does nothing.
class IAnalysisObjectInfo
{
public:
    virtual ~IAnalysisObjectInfo() = default;
    virtual int GetObjectId() const = 0;
    virtual QString GetName() const = 0;
    virtual void SetName(const QString& name) = 0;
};

} // namespace ZData
