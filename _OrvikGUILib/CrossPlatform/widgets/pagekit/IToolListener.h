#pragma once
#include <QString>

class ZDataValue;

// A display that accepts a value sent by a page tool: a formatted value or a number.
class IToolListener
{
public:
    virtual ~IToolListener() = default;
    virtual bool SetToolValue(const QString& formattedValue) = 0;
    virtual bool SetToolValue(const ZDataValue& value) = 0;
};
