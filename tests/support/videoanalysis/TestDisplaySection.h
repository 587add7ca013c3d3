#pragma once
#include "framework/core/xml/ISavable.h"

#include <QDomElement>

#include <functional>

// A document section standing in for the pages' displays: it hands its element to the functions it is
// given, so a test decides what a display writes into the experiment and how it reads it back.
class TestDisplaySection : public ISavable
{
public:
    using Handler = std::function<void(QDomElement&)>;

    void Save(QDomElement& element) override
    {
        if (mSave)
            mSave(element);
    }
    void Load(QDomElement& element) override
    {
        if (mLoad)
            mLoad(element);
    }

    Handler mSave;
    Handler mLoad;
};
