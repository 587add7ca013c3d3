#pragma once

// An object whose defaults live in the user's INI settings: a recorder reads them when it is made
// and writes them when the user keeps a choice. Main thread.
class ISaveSettings
{
public:
    virtual ~ISaveSettings() = default;
    virtual void LoadSettings() = 0;
    virtual void SaveSettings() = 0;
};
