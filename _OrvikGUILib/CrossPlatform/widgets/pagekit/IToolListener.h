#pragma once
#include <QString>
#include <QtPlugin>

class ZDataValue;

// A display that accepts a value sent by a page tool: a formatted value or a number.
class IToolListener
{
public:
    virtual ~IToolListener() = default;
    virtual bool SetToolValue(const QString& formattedValue) = 0;
    virtual bool SetToolValue(const ZDataValue& value) = 0;
};

Q_DECLARE_INTERFACE(IToolListener, "IToolListener")
