#pragma once
#include "framework/core/xml/ISavable.h"

#include <QUuid>

// Hands out the unique identifiers of an experiment's objects. Identifiers are saved by the objects
// that carry them, so the manager saves and loads nothing. Main thread.
class ZExperimentUIDManager : public ISavable
{
public:
    static ZExperimentUIDManager& Instance();

    QUuid CreateUID() const;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

private:
    ZExperimentUIDManager() = default;
};
