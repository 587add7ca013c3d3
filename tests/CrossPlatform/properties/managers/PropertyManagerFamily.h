#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

#include <functional>
#include <memory>

// Makes one manager of the program's single-value family by its class name, for tables of cases
// that cover every manager.
struct ManagerMaker
{
    const char* mName;
    std::function<std::unique_ptr<ZPropertyManagerBase>()> mMake;
};

// Every single-value manager with its maker, in the order of their table.
const std::vector<ManagerMaker>& SingleValueManagers();

// Registers the value types the managers hold, with their comparators.
void RegisterManagedValueTypes();
