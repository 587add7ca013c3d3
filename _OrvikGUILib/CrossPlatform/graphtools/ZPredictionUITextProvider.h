#pragma once
#include <QString>

// The name a prediction tool gives the command that creates it and its data.
class ZPredictionUITextProvider
{
public:
    virtual ~ZPredictionUITextProvider() = default;

    virtual QString GetCreateCommandText() const
    {
        return QStringLiteral("ZPUITextProvider Create Prediction Tool and Data");
    }
};
