#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"

// The program's name factory: the localised name formats of its namespaces (runs, trials, calculations,
// pages, output expressions and others), looked up once in the language of start-up, and a generated name
// counts as free only while no data source of the experiment bears it as its long name. Installed once
// at start-up as the process-wide factory. Main thread only.
class VelmarinNameSpaceFactory : public Namespaces::ZNamespaceFactory
{
public:
    VelmarinNameSpaceFactory();

    QString GetNamespaceTitle(const QString& nameSpace) override;
    QString GetWildcardA(const QString& nameSpace) override;
    QString GetWildcardB(const QString& nameSpace) override;
    bool IsNameAvailable(const QString& name) override;
};

// Makes a VelmarinNameSpaceFactory the process-wide factory, unless one is installed already.
void InstallVelmarinNameSpaceFactory();
